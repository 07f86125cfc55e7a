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

void showValueWhileDragged (juce::Slider& knob, juce::Label& label, const juce::String& text, const juce::String& unit)
{
    showWhileDragged (knob, label, text, [&knob, unit] { return juce::String (knob.getValue()) + unit; }, false);
}

void showWhileDragged (juce::Slider& slider, juce::Label& label, const juce::String& text, std::function<juce::String()> valueText,
                       bool fromThePress)
{
    auto dragging = std::make_shared<bool> (false);
    slider.onDragStart = [dragging, &label, valueText, fromThePress]
    {
        *dragging = true;
        if (fromThePress)
            label.setText (valueText(), juce::dontSendNotification);
    };
    slider.onValueChange = [dragging, &label, valueText]
    {
        if (*dragging)
            label.setText (valueText(), juce::dontSendNotification);
    };
    slider.onDragEnd = [dragging, &label, text]
    {
        *dragging = false;
        label.setText (text, juce::dontSendNotification);
    };
}
} // namespace ControlSetup
