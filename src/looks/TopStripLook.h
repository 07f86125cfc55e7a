#pragma once

#include "looks/CaptionLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The top strip: a flat button that lights while pressed, and knobs that draw nothing, so a knob is an
    invisible drag strip over its read-out. */
class TopStripLook : public CaptionLook
{
public:
    TopStripLook();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

private:
    juce::Font font;
};
