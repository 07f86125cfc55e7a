/*
 * Builds the four knobs from one table. Entry i supplies knob i's component ID, caption and layout
 * boxes, and bound[i] supplies its parameter. Each knob's caption label doubles as its read-out.
 */
#include "KnobPanel.h"

#include "gui/ControlSetup.h"
#include "layout/EditorLayout.h"
#include "looks/EditorLooks.h"

namespace
{
namespace L = EditorLayout;

struct Knob
{
    const char* id;
    const char* caption;
    L::Box knob, label;
};
// The order must match bound[] in the constructor, because both are indexed by i.
const Knob knobTable[] = {{"width", "width:", L::widthSlider, L::widthLabel},
                          {"saturation", "saturation:", L::saturationSlider, L::saturationLabel},
                          {"nelk", "nelk:", L::mudSlider, L::mudLabel},
                          {"glide", "glide:", L::glideSlider, L::glideLabel}};
} // namespace

KnobPanel::KnobPanel (const KnobParameters& parameters, EditorLooks& looks)
{
    setComponentID ("knobs");
    setInterceptsMouseClicks (false, true);
    juce::RangedAudioParameter* bound[] = {&parameters.widener, &parameters.saturation, &parameters.mud, &parameters.glide};
    // All labels are added before any knob, so every knob lies in front of the labels.
    for (size_t i = 0; i < numKnobs; ++i)
    {
        const auto& entry = knobTable[i];
        ControlSetup::caption (labels[i], entry.caption, 11.0f, juce::Justification::centred);
        labels[i].setComponentID (juce::String (entry.id) + "-label");
        addAndMakeVisible (labels[i]);
    }
    for (size_t i = 0; i < numKnobs; ++i)
    {
        const auto& entry = knobTable[i];
        auto& knob = knobs[i];
        knob.setComponentID (entry.id);
        ControlSetup::withoutTextBox (knob, juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setLookAndFeel (&looks.panel);
        knob.bind (*bound[i]);
        // Passes the caption so the label can return to it when the read-out ends.
        knob.showReadoutIn (labels[i], entry.caption);
        addAndMakeVisible (knob);
    }
}

void KnobPanel::resized()
{
    // Layout rectangles are window coordinates; subtracting the panel's position makes them child
    // coordinates.
    const auto origin = getPosition();
    for (size_t i = 0; i < numKnobs; ++i)
    {
        knobs[i].setBounds (knobTable[i].knob.rect() - origin);
        labels[i].setBounds (knobTable[i].label.rect() - origin);
    }
}
