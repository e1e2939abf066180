// Windows gives large pages only to programs with a privilege players do not hold.
#include "platform/Memory.h"

namespace glutwacht::platform {

void preferLargePages(void*, std::size_t) {}

}  // namespace glutwacht::platform
