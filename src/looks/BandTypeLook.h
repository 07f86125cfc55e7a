#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The band-type buttons of the EQ editor: the filter-shape icon of a button's mode cut from the icon
    sheet, on the pale violet fill while the button is on, in a black frame. One look serves all six:
    each button names its mode in its properties. */
class BandTypeLook : public juce::LookAndFeel_V4
{
public:
    BandTypeLook();

    /** Marks a button as the one for EQ band mode 1-6 (bell, off, low-pass, high-pass, low shelf, high shelf). */
    static void setMode (juce::Button&, int mode);
    static int getMode (const juce::Button&);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

private:
    juce::Image iconSheet;
};
