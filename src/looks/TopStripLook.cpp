/*
 * Draws the top strip's buttons as flat fills with pixel-font text, pale lilac while pressed, and
 * draws nothing at all for a rotary knob.
 */
#include "TopStripLook.h"

#include "Palette.h"
#include "Resources.h"

namespace
{
constexpr float buttonFontHeight = 13.0f;
}

TopStripLook::TopStripLook() : font (Resources::font (Resources::pixelFont, buttonFontHeight)) {}

void TopStripLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool,
                                         bool shouldDrawButtonAsDown)
{
    // Focus raises saturation by 1.3, otherwise it drops to 0.9, and a disabled button gets half
    // alpha; hovering changes nothing.
    const auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                          .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    g.setColour (shouldDrawButtonAsDown ? Palette::paleLilac : base);
    g.fillRect (button.getLocalBounds());
}

// The text height stays 13 whatever the button's height.
juce::Font TopStripLook::getTextButtonFont (juce::TextButton&, int) { return font.withHeight (buttonFontHeight); }

void TopStripLook::drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) {}
