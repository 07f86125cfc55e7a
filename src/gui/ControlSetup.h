#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The few ways the panels dress their controls alike. */
namespace ControlSetup
{
/** A black caption in the window's pixel font. */
void caption (juce::Label&, const juce::String& text, float height, juce::Justification);

/** A slider that shows no text box: its value is drawn or shown by a label beside it. */
void withoutTextBox (juce::Slider&, juce::Slider::SliderStyle);

/** While the knob is dragged, its caption label shows its value with the unit (from the first change on);
    at the end of the drag the caption returns. */
void showValueWhileDragged (juce::Slider& knob, juce::Label& label, const juce::String& caption, const juce::String& unit);

/** The same with a text of the caller's; with fromThePress the value shows as soon as the drag starts. */
void showWhileDragged (juce::Slider&, juce::Label&, const juce::String& caption, std::function<juce::String()> valueText,
                       bool fromThePress);
} // namespace ControlSetup
