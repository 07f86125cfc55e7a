/*
 * Draws the panels' controls: picture thumbs for scroll bars and linear sliders, filled rectangles
 * with a one-pixel outline for buttons, combo boxes and image buttons, and white round knobs with
 * a black pointer. The constructor makes the button and menu fonts once and each call resizes
 * them, while the pictures are fetched from Resources::image at each draw. drawScrollbar keeps the
 * last thumb start it drew in lastThumbStart.
 */
#include "TessivoLookAndFeel.h"

#include "Resources.h"

namespace
{
constexpr int thumbTopInset = 15;   // the track starts this far below the list's top edge
constexpr int thumbTravelLoss = 34; // top inset plus the 19 pixels the track stops short of the bottom
constexpr float menuFontHeight = 12.0f;
constexpr float maxButtonFontHeight = 16.0f;
constexpr int sliderThumbWidth = 27, sliderThumbHeight = 19, sliderThumbHalf = 9;
constexpr int thumbRadius = 10;

void outline (juce::Graphics& g, juce::Component& c, juce::Colour colour = juce::Colours::black)
{
    g.setColour (colour);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) c.getWidth(), (float) c.getHeight()), 1.0f);
}
} // namespace

TessivoLookAndFeel::TessivoLookAndFeel()
    : buttonFont (Resources::font (Resources::buttonFont, maxButtonFontHeight)),
      menuFont (Resources::font (Resources::menuFont, menuFontHeight))
{
}

// The framework's thumb start is scaled from its own travel onto the drawn thumb's travel, which
// is the track length less the drawn thumb height and thumbTravelLoss. Example: track 300,
// framework thumb 100, drawn thumb 20: travel is 200, a start of 100 gives 100 * 246 / 200 + 15 =
// 138, and a start of 200 gives 261, so the thumb ends 19 pixels above the track's end.
int TessivoLookAndFeel::scrollThumbY (int thumbStart, int thumbSize, int trackLength, int thumbHeight)
{
    const int travel = trackLength - thumbSize;
    if (travel <= 0)
        return thumbTopInset;
    return thumbStart * (trackLength - thumbHeight - thumbTravelLoss) / travel + thumbTopInset;
}

void TessivoLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int, int width, int height, bool,
                                        int thumbStartPosition, int thumbSize, bool, bool)
{
    const auto thumb = Resources::image (Resources::scrollThumb);
    // The drawn thumb is a quarter of the picture's height.
    const int q = thumb.getHeight() / 4;
    g.setOpacity (1.0f);
    g.drawImage (thumb, juce::Rectangle<float> ((float) x, (float) scrollThumbY (thumbStartPosition, thumbSize, height, q), (float) width,
                                                (float) q));

    // A thumb start that differs from the last one drawn asks for one more repaint of the scroll
    // bar and is recorded; an unchanged start asks for none.
    if (thumbStartPosition != lastThumbStart)
    {
        scrollbar.repaint();
        lastThumbStart = thumbStartPosition;
    }
}

void TessivoLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool)
{
    g.setColour (backgroundColour);
    g.fillRect (button.getLocalBounds());
    outline (g, button);
}

juce::Font TessivoLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Example: a 20-pixel button gets 12-pixel text; a 30-pixel one would get 18 and is held to
    // 16.
    return buttonFont.withHeight (juce::jmin (0.6f * (float) buttonHeight, maxButtonFontHeight));
}

juce::Font TessivoLookAndFeel::getPopupMenuFont() { return menuFont.withHeight (menuFontHeight); }

juce::Font TessivoLookAndFeel::getComboBoxFont (juce::ComboBox&) { return menuFont.withHeight (menuFontHeight); }

void TessivoLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);
    outline (g, box, box.findColour (juce::ComboBox::outlineColourId));

    // The chevron is a small V, 4 pixels wide and 5 tall, with its tip 10 pixels in from the right
    // edge; a disabled box draws it faint.
    const float h2 = (float) (height / 2);
    const float w = (float) width;
    juce::Path chevron;
    chevron.startNewSubPath (w - 12.0f, h2 - 2.0f);
    chevron.lineTo (w - 10.0f, h2 + 3.0f);
    chevron.lineTo (w - 8.0f, h2 - 2.0f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (chevron, juce::PathStrokeType (2.0f));
}

void TessivoLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label leaves one pixel on each side for the outline and 20 pixels at the right, where
    // the chevron sits.
    label.setBounds (1, 1, box.getWidth() - 20, box.getHeight() - 2);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setFont (getComboBoxFont (box));
}

void TessivoLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int, int, float sliderPos, float, float, juce::Slider::SliderStyle,
                                           juce::Slider&)
{
    g.setOpacity (1.0f);
    // Only the thumb picture is drawn, at the left edge, with its top 9 pixels above sliderPos and
    // truncated to a whole pixel: sliderPos 50.7 puts it at y = 41.
    g.drawImage (Resources::image (Resources::sliderThumb),
                 juce::Rectangle<float> (0.0f, (float) (int) (sliderPos - (float) sliderThumbHalf), (float) sliderThumbWidth,
                                         (float) sliderThumbHeight));
}

int TessivoLookAndFeel::getSliderThumbRadius (juce::Slider&) { return thumbRadius; }

void TessivoLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                                           float rotaryEndAngle, juce::Slider&)
{
    // Example: a 40 x 50 area gives radius min(20, 25) - 4 = 16, centred in the area.
    const float radius = (float) (juce::jmin (width / 2, height / 2) - 4);
    const float centreX = (float) x + 0.5f * (float) width;
    const float centreY = (float) y + 0.5f * (float) height;

    g.setColour (juce::Colours::white);
    g.fillEllipse (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius);
    g.setColour (juce::Colours::black);
    g.drawEllipse (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius, 1.0f);

    juce::Path pointer;
    // The pointer is a 1-pixel bar from the rim to a tenth of the radius short of the centre,
    // pointing straight up before rotation; sliderPos 0 turns it to the start angle and 1 to the
    // end angle.
    pointer.addRectangle (-0.5f, -radius, 1.0f, 0.9f * radius);
    const float angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (centreX, centreY));
}

juce::Label* TessivoLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The framework's text box, restyled with the menu font, black text and no outline.
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setFont (menuFont);
    label->setColour (juce::Label::textColourId, juce::Colours::black);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setText ("glide:", juce::dontSendNotification);
    return label;
}

void TessivoLookAndFeel::drawImageButton (juce::Graphics& g, juce::Image*, int, int, int, int, const juce::Colour&, float,
                                          juce::ImageButton& button)
{
    // The image argument is not drawn: the button shows a medium purple fill only while pressed,
    // and always its black outline.
    if (button.isDown())
    {
        g.setColour (juce::Colours::mediumpurple);
        g.fillRect (button.getLocalBounds());
    }
    outline (g, button);
}
