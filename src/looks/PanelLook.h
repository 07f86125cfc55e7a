#pragma once

#include "looks/CaptionLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The panels' controls: picture thumbs on bare tracks (the background carries the tracks and the list's
    scroll track), square outlined buttons and boxes, and white knobs with a black pointer. */
class PanelLook : public CaptionLook
{
public:
    PanelLook();

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;

    /** Where the fixed-height scroll-bar thumb is drawn for a framework thumb position. A thumb as long as
        its track (nothing to scroll) has no travel and sits at the top instead of dividing by zero. */
    static int scrollThumbY (int thumbStart, int thumbSize, int trackLength, int thumbHeight);

private:
    juce::Font buttonFont;
    juce::Font menuFont;
    juce::Image scrollThumb, sliderThumb;
};
