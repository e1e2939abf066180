// The SSE2 loop of the needle scan: blocks of 16 bytes, on every x86 processor of the last twenty
// years, also where the build does not assume SSE2 (the 32-bit Windows one).
#include "script/NeedleScanKernels.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define GLUTWACHT_SCAN_X86 1
#include <immintrin.h>
#endif

namespace glutwacht::needle_scan {

#ifdef GLUTWACHT_SCAN_X86
namespace {
#define GLUTWACHT_SCAN_TARGET "sse2"
#include "script/NeedleScanLoop.h"
#undef GLUTWACHT_SCAN_TARGET
}  // namespace

BlockLoops sse2Loops() {
  return __builtin_cpu_supports("sse2") ? loops() : BlockLoops{};
}
#else
BlockLoops sse2Loops() {
  return {};
}
#endif

}  // namespace glutwacht::needle_scan
