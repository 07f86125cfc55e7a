#pragma once

#include "looks/CaptionLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The distortion window's band-count buttons (flat) and slope knobs, drawn as the distortion's
    transfer curve. */
class DistortionLook : public CaptionLook
{
public:
    DistortionLook();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    /** The slope curve for a slope s across a width x height area, and the point its marker circle sits on. */
    static juce::Path slopeCurve (float s, int width, int height, juce::Point<float>& marker);

private:
    juce::Font font;
};
