#pragma once

#include "looks/CaptionLook.h"

#include "Resources.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Tabs (the browser's pages; ViewTabLook builds the EQ's view tabs on it): a tab not chosen is closed
    off by a strip picture along its bottom edge, so the chosen one opens into what it shows. The
    browser's captions are drawn under the tabs (SectionCaptions). */
class TabLook : public CaptionLook
{
public:
    /** strip: the picture; rightTrim and bottomGap: how far the strip stops short of the tab's right and
        bottom edges. */
    TabLook (Resources::Number strip, int rightTrim, int bottomGap);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

private:
    juce::Image stripImage;
    int rightTrim, bottomGap;
};
