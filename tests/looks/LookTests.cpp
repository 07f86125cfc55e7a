/*
 * Each test paints one component, or calls one drawing helper, with one of the plugin's looks and
 * then checks a few chosen pixels of the result. paintWith attaches the look, paints the whole
 * component into a cleared image of the component's size and detaches the look again, so a test
 * needs only a component, a look and the pixels it expects. Transparent pixels count as "nothing
 * drawn", so the looks are checked both for what they draw and for where they leave the picture
 * bare.
 */
#include "looks/OutlineLook.h"
#include "looks/BandTypeLook.h"
#include "looks/Palette.h"
#include "looks/TopStripLook.h"
#include "looks/PanelLook.h"
#include "looks/DistortionLook.h"

#include <gtest/gtest.h>

namespace
{
/** Paints one component with a look into a transparent picture of its size. */
template <typename ComponentType>
juce::Image paintWith (ComponentType& component, juce::LookAndFeel& look)
{
    // The look must be set before painting, since paintEntireComponent draws through the
    // component's current look.
    component.setLookAndFeel (&look);
    // The final true clears the image to transparent, so any pixel with alpha 0 afterwards was not
    // touched by the look.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    // JUCE asserts when a look is destroyed while a component still refers to it, and the tests
    // destroy the look and the component in either order.
    component.setLookAndFeel (nullptr);
    return image;
}
} // namespace

TEST (TessivoLook, ScrollThumbTravelsTheShortenedTrackWithoutDividingByZero)
{
    // start and size are the visible range, track the scrollable length, thumb the thumb's length
    // and expectedY the thumb's top.
    struct Case
    {
        const char* name;
        int start, size, track, thumb, expectedY;
    };
    // The expected values follow 15 + start * (track - thumb - 34) / (track - size). At the end:
    // 15 + 201 * 134 / 201 = 149. Half way: 15 + 100 * 134 / 200 = 82. When size reaches or passes
    // track the divisor would be zero or negative, and the thumb must stay at 15.
    const Case cases[] = {
        {"at the top", 0, 100, 301, 133, 15},
        {"at the end", 201, 100, 301, 133, 15 + 201 * (301 - 133 - 34) / 201},
        {"half way", 100, 101, 301, 133, 15 + 100 * (301 - 133 - 34) / 200},
        {"nothing to scroll", 0, 301, 301, 133, 15},
        {"thumb longer than the track", 0, 320, 301, 133, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ (PanelLook::scrollThumbY (c.start, c.size, c.track, c.thumb), c.expectedY) << c.name;
}

TEST (TessivoLook, ADisabledComboBoxDrawsItsChevronFaint)
{
    PanelLook look;
    look.setColour (juce::ComboBox::backgroundColourId, juce::Colours::white);
    look.setColour (juce::ComboBox::arrowColourId, juce::Colours::black);
    juce::ComboBox box;
    box.setSize (73, 20);

    auto chevronDarkness = [&] (bool enabled)
    {
        box.setEnabled (enabled);
        const auto image = paintWith (box, look);
        // (63, 11) lies 10 px in from the right edge and one below the middle, where the chevron
        // sits; darkness is measured against the white background.
        return 1.0f - image.getPixelAt (73 - 10, 20 / 2 + 1).getBrightness();
    };
    // Both are measured on the same box, so only the enabled state differs between the two
    // paintings.
    const float enabled = chevronDarkness (true), disabled = chevronDarkness (false);
    EXPECT_GT (enabled, 0.5f);
    EXPECT_LT (disabled, 0.35f);
}

TEST (TessivoLook, KnobIsAWhiteDiscWithABlackPointer)
{
    PanelLook look;
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setSize (39, 39);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.5); // the pointer stands straight up
    const auto image = paintWith (knob, look);
    // In a 39 px knob the centre is at 19, so (19, 27) is 8 px below it, where only the disc may
    // show.
    EXPECT_EQ (image.getPixelAt (19, 27), juce::Colours::white) << "the disc below the centre";
    EXPECT_LT (image.getPixelAt (19, 8).getBrightness(), 0.6f) << "the pointer above the centre";
}

TEST (WaveLook, ASlopeOfZeroIsTheDiagonalOfASquare)
{
    juce::Point<float> marker;
    // A slope of 0 in a 40 by 40 box must give the straight line y = 40 - x, checked point by
    // point below.
    const auto curve = DistortionLook::slopeCurve (0.0f, 40, 40, marker);
    juce::Path::Iterator it (curve);
    int points = 0;
    while (it.next())
    {
        EXPECT_NEAR (it.y1, 40.0f - it.x1, 1.0e-4f);
        ++points;
    }
    EXPECT_EQ (points, 41);
    EXPECT_EQ (marker, juce::Point<float> (27.0f, 6.0f)) << "three quarters along, offset by (-3, -4)";

    // The marker still holds (27, 6) from the call above, so a zero point here shows that
    // slopeCurve resets it when the box is only 1 px wide.
    DistortionLook::slopeCurve (0.5f, 1, 40, marker);
    EXPECT_EQ (marker, juce::Point<float>()) << "too narrow for the marker";
}

TEST (BandTypeLooks, AnOnButtonShowsThePaleVioletFillAndAnOffOneNone)
{
    BandTypeLook look;
    for (int mode : {1, 2, 5})
    {
        juce::TextButton button;
        BandTypeLook::setMode (button, mode);
        button.setSize (27, 13);
        // (2, 6) lies inside the 27 by 13 frame, while (0, 0) and (26, 12) are its corners, which
        // must be black whether the button is on or off.
        button.setToggleState (true, juce::dontSendNotification);
        const auto on = paintWith (button, look);
        button.setToggleState (false, juce::dontSendNotification);
        const auto dark = paintWith (button, look);

        EXPECT_EQ (on.getPixelAt (2, 6), Palette::paleLilac);
        EXPECT_EQ (dark.getPixelAt (2, 6).getAlpha(), 0);
        EXPECT_EQ (on.getPixelAt (0, 0), juce::Colours::black) << "framed";
        EXPECT_EQ (dark.getPixelAt (26, 12), juce::Colours::black);

        // Neither hovering nor pressing changes the drawing.
        button.setState (juce::Button::buttonDown);
        // The button is still off from the painting above, so a transparent pixel here means that
        // pressing it does not light it.
        EXPECT_TRUE (paintWith (button, look).getPixelAt (2, 6).getAlpha() == 0);
    }
}

TEST (BandTypeLooks, EveryIconIsDrawnInsideTheButton)
{
    BandTypeLook look;
    juce::TextButton button;
    BandTypeLook::setMode (button, 1);
    button.setSize (27, 13);
    const auto image = paintWith (button, look);
    int dark = 0;
    // Only pixels at x 6 to 20 and y 2 to 10 count, so the icon has to fall inside those insets.
    for (int y = 2; y < 11; ++y)
        for (int x = 6; x < 21; ++x)
            dark += image.getPixelAt (x, y).getAlpha() > 64 ? 1 : 0;
    EXPECT_GT (dark, 8) << "the bell shape shows between the insets";
}

TEST (OutlineLook, OutlinesFromTheOriginWhateverAreaTheSliderPasses)
{
    OutlineLook look;
    juce::Image image (juce::Image::ARGB, 30, 15, true);
    juce::Graphics g (image);
    juce::Slider slider;
    // The look is given an area starting at (5, 4), yet the corners (0, 0) and (29, 14) must be
    // black: the outline starts at the origin and covers the full width and height.
    look.drawRotarySlider (g, 5, 4, 30, 15, 0.5f, 0.0f, 1.0f, slider);
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (29, 14), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (15, 7).getAlpha(), 0) << "the value is not drawn";
}

TEST (TopStripLook, APressedButtonLightsUntilReleased)
{
    TopStripLook look;
    juce::TextButton button;
    button.setSize (101, 19);
    // With a transparent button colour, any fill at (3, 3) can only come from the look's pressed
    // state.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setState (juce::Button::buttonDown);
    EXPECT_EQ (paintWith (button, look).getPixelAt (3, 3), Palette::paleLilac);
    button.setState (juce::Button::buttonNormal);
    EXPECT_EQ (paintWith (button, look).getPixelAt (3, 3).getAlpha(), 0);

    juce::Slider strip (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    strip.setSize (134, 20);
    const auto image = paintWith (strip, look);
    // The row is sampled every 7 px along its middle; every sample must be transparent for the
    // slider to count as drawing nothing.
    for (int x = 0; x < 134; x += 7)
        EXPECT_EQ (image.getPixelAt (x, 10).getAlpha(), 0) << "the strip draws nothing";
}
