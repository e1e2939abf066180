// The SSSE3 DXT1 loop, for x86 processors without AVX2.
#include "preview/Dxt1Kernels.h"
#include "preview/Dxt1Tables.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define GLUTWACHT_DXT1_X86 1
#include <immintrin.h>
#endif

namespace glutwacht::dxt1 {

#ifdef GLUTWACHT_DXT1_X86
namespace {
#define GLUTWACHT_DXT1_TARGET "ssse3"
#include "preview/Dxt1SimdLoop.h"
#undef GLUTWACHT_DXT1_TARGET
}  // namespace

Kernel ssse3Kernel() {
  return __builtin_cpu_supports("ssse3") ? &decodeSimd : nullptr;
}
#else
Kernel ssse3Kernel() {
  return nullptr;
}
#endif

}  // namespace glutwacht::dxt1
