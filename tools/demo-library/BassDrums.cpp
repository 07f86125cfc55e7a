#include "DemoSounds.h"
#include "SoundHelpers.h"

namespace
{
/** A sine kick: the pitch starts dropRatio x above the note and falls back exponentially, the level
    decays exponentially, and a tanh drive rounds it into odd harmonics. */
struct BassDrum
{
    double dropRatio = 1.0;    // how far above the note the pitch starts, as a share of the note's frequency
    double dropSeconds = 0.04; // time constant of the fall onto the note
    double decaySeconds = 1.0;
    double drive = 1.0;

    void play (juce::AudioBuffer<float>& buffer, double f, double rate) const
    {
        auto* out = buffer.getWritePointer (0);
        const auto drop = *this;
        Oscillators::addSweptSine (
            out, buffer.getNumSamples(), rate, [=] (double t) { return f * (1.0 + drop.dropRatio * std::exp (-t / drop.dropSeconds)); },
            [=] (double t) { return std::exp (-t / drop.decaySeconds); });

        const auto norm = (float) std::tanh (drive);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            out[i] = std::tanh ((float) drive * out[i]) / norm;
        SoundHelpers::copyFirstChannelToAll (buffer);
    }
};
}

namespace DemoSounds
{
// Two octaves of fall and a long tail: the classic long kick under a whole bar.
void longDrop808 (juce::AudioBuffer<float>& buffer, double f, double rate) { BassDrum{3.0, 0.06, 2.5, 1.5}.play (buffer, f, rate); }

// A quick, short thump with a harder drive: the fall is over in a few milliseconds.
void knock808 (juce::AudioBuffer<float>& buffer, double f, double rate) { BassDrum{1.0, 0.012, 0.35, 2.5}.play (buffer, f, rate); }

// Four semitones of slow fall, heard as a glide onto the note.
void glide808 (juce::AudioBuffer<float>& buffer, double f, double rate) { BassDrum{0.26, 0.25, 1.8, 1.2}.play (buffer, f, rate); }

// Driven hard, so the sine turns nearly square; the strong harmonics keep it audible on small speakers.
void dirty808 (juce::AudioBuffer<float>& buffer, double f, double rate) { BassDrum{1.5, 0.04, 1.2, 4.0}.play (buffer, f, rate); }
}
