#include "effects/InstructionSet.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace
{
bool detectAvx2Fma() noexcept
{
#if TESSIVO_AVX2_FMA_VARIANTS
    __builtin_cpu_init(); // this runs during static initialisation, before the runtime's own set-up may have
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}

bool askedForBaseline() noexcept
{
    const char* choice = std::getenv ("TESSIVO_SIMD");
    return choice != nullptr && std::strcmp (choice, "baseline") == 0;
}

// Decided once, when the library loads, so that the audio thread only reads a flag.
const bool processorHasAvx2Fma = detectAvx2Fma();
std::atomic<bool> baselineOnly{askedForBaseline()};
}

namespace instruction_set
{
bool hasAvx2FmaVariants() noexcept { return processorHasAvx2Fma; }

bool useAvx2Fma() noexcept { return processorHasAvx2Fma && ! baselineOnly.load (std::memory_order_relaxed); }

void setBaselineOnly (bool onlyBaseline) noexcept { baselineOnly.store (onlyBaseline, std::memory_order_relaxed); }
}
