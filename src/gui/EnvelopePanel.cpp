/*
 * Builds the envelope section. Stage i uses captions[i], ids[i], parameters[i] and layout box i
 * together, so all four lists must keep the attack, decay, sustain, release order. Each caption
 * label is also the read-out of its slider.
 */
#include "EnvelopePanel.h"

#include "gui/ControlSetup.h"
#include "layout/EditorLayout.h"
#include "looks/EditorLooks.h"

namespace
{
namespace L = EditorLayout;
// Same order as the parameters array and the layout's envelope arrays.
const char* const captions[] = {"a", "d", "s", "r"};
const char* const ids[] = {"attack", "decay", "sustain", "release"};
} // namespace

EnvelopePanel::EnvelopePanel (const EnvelopeParameters& envelope, EditorLooks& looks)
{
    setComponentID ("envelope");
    setInterceptsMouseClicks (false, true);
    ControlSetup::caption (envelopeLabel, "envelope:", 11.0f, juce::Justification::centred);
    addAndMakeVisible (envelopeLabel);

    juce::RangedAudioParameter* parameters[] = {&envelope.attack, &envelope.decay, &envelope.sustain, &envelope.release};
    for (size_t i = 0; i < numStages; ++i)
    {
        auto& slider = sliders[i];
        auto& label = labels[i];
        slider.setComponentID (ids[i]);
        label.setComponentID (juce::String (ids[i]) + "-label");
        ControlSetup::withoutTextBox (slider, juce::Slider::LinearVertical);
        slider.setLookAndFeel (&looks.panel);
        slider.bind (*parameters[i]);

        ControlSetup::caption (label, captions[i], 11.0f, juce::Justification::centred);
        addAndMakeVisible (label);
        // The caption is handed over so that the label can show it again once no value is being
        // read out.
        slider.showReadoutIn (label, captions[i]);
    }
    // Added after every label, so each slider lies in front of the labels.
    for (auto& slider : sliders)
        addAndMakeVisible (slider);
}

void EnvelopePanel::resized()
{
    // Layout rectangles are window coordinates; subtracting the panel's position makes them local.
    const auto origin = getPosition();
    envelopeLabel.setBounds (L::envelopeLabel.rect() - origin);
    for (size_t i = 0; i < numStages; ++i)
    {
        sliders[i].setBounds (L::envelopeSliders[i].rect() - origin);
        labels[i].setBounds (L::envelopeLabels[i].rect() - origin);
    }
}
