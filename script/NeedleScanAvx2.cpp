// The AVX2 loop of the needle scan: the SSE2 loop on blocks of 32 bytes.
#include "script/NeedleScanKernels.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define GLUTWACHT_SCAN_X86 1
#include <immintrin.h>
#endif

namespace glutwacht::needle_scan {

#ifdef GLUTWACHT_SCAN_X86
namespace {
#define GLUTWACHT_SCAN_TARGET "avx2"
#define GLUTWACHT_SCAN_AVX2 1
#include "script/NeedleScanLoop.h"
#undef GLUTWACHT_SCAN_AVX2
#undef GLUTWACHT_SCAN_TARGET
}  // namespace

BlockLoops avx2Loops() {
  return __builtin_cpu_supports("avx2") ? loops() : BlockLoops{};
}
#else
BlockLoops avx2Loops() {
  return {};
}
#endif

}  // namespace glutwacht::needle_scan
