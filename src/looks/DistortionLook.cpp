/*
 * Draws the distortion window's flat band-count buttons and its slope knobs. Each knob is drawn as
 * a curve traced point by point through shapingCurve, with a small circle marking it, inside a
 * black frame. Button text uses one button font that is loaded once and resized to each button's
 * height.
 */
#include "DistortionLook.h"

#include "Resources.h"
#include "effects/ShapingCurve.h"

namespace
{
constexpr float maxFontHeight = 16.0f;
constexpr float markerSize = 7.0f;
} // namespace

DistortionLook::DistortionLook() : font (Resources::font (Resources::buttonFont, maxFontHeight)) {}

void DistortionLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool)
{
    g.setColour (backgroundColour);
    g.fillRect (button.getLocalBounds());
}

juce::Font DistortionLook::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The font is 0.6 of the button's height, capped at 16: a 20 px button gets 12, and a 30 px
    // button gets 16.
    return font.withHeight (juce::jmin (0.6f * (float) buttonHeight, maxFontHeight));
}

juce::Path DistortionLook::slopeCurve (float s, int width, int height, juce::Point<float>& marker)
{
    const float h = (float) height;
    juce::Path curve;
    // Starts at the bottom-left corner, so the curve always begins at the floor of the area.
    curve.startNewSubPath (0.0f, h);
    marker = {};
    // The marker sits three quarters of the way across; for example, width 40 gives column 30.
    // Below width 4 this is 0, the loop never reaches it, and the marker stays at the origin.
    const int markerAt = (3 * width) / 4;
    for (int i = 1; i <= width; ++i)
    {
        // The drawing runs t across twice the height, as the distortion window's squares are drawn.
        const float t = 2.0f * (float) i / h - 1.0f;
        // Maps a curve value of -1 to the bottom (h) and 1 to the top (0). With h = 20, a value of
        // 0 lands at 10.
        const float ci = h - (shapingCurve (t, s) + 1.0f) * h / 2.0f;
        curve.lineTo ((float) i, ci);
        if (i == markerAt)
            marker = {(float) i - 3.0f, ci - 4.0f};
    }
    return curve;
}

void DistortionLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider& slider)
{
    juce::Point<float> marker;
    // Passes the slider's raw value as the slope, not the framework's proportional position.
    const auto curve = slopeCurve ((float) slider.getValue(), width, height, marker);

    g.setColour (juce::Colours::mediumpurple);
    g.strokePath (curve, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour (juce::Colours::black);
    // The marker was placed 3 px left of and 4 px above the curve point, so the 7 px circle sits
    // roughly around it.
    g.drawEllipse (marker.x, marker.y, markerSize, markerSize, 1.0f);
    g.drawRect (juce::Rectangle<float> ((float) x, (float) y, (float) width, (float) height), 1.0f);
}
