#pragma once

#include <cmath>

/** One step of the linear parameter ramps of the distortion and the saturation: move `current` toward
    `target` by the step size, or land on the target when less than a step is left. Moving toward the
    target (rather than by the step's own sign) keeps a stale step from running away. */
inline float stepTowards (float current, float target, double step) noexcept
{
    if (current == target)
        return current;

    const double remaining = (double) target - (double) current;
    return std::abs (remaining) >= std::abs (step) ? (float) (current + std::copysign (step, remaining)) : target;
}
