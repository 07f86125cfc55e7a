/*
 * Builds the built-in demo phrase as a MIDI sequence on channel 1. Each beat-timed note of the
 * table becomes a note-on and a note-off, both stamped in seconds.
 */
#include "DemoPhrase.h"

namespace
{
struct PhraseNote
{
    double startBeat;
    double lengthBeats;
    int note;
    float velocity;
};

// Two beats per second, so a note at beat 4.0 starts at 2.0 s.
constexpr double beatsPerSecond = 2.0; // 120 BPM

// E1 - G1 - A1 - C2 riff with an octave jump and a held note at the end.
constexpr PhraseNote phrase[] = {
    {0.0, 1.5, 28, 1.0f},  {1.5, 0.5, 28, 0.7f},  {2.0, 1.0, 31, 0.9f},  {3.0, 1.0, 33, 0.9f},  {4.0, 1.5, 28, 1.0f},
    {5.5, 0.5, 40, 0.8f},  {6.0, 1.0, 38, 0.9f},  {7.0, 1.0, 35, 0.8f},  {8.0, 1.5, 36, 1.0f},  {9.5, 0.5, 36, 0.7f},
    {10.0, 1.0, 35, 0.9f}, {11.0, 1.0, 31, 0.9f}, {12.0, 1.0, 33, 1.0f}, {13.0, 1.0, 31, 0.8f}, {14.0, 2.0, 28, 1.0f},
};
}

juce::MidiMessageSequence makeDemoPhrase()
{
    juce::MidiMessageSequence sequence;
    for (const auto& n : phrase)
    {
        const double start = n.startBeat / beatsPerSecond;
        // Each note sounds for 95 % of its length, leaving a gap before the next one. For example,
        // a 1.5-beat note at beat 0 ends at 1.425 beats, which is 0.7125 s.
        const double end = (n.startBeat + n.lengthBeats * 0.95) / beatsPerSecond;
        sequence.addEvent (juce::MidiMessage::noteOn (1, n.note, n.velocity), start);
        sequence.addEvent (juce::MidiMessage::noteOff (1, n.note), end);
    }
    // Links each note-on with its note-off in the sequence.
    sequence.updateMatchedPairs();
    return sequence;
}
