#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A band-type button of the EQ editor: a filter-shape icon cut from the icon sheet, on the pale violet
    fill while the button is on, in a black frame. The six looks differ only in the icon and its inset. */
class BandTypeLook : public juce::LookAndFeel_V4
{
public:
    /** source: the icon's rectangle on the sheet; inset: the horizontal margin of the icon in the button. */
    BandTypeLook (juce::Rectangle<int> source, int inset);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

    static constexpr juce::uint32 onColour = 0xffbbacd9;

    juce::Image iconSheet;

private:
    juce::Rectangle<int> source;
    int inset;
};
