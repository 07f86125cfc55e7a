#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The few ways the panels dress their controls alike. */
namespace ControlSetup
{
/** A black caption in the window's pixel font. */
void caption (juce::Label&, const juce::String& text, float height, juce::Justification);

/** A slider that shows no text box: its value is drawn or shown by a label beside it. */
void withoutTextBox (juce::Slider&, juce::Slider::SliderStyle);
} // namespace ControlSetup
