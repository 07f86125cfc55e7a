#include "DemoSounds.h"
#include "SoundHelpers.h"

using namespace SoundHelpers;

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** A slow, smooth wander: two unrelated slow sines with phases drawn from a fixed seed, so every run
    draws the same drift. Its average is zero, so the pitch centres on the note. */
struct SlowDrift
{
    double depth = 1.0;
    double phaseA = 0.0, phaseB = 0.0;

    SlowDrift (double depthAmount, juce::int64 seed) : depth (depthAmount)
    {
        juce::Random random (seed);
        phaseA = twoPi * random.nextDouble();
        phaseB = twoPi * random.nextDouble();
    }

    double operator() (double t) const
    {
        constexpr double rateA = 0.17, rateB = 0.43; // Hz; far apart, so the sum never repeats within a sample
        return depth * (0.6 * std::sin (twoPi * rateA * t + phaseA) + 0.4 * std::sin (twoPi * rateB * t + phaseB));
    }
};
}

namespace DemoSounds
{
void cleanSub (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    auto s = series (f, rate, 1.5 * f); // the fundamental alone
    s.decayPerSecond = [] (int) { return 0.05; };
    addToAllChannels (buffer, s);
}

void analogSub (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // A faint second and third harmonic, as a slightly overdriven circuit gives, and a drifting
    // pitch (within 2.5 cents) and level (within 0.4 dB).
    const SlowDrift pitchDrift (2.5, 0x5eed01), levelDrift (0.045, 0x5eed02);
    Oscillators::addDriftingHarmonics (buffer.getWritePointer (0), buffer.getNumSamples(), rate, f, {1.0, 0.1, 0.04}, pitchDrift,
                                       [levelDrift] (double t) { return (1.0 + levelDrift (t)) * std::exp (-0.08 * t); });
    copyFirstChannelToAll (buffer);
}

void pulseSub (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // A pulse a third of the period wide (every third harmonic missing, more nasal than a square) over a
    // sine of the same note for weight.
    constexpr double width = 1.0 / 3.0;
    auto pulse = series (f, rate, 5000.0);
    pulse.amplitude = [] (int k) { return std::sin (juce::MathConstants<double>::pi * k * width) / k; };
    pulse.decayPerSecond = [] (int k) { return 0.1 + 0.03 * k; };
    pulse.gain = 0.6;
    addToAllChannels (buffer, pulse);

    auto sine = series (f, rate, 1.5 * f);
    sine.gain = 0.5;
    sine.decayPerSecond = [] (int) { return 0.1; };
    addToAllChannels (buffer, sine);
}

void softSaw (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // The upper harmonics fade fast, like a low-pass closing after the attack, over a steady sine.
    auto saw = series (f, rate, 6000.0);
    saw.amplitude = [] (int k) { return 1.0 / k; };
    saw.decayPerSecond = [] (int k) { return 0.3 + 0.8 * (k - 1); };
    saw.gain = 0.6;
    addToAllChannels (buffer, saw);

    auto sub = series (f, rate, 1.5 * f);
    sub.gain = 0.4;
    sub.decayPerSecond = [] (int) { return 0.3; };
    addToAllChannels (buffer, sub);
}

void triangleSub (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // A triangle over a sine of the same note: the sine carries the weight, the triangle the edge.
    auto triangle = series (f, rate, 4000.0);
    triangle.amplitude = [] (int k) { return k % 2 == 1 ? ((k / 2) % 2 == 0 ? 1.0 : -1.0) / (k * k) : 0.0; };
    triangle.decayPerSecond = [] (int) { return 0.08; };
    triangle.gain = 0.6;
    addToAllChannels (buffer, triangle);

    auto sine = series (f, rate, 1.5 * f);
    sine.gain = 0.5;
    sine.decayPerSecond = [] (int) { return 0.08; };
    addToAllChannels (buffer, sine);
}
}
