#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Captions in the window's pixel font, drawn as glyph outlines so that they are rendered for the
    display's pixel density at every zoom. */
namespace CaptionText
{
/** The outline of the text's glyphs, fitted on one line into area. */
juce::Path glyphs (const juce::String& text, juce::Rectangle<float> area, float height, juce::Justification);

/** The same in another font. */
juce::Path glyphs (const juce::String& text, juce::Rectangle<float> area, const juce::Font&, juce::Justification);

/** Fills the glyphs in the colour. The pixel font's dots are thinner than a screen pixel at caption
    sizes, so the outline is also stroked by a fraction of a pixel: the strokes then cover whole pixels
    and keep their contrast. */
void draw (juce::Graphics&, const juce::Path& glyphs, juce::Colour);
} // namespace CaptionText
