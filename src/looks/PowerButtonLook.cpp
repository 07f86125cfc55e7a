/*
 * Fills a button's background as a rounded rectangle in the given colour, shaded by focus, enabled
 * state and press, and squares off the corners on each side where the button is connected to a
 * neighbour.
 */
#include "PowerButtonLook.h"

namespace
{
constexpr float cornerSize = 6.0f;
}

void PowerButtonLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f, 0.5f);
    // Keyboard focus raises saturation by 1.3, otherwise it drops to 0.9, and a disabled button is
    // drawn at half alpha; a press shifts the colour further toward contrast (0.2) than hovering
    // does (0.05).
    auto colour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                      .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
        colour = colour.contrasting (shouldDrawButtonAsDown ? 0.2f : 0.05f);
    g.setColour (colour);

    const bool flatOnLeft = button.isConnectedOnLeft(), flatOnRight = button.isConnectedOnRight();
    const bool flatOnTop = button.isConnectedOnTop(), flatOnBottom = button.isConnectedOnBottom();
    if (! (flatOnLeft || flatOnRight || flatOnTop || flatOnBottom))
    {
        g.fillRoundedRectangle (bounds, cornerSize);
        return;
    }

    // A corner stays round only when neither side it joins is connected: a button connected on its
    // left alone gets square top-left and bottom-left corners and round right ones.
    juce::Path path;
    path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), cornerSize, cornerSize,
                              ! (flatOnLeft || flatOnTop), ! (flatOnRight || flatOnTop), ! (flatOnLeft || flatOnBottom),
                              ! (flatOnRight || flatOnBottom));
    g.fillPath (path);
}
