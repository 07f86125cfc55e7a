#pragma once

#include "engine/WaveformOverview.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** The loaded sample's first channel as a line over the background picture, drawn from the overview
    the sampler made of it when it loaded the file. */
class Waveform : public juce::Component
{
public:
    Waveform();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Picks the drawn samples: one every max (1, length / width) samples, at least every sample. Each
        is the first sample of the overview's bucket that holds it: the very sample when the overview was
        made for this width (SamplerInstrument::waveformColumns). */
    void pickPoints (int width);

    std::shared_ptr<const WaveformOverview> overview;
    std::vector<float> points;
};
