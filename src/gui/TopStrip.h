#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

struct EditorLooks;

/** The strip along the top of the window: the title, the velocity-range and output-gain read-outs
    (each an invisible drag strip over its text), the "set to default" button and the credit. */
class TopStrip : public juce::Component
{
public:
    TopStrip (const OutputParameters&, EditorLooks&, std::function<void()> onSetToDefault);

    void resized() override;

private:
    void showReadouts();

    juce::Label titleLabel, creditLabel, velocityLabel, outputGainLabel;
    ParameterSlider velocitySlider, outputGainSlider;
    juce::TextButton defaultButton;
};
