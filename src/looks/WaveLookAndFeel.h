#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Controls of the distortion window: flat buttons, white value fields and slope knobs drawn as the
    distortion's transfer curve. */
class WaveLookAndFeel : public juce::LookAndFeel_V4
{
public:
    WaveLookAndFeel();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    /** The slope curve for a slope s across a width x height area, and the point its marker circle sits on. */
    static juce::Path slopeCurve (float s, int width, int height, juce::Point<float>& marker);

    juce::Font font;
};
