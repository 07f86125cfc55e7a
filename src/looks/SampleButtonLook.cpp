/*
 * Draws the custom-sample button as a filled rectangle with a one-pixel black outline, ignoring
 * hover and press, and sets its text in the embedded button font.
 */
#include "SampleButtonLook.h"

#include "Resources.h"

namespace
{
constexpr float fontHeight = 12.0f;
}

SampleButtonLook::SampleButtonLook() : font (Resources::font (Resources::buttonFont, fontHeight)) {}

void SampleButtonLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool)
{
    g.setColour (backgroundColour);
    g.fillRect (button.getLocalBounds());
    g.setColour (juce::Colours::black);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight()), 1.0f);
}

// The text height stays 12 whatever the button's height.
juce::Font SampleButtonLook::getTextButtonFont (juce::TextButton&, int) { return font.withHeight (fontHeight); }
