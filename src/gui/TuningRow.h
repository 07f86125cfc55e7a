#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

struct EditorLooks;

/** "transpose:" and "cents:" above the waveform, each with its signed value in an outlined box that is
    dragged to change it. */
class TuningRow : public juce::Component
{
public:
    TuningRow (const SoundParameters&, EditorLooks&);

    void resized() override;

private:
    void showValues();

    juce::Label transposeLabel, centsLabel, transposeValueLabel, centsValueLabel;
    ParameterSlider transposeSlider, centsSlider;
};
