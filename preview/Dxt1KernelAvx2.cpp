// The AVX2 DXT1 loop: the SSSE3 loop with three-operand instructions and blends.
#include "preview/Dxt1Kernels.h"
#include "preview/Dxt1Tables.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define GLUTWACHT_DXT1_X86 1
#include <immintrin.h>
#endif

namespace glutwacht::dxt1 {

#ifdef GLUTWACHT_DXT1_X86
namespace {
#define GLUTWACHT_DXT1_TARGET "avx2"
#define GLUTWACHT_DXT1_AVX2 1
#include "preview/Dxt1SimdLoop.h"
#undef GLUTWACHT_DXT1_AVX2
#undef GLUTWACHT_DXT1_TARGET
}  // namespace

Kernel avx2Kernel() {
  return __builtin_cpu_supports("avx2") ? &decodeSimd : nullptr;
}
#else
Kernel avx2Kernel() {
  return nullptr;
}
#endif

}  // namespace glutwacht::dxt1
