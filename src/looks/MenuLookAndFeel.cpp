/*
 * Menu buttons: a saturation and alpha shaded fill that switches to pressedColour while held down,
 * with text in the pixel font at a fixed 13 px.
 */
#include "MenuLookAndFeel.h"

#include "Resources.h"

namespace
{
constexpr float buttonFontHeight = 13.0f;
}

MenuLookAndFeel::MenuLookAndFeel()
    : firstFont (Resources::font (Resources::buttonFont, buttonFontHeight)),
      secondFont (Resources::font (Resources::menuFont, buttonFontHeight)),
      thirdFont (Resources::font (Resources::pixelFont, buttonFontHeight))
{
}

void MenuLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool,
                                            bool shouldDrawButtonAsDown)
{
    // Saturation goes up 1.3 times when the button or a child has keyboard focus and down to 0.9
    // otherwise. Disabled buttons get half alpha.
    const auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                          .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    g.setColour (shouldDrawButtonAsDown ? juce::Colour (pressedColour) : base);
    g.fillRect (button.getLocalBounds());
}

// Returns a fixed 13 px size regardless of the button's height.
juce::Font MenuLookAndFeel::getTextButtonFont (juce::TextButton&, int) { return thirdFont.withHeight (buttonFontHeight); }

// Rotary sliders using this look draw nothing.
void MenuLookAndFeel::drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) {}
