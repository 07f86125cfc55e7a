/*
 * Flat drag buttons: a fill in the button's colour, a one-pixel black frame, and text in the
 * button font at a fixed 12 px.
 */
#include "DragLook.h"

#include "Resources.h"

namespace
{
constexpr float fontHeight = 12.0f;
}

DragLook::DragLook() : font (Resources::font (Resources::buttonFont, fontHeight)) {}

void DragLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool)
{
    g.setColour (backgroundColour);
    g.fillRect (button.getLocalBounds());
    g.setColour (juce::Colours::black);
    // The frame follows the component's full size whatever the button's state.
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight()), 1.0f);
}

// Ignores the button's height, so text stays 12 px at any size.
juce::Font DragLook::getTextButtonFont (juce::TextButton&, int) { return font.withHeight (fontHeight); }
