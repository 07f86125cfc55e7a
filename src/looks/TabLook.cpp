/*
 * Draws a tab that is not chosen as its strip picture along the bottom edge, and draws no
 * background at all for the chosen tab.
 */
#include "TabLook.h"

TabLook::TabLook (Resources::Number strip, int trim, int gap) : stripImage (Resources::image (strip)), rightTrim (trim), bottomGap (gap) {}

void TabLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    if (button.getToggleState())
        return;
    // The picture is drawn at twice the window's pixel density.
    const int h = stripImage.getHeight() / 2;
    g.setOpacity (1.0f);
    // Example: a 40-pixel-tall picture is drawn 20 high; in a 30-pixel tab with bottomGap 2 it
    // starts at y = 30 - 20 - 2 = 8, and it spans the tab's width less rightTrim.
    g.drawImage (stripImage, juce::Rectangle<float> (0.0f, (float) (button.getHeight() - h - bottomGap),
                                                     (float) (button.getWidth() - rightTrim), (float) h));
}
