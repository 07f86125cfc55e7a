#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Small text drawn so its strokes keep their contrast: the window's pixel font has dots thinner than a
    screen pixel at caption sizes, so plain anti-aliased glyphs come out grey. The glyphs are filled and
    also outlined by a fraction of a window pixel (scaled with the zoom like everything else), which
    makes the strokes cover whole pixels without changing the letters' shapes. */
namespace LegibleText
{
/** The outline for captions; values and names take the heavier one. */
constexpr float captionOutline = 0.5f;
constexpr float valueOutline = 0.7f;

/** The glyphs of `text` fitted into `area` on at most `maximumLines` lines, as one path. */
juce::Path glyphs (const juce::Font&, const juce::String& text, juce::Rectangle<float> area, juce::Justification,
                   int maximumLines = 1, float minimumHorizontalScale = 1.0f);

/** Fills glyphs in the current colour and outlines them by `outline` window pixels. */
void draw (juce::Graphics&, const juce::Path& glyphs, float outline = captionOutline);

/** Draws `text` in the current colour, outlined by `outline` window pixels. */
void draw (juce::Graphics&, const juce::Font&, const juce::String& text, juce::Rectangle<float> area, juce::Justification,
           float outline = captionOutline, int maximumLines = 1, float minimumHorizontalScale = 1.0f);
} // namespace LegibleText
