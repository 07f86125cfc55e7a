/*
 * Draws the EQ's view tabs on top of TabLook: a tab not chosen gets the pre-tab strip, and the
 * chosen one gets a lilac plate with a slate outline. Both kinds draw their caption as glyphs in
 * the pixel font. plateArea and captionGlyphs are static and need only a tab's bounds.
 */
#include "ViewTabLook.h"

#include "looks/LegibleText.h"
#include "looks/Resources.h"
#include "looks/Palette.h"

namespace
{
constexpr float stripRows = 4.0f; // the caption and the plate stay clear of the strip's rows
constexpr float plateCorner = 3.0f;
} // namespace

ViewTabLook::ViewTabLook() : TabLook (Resources::preTabStrip, 0, 0)
{
    // Both states draw black text unless a component sets its own colours.
    setColour (juce::TextButton::textColourOnId, Palette::black);
    setColour (juce::TextButton::textColourOffId, Palette::black);
}

juce::Rectangle<float> ViewTabLook::plateArea (juce::Rectangle<float> tab)
{
    // Example: an 80 x 24 tab loses 4 rows at the bottom, then 6 pixels on each side and 1 at top
    // and bottom, giving a plate at (6, 1) that is 68 x 18.
    return tab.withTrimmedBottom (stripRows).reduced (6.0f, 1.0f);
}

void ViewTabLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool highlighted,
                                        bool down)
{
    if (! button.getToggleState())
        return TabLook::drawButtonBackground (g, button, background, highlighted, down);

    const auto plate = plateArea (button.getLocalBounds().toFloat());
    g.setColour (Palette::lilac);
    g.fillRoundedRectangle (plate, plateCorner);
    g.setColour (Palette::slate);
    // The outline is inset half a pixel so that its 1-pixel stroke stays inside the filled plate.
    g.drawRoundedRectangle (plate.reduced (0.5f), plateCorner, 1.0f);
}

juce::Path ViewTabLook::captionGlyphs (const juce::String& caption, juce::Rectangle<float> tab)
{
    // The caption is centred in the tab above the strip's rows, so it sits on the plate rather
    // than on the strip.
    return LegibleText::glyphs (Resources::font (Resources::pixelFont, captionHeight), caption, tab.withTrimmedBottom (stripRows),
                                juce::Justification::centred);
}

void ViewTabLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    LegibleText::draw (g, captionGlyphs (button.getButtonText(), button.getLocalBounds().toFloat()));
}
