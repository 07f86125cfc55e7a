#pragma once

#include <cmath>

/** The bend shared by the distortion's curve stage, the saturation and the distortion editor's drawing.

    k = w (1 + s) / (1 - s + 2 s |w|): s = 0 leaves w alone, s > 0 pushes values toward +-1 (square-like),
    s < 0 pulls them toward 0. Whatever s, -1 and 1 map onto themselves. For |s| < 1 and |w| <= 1 the
    denominator stays at or above 1 - |s|, so the curve never divides by zero on bounded input.
    FloatType may also be a SIMD batch: the same operations in the same order, lane by lane. */
template <typename FloatType>
inline FloatType shapingCurve (FloatType w, FloatType s) noexcept
{
    using std::abs;
    return w * (FloatType (1) + s) / (FloatType (1) - s + FloatType (2) * s * abs (w));
}
