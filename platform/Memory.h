// Hints to the system about large blocks of memory the program is about to fill.
#pragma once

#include <cstddef>

namespace glutwacht::platform {

// Asks the system to back `bytes` at `data` with large pages where it can: a
// 50 MB script's text or a large map's pixels then take far fewer page faults
// to fill. Only a hint: nothing changes when the system declines or has none.
void preferLargePages(void* data, std::size_t bytes);

}  // namespace glutwacht::platform
