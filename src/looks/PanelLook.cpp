/*
 * Draws the panels' controls: outlined flat buttons, combo boxes with a stroked chevron, scroll
 * bars and linear sliders from images, and knobs with a value arc. Fonts and images load once in
 * the constructor, and each draw only resizes the font. Colours come through the component's
 * findColour, so the colours EditorLooks sets on this look apply here.
 */
#include "PanelLook.h"

#include "Palette.h"
#include "Resources.h"
#include "layout/EditorLayout.h"

namespace
{
constexpr int thumbTopInset = EditorLayout::scrollThumbTopInset;
// Both insets shrink the distance the thumb can travel.
constexpr int thumbTravelLoss = EditorLayout::scrollThumbTopInset + EditorLayout::scrollThumbBottomInset;
constexpr float menuFontHeight = 12.0f;
constexpr float maxButtonFontHeight = 16.0f;
constexpr int sliderThumbWidth = 27, sliderThumbHeight = 19, sliderThumbHalf = 9;
constexpr int thumbRadius = 10;

// Frames the component's full bounds, not the area the framework passes in.
void outline (juce::Graphics& g, juce::Component& c, juce::Colour colour = juce::Colours::black)
{
    g.setColour (colour);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) c.getWidth(), (float) c.getHeight()), 1.0f);
}
} // namespace

PanelLook::PanelLook()
    : buttonFont (Resources::font (Resources::buttonFont, maxButtonFontHeight)),
      menuFont (Resources::font (Resources::menuFont, menuFontHeight)), scrollThumb (Resources::image (Resources::scrollThumb)),
      sliderThumb (Resources::image (Resources::sliderThumb))
{
}

// Maps the framework's thumb position onto the shorter image travel. Multiplying before dividing
// keeps integer precision. With trackLength 200, thumbSize 50 and thumbStart 75 (halfway through
// travel 150), the result is half of (200 - thumbHeight - loss) plus the top inset. When the
// content fits (travel ≤ 0), the thumb rests at the top inset and the division by zero is avoided.
int PanelLook::scrollThumbY (int thumbStart, int thumbSize, int trackLength, int thumbHeight)
{
    const int travel = trackLength - thumbSize;
    if (travel <= 0)
        return thumbTopInset;
    return thumbStart * (trackLength - thumbHeight - thumbTravelLoss) / travel + thumbTopInset;
}

void PanelLook::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int, int width, int height, bool, int thumbStartPosition,
                               int thumbSize, bool, bool)
{
    // The thumb is drawn away from where the framework puts it, so the list repaints its whole scroll
    // bar when it moves (BrowserList).
    const int q = scrollThumb.getHeight() / 4;
    g.setOpacity (1.0f);
    // The whole image is scaled into a box a quarter of its own height, spanning the bar's width.
    g.drawImage (scrollThumb, juce::Rectangle<float> ((float) x, (float) scrollThumbY (thumbStartPosition, thumbSize, height, q),
                                                      (float) width, (float) q));
}

void PanelLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool)
{
    g.setColour (backgroundColour);
    g.fillRect (button.getLocalBounds());
    outline (g, button);
}

juce::Font PanelLook::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Font height is 0.6 of the button's height, capped at 16.
    return buttonFont.withHeight (juce::jmin (0.6f * (float) buttonHeight, maxButtonFontHeight));
}

juce::Font PanelLook::getPopupMenuFont() { return menuFont.withHeight (menuFontHeight); }

juce::Font PanelLook::getComboBoxFont (juce::ComboBox&) { return menuFont.withHeight (menuFontHeight); }

void PanelLook::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);
    outline (g, box, box.findColour (juce::ComboBox::outlineColourId));

    // Integer halving keeps the chevron on whole-pixel rows.
    const float h2 = (float) (height / 2);
    const float w = (float) width;
    juce::Path chevron;
    chevron.startNewSubPath (w - 12.0f, h2 - 2.0f);
    chevron.lineTo (w - 10.0f, h2 + 3.0f);
    chevron.lineTo (w - 8.0f, h2 - 2.0f);
    // The arrow fades to 0.2 alpha when the box is disabled.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (chevron, juce::PathStrokeType (2.0f));
}

void PanelLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Keeps the label 1 px inside the outline and leaves 20 px at the right for the chevron.
    label.setBounds (1, 1, box.getWidth() - 20, box.getHeight() - 2);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setFont (getComboBoxFont (box));
}

void PanelLook::drawLinearSlider (juce::Graphics& g, int, int, int, int, float sliderPos, float, float, juce::Slider::SliderStyle,
                                  juce::Slider&)
{
    g.setOpacity (1.0f);
    // The thumb's top is sliderPos minus 9, truncated to a whole pixel, at x 0. The slider's style
    // and track area are not used.
    g.drawImage (sliderThumb, juce::Rectangle<float> (0.0f, (float) (int) (sliderPos - (float) sliderThumbHalf), (float) sliderThumbWidth,
                                                      (float) sliderThumbHeight));
}

// The framework uses this radius to inset the slider's travel from its ends.
int PanelLook::getSliderThumbRadius (juce::Slider&) { return thumbRadius; }

void PanelLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                                  float rotaryEndAngle, juce::Slider& slider)
{
    // Leaves 4 px of margin for the value arc at radius + 3. For a 40 × 30 area, min(20, 15) - 4
    // gives a radius of 11.
    const float radius = (float) (juce::jmin (width / 2, height / 2) - 4);
    const float centreX = (float) x + 0.5f * (float) width;
    const float centreY = (float) y + 0.5f * (float) height;
    const float angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    // The value as an arc just outside the knob, so where it stands reads at a glance and not only by
    // its thin pointer. A range around zero (a gain) is drawn from zero.
    const auto range = slider.getRange();
    // For a range spanning zero, such as -12 to 12 on a linear scale, zero maps to proportion 0.5,
    // so the arc grows both ways from mid-travel.
    const float from = range.getStart() < 0.0 && range.getEnd() > 0.0
                           ? rotaryStartAngle + (float) slider.valueToProportionOfLength (0.0) * (rotaryEndAngle - rotaryStartAngle)
                           : rotaryStartAngle;
    // Skips an arc too short to see when the value sits at its starting point.
    if (std::abs (angle - from) > 0.01f)
    {
        juce::Path arc;
        // Orders the two angles so that values below zero also draw an arc.
        arc.addCentredArc (centreX, centreY, radius + 3.0f, radius + 3.0f, 0.0f, juce::jmin (from, angle), juce::jmax (from, angle), true);
        g.setColour (Palette::slate);
        g.strokePath (arc, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }

    g.setColour (juce::Colours::white);
    g.fillEllipse (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius);
    g.setColour (juce::Colours::black);
    g.drawEllipse (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius, 1.0f);

    juce::Path pointer;
    // A 1 px bar from the rim running 0.9 of the radius toward the centre, pointing up before
    // being rotated to the value's angle about the centre.
    pointer.addRectangle (-0.5f, -radius, 1.0f, 0.9f * radius);
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (centreX, centreY));
}
