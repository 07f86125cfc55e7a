#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

struct EditorLooks;

/** "envelope:" with four vertical sliders, attack, decay, sustain and release; while one is dragged or
    the mouse is over it, its caption ("a", "d", "s", "r") shows its value. */
class EnvelopePanel : public juce::Component
{
public:
    EnvelopePanel (const EnvelopeParameters&, EditorLooks&);

    void resized() override;

private:
    static constexpr int numStages = 4;

    juce::Label envelopeLabel;
    std::array<juce::Label, numStages> labels;
    std::array<ParameterSlider, numStages> sliders;
};
