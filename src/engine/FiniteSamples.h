#pragma once

#include <cstdint>
#include <cstring>

/** A float file (or a decoder fed damaged data) can hand the reader NaN and infinities. Played, one
    such sample spreads through the voice's interpolation and every filter after it into hundreds of
    non-finite output samples, so they are replaced when a file is read: NaN and +/-infinity become 0.

    0 rather than the nearest full-scale value: these are damaged values, not clipped peaks (a float
    file may hold any finite level, so +/-1 is not "nearest" to anything), and full scale would turn
    each of them into a 0 dBFS click that the distortion and saturation would make louder still, where
    0 leaves a one-sample gap that the interpolation smooths over. NaN has no sign to go by either way.

    The test reads the exponent bits, so it holds even where the compiler assumes finite maths. */
namespace FiniteSamples
{
inline bool isFinite (float value) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    constexpr std::uint32_t exponentBits = 0x7f800000u; // all ones: infinity or NaN
    return (bits & exponentBits) != exponentBits;
}

/** Replaces every NaN and infinity among the samples by 0; returns how many it replaced. */
inline int replaceNonFinite (float* samples, int numSamples) noexcept
{
    int replaced = 0;
    for (int i = 0; i < numSamples; ++i)
        if (! isFinite (samples[i]))
        {
            samples[i] = 0.0f;
            ++replaced;
        }
    return replaced;
}
} // namespace FiniteSamples
