#pragma once

#include "looks/CaptionLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The custom-sample button: a flat outlined field with the file name. */
class SampleButtonLook : public CaptionLook
{
public:
    SampleButtonLook();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

private:
    juce::Font font;
};
