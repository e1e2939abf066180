// Transparent huge pages for large blocks, where the system offers them on request.
#include <sys/mman.h>

#include <cstdint>

#include "platform/Memory.h"

namespace glutwacht::platform {

void preferLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Only whole huge pages inside the block can be asked for.
  constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (first < end) {
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
  }
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace glutwacht::platform
