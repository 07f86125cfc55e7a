/*
 * Two helpers give the panels' labels and sliders a shared setup: a black caption in the pixel
 * font at a given height and justification, and a slider without its text box.
 */
#include "ControlSetup.h"

#include "looks/Resources.h"

namespace ControlSetup
{
void caption (juce::Label& label, const juce::String& text, float height, juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colours::black);
    label.setJustificationType (justification);
    label.setFont (Resources::font (Resources::pixelFont, height));
}

void withoutTextBox (juce::Slider& slider, juce::Slider::SliderStyle style)
{
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 40, 10);
}
} // namespace ControlSetup
