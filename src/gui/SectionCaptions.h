#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The captions of the window's own artwork — section titles, the wordmark, and the captions of the
    browser's page tabs (the EQ's view tabs draw their own, over their lit plate) — drawn as text over
    the background picture, so they are rendered for the display's pixel density at every zoom instead
    of being scaled with the picture.
    It lies just above the background and takes no mouse clicks. */
class SectionCaptions : public juce::Component
{
public:
    struct Caption
    {
        juce::String text;
        juce::Rectangle<float> area; // window pixels
        float height;
        juce::Justification justification;
        juce::Colour colour;
        juce::Colour background; // what the artwork puts behind the text
    };

    SectionCaptions();

    /** Every caption with where it is drawn, in window pixels. */
    static const std::vector<Caption>& captions();

    /** The outline of a caption's glyphs, in window pixels. */
    static juce::Path glyphOutline (const Caption&);

    void paint (juce::Graphics&) override;
};
