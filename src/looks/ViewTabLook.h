#pragma once

#include "TabLook.h"

/** The EQ's "pre eq" and "post eq" tabs: the tab of the EQ on show is lit, a filled lilac plate under
    its caption; the other keeps the strip along its bottom edge. The tabs draw their captions (the
    button text) themselves, over the plate. */
class ViewTabLook : public TabLook
{
public:
    static constexpr float captionHeight = 11.0f;

    ViewTabLook();

    /** Where a tab with these bounds draws its lit plate and its caption's glyphs. */
    static juce::Rectangle<float> plateArea (juce::Rectangle<float> tab);
    static juce::Path captionGlyphs (const juce::String& caption, juce::Rectangle<float> tab);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
