#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The "Effects On" button: a rounded square without an outline, dark when off and clear when on. */
class PowerButtonLook : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
};
