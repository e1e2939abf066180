// The AVX DXT1 loop: the SSSE3 loop with three-operand instructions and SSE4.1 inserts.
#include "preview/Dxt1Kernels.h"
#include "preview/Dxt1Tables.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define GLUTWACHT_DXT1_X86 1
#include <immintrin.h>
#endif

namespace glutwacht::dxt1 {

#ifdef GLUTWACHT_DXT1_X86
namespace {
#define GLUTWACHT_DXT1_TARGET "avx"
#define GLUTWACHT_DXT1_SSE41 1
#include "preview/Dxt1SimdLoop.h"
#undef GLUTWACHT_DXT1_SSE41
#undef GLUTWACHT_DXT1_TARGET
}  // namespace

Kernel avxKernel() {
  return __builtin_cpu_supports("avx") ? &decodeSimd : nullptr;
}
#else
Kernel avxKernel() {
  return nullptr;
}
#endif

}  // namespace glutwacht::dxt1
