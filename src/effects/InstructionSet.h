#pragma once

/** Which instructions the heavy kernels use: the target's baseline (SSE2 on x86-64, NEON on aarch64),
    or, on an x86-64 processor that has them, AVX2 and fused multiply-add.

    A kernel with a variant compiles its body twice in the same file: once as it is, and once inlined
    whole into a function built for AVX2 + FMA (TESSIVO_AVX2_FMA_VARIANT). The variant computes the
    same formulas; a fused multiply-add rounds once where the baseline rounds twice, so the two paths
    differ by rounding only. Everything else about the binary stays baseline, so it runs on any
    x86-64 processor. */
namespace instruction_set
{
/** True when the kernels take their AVX2 + FMA variants: the processor has both, the build has the
    variants, and neither setBaselineOnly nor TESSIVO_SIMD=baseline in the environment turned them off. */
bool useAvx2Fma() noexcept;

/** Makes every kernel take its baseline path (or lets them choose again). For comparisons that must be
    exact, which hold within one path only; not meant to be flipped while audio runs. */
void setBaselineOnly (bool baselineOnly) noexcept;

/** Whether this processor could take the AVX2 + FMA variants, whatever setBaselineOnly says. */
bool hasAvx2FmaVariants() noexcept;

/** Keeps the kernels on the baseline path for its lifetime (tests comparing exactly). */
struct BaselineOnlyScope
{
    BaselineOnlyScope() noexcept { setBaselineOnly (true); }
    ~BaselineOnlyScope() { setBaselineOnly (false); }
    BaselineOnlyScope (const BaselineOnlyScope&) = delete;
    BaselineOnlyScope& operator= (const BaselineOnlyScope&) = delete;
};
}

// A variant is `flatten`: the kernel's body, and everything it calls in its file, is compiled into it.
#if defined(__GNUC__) && defined(__x86_64__) && ! defined(__AVX2__) && ! defined(TESSIVO_PLAIN_LANES)
 #define TESSIVO_AVX2_FMA_VARIANTS 1
 #define TESSIVO_AVX2_FMA_VARIANT __attribute__ ((target ("avx2,fma"), flatten))
#else
 #define TESSIVO_AVX2_FMA_VARIANTS 0
#endif
