#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Browser page tabs: the tabs not chosen are closed off by a strip along their bottom edge, so the
    chosen one opens into the list below it. The captions are part of the background picture. */
class PageTabLook : public juce::LookAndFeel_V4
{
public:
    PageTabLook();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

    juce::Image stripImage;
};
