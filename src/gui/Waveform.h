#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The loaded sample's first channel as a line over the background picture. */
class Waveform : public juce::Component
{
public:
    Waveform();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Picks the drawn samples: one every (length / width) samples, at least every sample. */
    void pickPoints (int width);

    juce::AudioBuffer<float> buffer;
    std::vector<float> points;
};
