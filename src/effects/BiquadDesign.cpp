#include "effects/BiquadDesign.h"

#include <cmath>

namespace
{
constexpr double silenceDb = -100.0;

// Guards for values no parameter can reach (the editor or a bad state could still hand them over):
// they keep the formulas away from divisions by zero and overflowing tangents.
constexpr double minimumQ = 0.01;
constexpr double maximumQ = 100.0;
constexpr double minimumPassFrequencyHz = 0.01;
constexpr double minimumAmplitude = 1.0e-5; // the square root of the gain factor, about -200 dB

// Rounding can push a pole of a very low pass filter onto or past the unit circle (its distance from
// z = 1 shrinks with the square of the frequency). Nudging a1 or a2 by a few ulps toward zero puts it
// back inside without audibly changing the response.
constexpr int maximumStabilityNudges = 64;

bool isStable (const BiquadDesign& d) noexcept
{
    const double a1 = d.a1, a2 = d.a2;
    return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
}

bool isFinite (const BiquadDesign& d) noexcept
{
    return std::isfinite (d.b0) && std::isfinite (d.b1) && std::isfinite (d.b2) && std::isfinite (d.a1) && std::isfinite (d.a2);
}

BiquadDesign normalise (double b0, double b1, double b2, double a0, double a1, double a2) noexcept
{
    // Equal numerator and denominator (a bell or shelf at unity gain) is exactly the identity; divided
    // out, b0 could land an ulp off 1 and the filter would have to run for nothing.
    if (b0 == a0 && b1 == a1 && b2 == a2)
        return {};

    const double inverseA0 = 1.0 / a0;
    BiquadDesign d{b0 * inverseA0, b1 * inverseA0, b2 * inverseA0, a1 * inverseA0, a2 * inverseA0};

    if (! isFinite (d))
        return {};

    for (int nudge = 0; nudge < maximumStabilityNudges && ! isStable (d); ++nudge)
    {
        if (std::abs (d.a2) >= 1.0)
            d.a2 = std::nextafter (d.a2, 0.0);
        else
            d.a1 = std::nextafter (d.a1, 0.0);
    }

    return isStable (d) ? d : BiquadDesign{};
}

double limitQ (double q) noexcept { return juce::jlimit (minimumQ, maximumQ, q); }

double highestFrequency (double sampleRate) noexcept { return BiquadDesign::maximumFrequencyRatio * sampleRate; }

double bellOrShelfAngle (double sampleRate, double frequency) noexcept
{
    const double f = juce::jlimit (BiquadDesign::bellAndShelfFloorHz, highestFrequency (sampleRate), frequency);
    return juce::MathConstants<double>::twoPi * f / sampleRate;
}

double passTangent (double sampleRate, double frequency) noexcept
{
    const double f = juce::jlimit (minimumPassFrequencyHz, highestFrequency (sampleRate), frequency);
    return std::tan (juce::MathConstants<double>::pi * f / sampleRate);
}

double amplitudeFor (double gainFactor) noexcept { return juce::jmax (minimumAmplitude, std::sqrt (juce::jmax (0.0, gainFactor))); }
}

float BiquadDesign::decibelsToGain (float decibels) noexcept
{
    return decibels > (float) silenceDb ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
}

BiquadDesign BiquadDesign::bell (double sampleRate, double frequency, double q, double gainFactor) noexcept
{
    const double amplitude = amplitudeFor (gainFactor);
    const double w = bellOrShelfAngle (sampleRate, frequency);
    const double alpha = std::sin (w) / (2.0 * limitQ (q));
    const double m = -2.0 * std::cos (w);

    return normalise (1.0 + alpha * amplitude, m, 1.0 - alpha * amplitude, 1.0 + alpha / amplitude, m, 1.0 - alpha / amplitude);
}

BiquadDesign BiquadDesign::lowPass (double sampleRate, double frequency, double q) noexcept
{
    const double n = 1.0 / passTangent (sampleRate, frequency);
    const double nOverQ = n / limitQ (q);
    const double k = 1.0 / (1.0 + nOverQ + n * n);

    return normalise (k, 2.0 * k, k, 1.0, 2.0 * k * (1.0 - n * n), k * (1.0 - nOverQ + n * n));
}

BiquadDesign BiquadDesign::highPass (double sampleRate, double frequency, double q) noexcept
{
    const double n = passTangent (sampleRate, frequency);
    const double nOverQ = n / limitQ (q);
    const double k = 1.0 / (1.0 + nOverQ + n * n);

    return normalise (k, -2.0 * k, k, 1.0, 2.0 * k * (n * n - 1.0), k * (1.0 - nOverQ + n * n));
}

BiquadDesign BiquadDesign::lowShelf (double sampleRate, double frequency, double q, double gainFactor) noexcept
{
    const double a = amplitudeFor (gainFactor);
    const double w = bellOrShelfAngle (sampleRate, frequency);
    const double c = std::cos (w);
    const double beta = std::sin (w) * std::sqrt (a) / limitQ (q);

    return normalise (a * ((a + 1.0) - (a - 1.0) * c + beta), 2.0 * a * ((a - 1.0) - (a + 1.0) * c), a * ((a + 1.0) - (a - 1.0) * c - beta),
                      (a + 1.0) + (a - 1.0) * c + beta, -2.0 * ((a - 1.0) + (a + 1.0) * c), (a + 1.0) + (a - 1.0) * c - beta);
}

BiquadDesign BiquadDesign::highShelf (double sampleRate, double frequency, double q, double gainFactor) noexcept
{
    const double a = amplitudeFor (gainFactor);
    const double w = bellOrShelfAngle (sampleRate, frequency);
    const double c = std::cos (w);
    const double beta = std::sin (w) * std::sqrt (a) / limitQ (q);

    return normalise (a * ((a + 1.0) + (a - 1.0) * c + beta), -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
                      a * ((a + 1.0) + (a - 1.0) * c - beta), (a + 1.0) - (a - 1.0) * c + beta, 2.0 * ((a - 1.0) - (a + 1.0) * c),
                      (a + 1.0) - (a - 1.0) * c - beta);
}
