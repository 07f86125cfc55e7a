#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

struct EditorLooks;

/** The four knobs between the envelope and the EQ: width, saturation, "nelk" (the mud cut) and glide.
    While one is turned or the mouse is over it, its caption shows the value with its unit. */
class KnobPanel : public juce::Component
{
public:
    KnobPanel (const KnobParameters&, EditorLooks&);

    void resized() override;

private:
    static constexpr int numKnobs = 4;

    std::array<juce::Label, numKnobs> labels;
    std::array<ParameterSlider, numKnobs> knobs; // width, saturation, nelk, glide
};
