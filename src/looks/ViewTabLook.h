#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pre and post EQ tabs: the tab not shown is underlined; the shown one is plain. */
class ViewTabLook : public juce::LookAndFeel_V4
{
public:
    ViewTabLook();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

    juce::Image stripImage;
};
