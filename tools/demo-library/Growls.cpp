#include "DemoSounds.h"
#include "SoundHelpers.h"

#include <array>

using namespace SoundHelpers;

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** A resonance of the voice: the gain a harmonic at this frequency gets from a formant at centre. */
double formantGain (double hz, double centre, double width) { return std::exp (-std::pow ((hz - centre) / width, 2.0)); }
}

namespace DemoSounds
{
void fmGrowl (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // A 1:1 operator pair whose index swells in over the attack and then wobbles three times a second:
    // the harmonics open and close while the note stays put. At these indices the pair's own fundamental
    // is weak, so a sine of the note sits under it.
    constexpr double wobbleHz = 3.0, swellSeconds = 0.15, decayPerSecond = 0.15;
    Oscillators::addPhaseModulation (
        buffer.getWritePointer (0), buffer.getNumSamples(), rate, f, 1.0,
        [] (double t) { return (1.0 - std::exp (-t / swellSeconds)) * (1.6 + 0.6 * std::sin (twoPi * wobbleHz * t)); },
        [] (double t) { return 0.6 * std::exp (-decayPerSecond * t); });
    copyFirstChannelToAll (buffer);

    auto sub = series (f, rate, 1.5 * f);
    sub.gain = 0.6;
    sub.decayPerSecond = [] (int) { return decayPerSecond; };
    addToAllChannels (buffer, sub);
}

void fmPluck (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // The index falls from bright to nearly a sine within a tenth of a second, far faster than the level.
    Oscillators::addPhaseModulation (
        buffer.getWritePointer (0), buffer.getNumSamples(), rate, f, 1.0, [] (double t) { return 0.3 + 3.0 * std::exp (-t / 0.06); },
        [] (double t) { return std::exp (-t / 0.9); });
    copyFirstChannelToAll (buffer);
}

void reese (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // Two saws 10 cents either side of the note at equal level, so their beating stays centred on it,
    // over a sine that keeps the fundamental from ever cancelling.
    constexpr double detuneCents = 10.0;
    auto low = series (f * cents (-detuneCents), rate, 5000.0);
    auto high = series (f * cents (detuneCents), rate, 5000.0);
    low.amplitude = high.amplitude = [] (int k) { return 1.0 / k; };
    low.decayPerSecond = high.decayPerSecond = [] (int k) { return 0.1 + 0.01 * k; };
    low.gain = high.gain = 0.45;
    high.startPhase = 2.1;
    addToAllChannels (buffer, low);
    addToAllChannels (buffer, high);

    auto sub = series (f, rate, 1.5 * f);
    sub.gain = 0.35;
    sub.decayPerSecond = [] (int) { return 0.1; };
    addToAllChannels (buffer, sub);
}

void mutedPluck (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // A string damped at the bridge: the upper harmonics are gone almost at once, the fundamental rings
    // on briefly.
    auto s = series (f, rate, 5000.0);
    s.amplitude = [] (int k) { return 1.0 / (k * k); }; // darker than an open string
    s.decayPerSecond = [] (int k) { return 2.0 + 6.0 * (k - 1); };
    addToAllChannels (buffer, s);
}

void organSub (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // Drawbars on the first four harmonics, steady, with a percussive third harmonic at the attack.
    auto drawbars = series (f, rate, 4.5 * f);
    drawbars.amplitude = [] (int k) { return std::array<double, 4>{1.0, 0.5, 0.3, 0.2}[(size_t) k - 1]; };
    addToAllChannels (buffer, drawbars);

    auto percussion = series (f, rate, 3.5 * f);
    percussion.amplitude = [] (int k) { return k == 3 ? 0.4 : 0.0; };
    percussion.decayPerSecond = [] (int) { return 5.0; };
    addToAllChannels (buffer, percussion);
}

void vowelSub (juce::AudioBuffer<float>& buffer, double f, double rate)
{
    // Saw harmonics through two fixed formants near those of an "oo", so each note says the same vowel.
    auto s = series (f, rate, 4000.0);
    s.amplitude = [f] (int k)
    {
        const double hz = k * f;
        return (0.25 + formantGain (hz, 320.0, 110.0) + 0.6 * formantGain (hz, 870.0, 180.0)) / k;
    };
    s.decayPerSecond = [] (int) { return 0.1; };
    addToAllChannels (buffer, s);
}
}
