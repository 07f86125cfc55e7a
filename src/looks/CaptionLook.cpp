/*
 * Draws labels and text-button captions through LegibleText, choosing a thicker outline for text
 * with digits. Labels fit as many lines as their height holds; buttons keep the framework's text
 * placing and allow two lines.
 */
#include "looks/CaptionLook.h"

#include "looks/LegibleText.h"
#include "looks/Resources.h"

CaptionLook::CaptionLook() { setDefaultSansSerifTypeface (Resources::typeface (Resources::menuFont)); }

float CaptionLook::outlineFor (const juce::String& text)
{
    // "Gain 3 dB" holds a digit and takes the value outline; "Attack" takes the caption outline.
    return text.containsAnyOf ("0123456789") ? LegibleText::valueOutline : LegibleText::captionOutline;
}

void CaptionLook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    // While the label is being edited its editor shows the text, so only the fill and the frame
    // are drawn.
    if (! label.isBeingEdited())
    {
        const auto font = getLabelFont (label);
        const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds()).toFloat();
        // An area 30 high with a 14-high font fits 2 lines; one 10 high gives 0, raised to 1.
        const int lines = juce::jmax (1, (int) (area.getHeight() / font.getHeight()));
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        LegibleText::draw (g, font, label.getText(), area, label.getJustificationType(), outlineFor (label.getText()), lines,
                           label.getMinimumHorizontalScale());
    }
    g.setColour (label.findColour (juce::Label::outlineColourId));
    g.drawRect (label.getLocalBounds());
}

void CaptionLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The framework's placing of the text; only the drawing differs.
    const auto font = getTextButtonFont (button, button.getHeight());
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const int yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    // A 100 by 24 button with a 15-high font gives fontHeight 9 and cornerSize 12, so leftIndent =
    // min(9, 2 + 6) = 8; textWidth is then 84.
    const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = button.getWidth() - leftIndent - rightIndent;
    // A button too narrow for its indents draws no text at all.
    if (textWidth <= 0)
        return;
    const juce::Rectangle<int> area (leftIndent, yIndent, textWidth, button.getHeight() - yIndent * 2);
    LegibleText::draw (g, font, button.getButtonText(), area.toFloat(), juce::Justification::centred, outlineFor (button.getButtonText()), 2, 0.0f);
}
