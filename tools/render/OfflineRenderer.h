#pragma once

#include "PluginProcessor.h"

/** Runs a processor in-process over a timed MIDI sequence, block by block, as a host would. */
class OfflineRenderer
{
public:
    OfflineRenderer (Tessivo_DorvexAudioProcessor& processor, double sampleRate, int blockSize);

    /** Renders the sequence plus `tailSeconds` and returns the stereo result. */
    juce::AudioBuffer<float> render (const juce::MidiMessageSequence& sequence, double tailSeconds);

    /** Renders `runs` times without keeping the audio and returns the median real-time factor
        (seconds of audio per second of CPU time). */
    double measureRealTimeFactor (const juce::MidiMessageSequence& sequence, double tailSeconds, int runs);

    static int lengthInSamples (const juce::MidiMessageSequence& sequence, double tailSeconds, double sampleRate);

private:
    void renderInto (const juce::MidiMessageSequence& sequence, juce::AudioBuffer<float>* destination, int totalSamples);

    Tessivo_DorvexAudioProcessor& processor;
    double sampleRate;
    int blockSize;
};

bool loadMidiSequence (const juce::File& file, juce::MidiMessageSequence& sequence, juce::String& error);
bool restoreProcessorState (Tessivo_DorvexAudioProcessor& processor, const juce::File& file, juce::String& error);
bool writeWav24 (const juce::AudioBuffer<float>& audio, double sampleRate, const juce::File& file, juce::String& error);
