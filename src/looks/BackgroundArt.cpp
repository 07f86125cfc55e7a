#include "BackgroundArt.h"

#include "looks/Palette.h"
#include "layout/EditorLayout.h"

#include <cmath>

namespace
{
namespace L = EditorLayout;

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float hairline = 1.0f; // one window pixel at 100 % zoom

juce::Rectangle<float> area (const L::Box& b) { return b.rect().toFloat(); }

void drawBackdrop (juce::Graphics& g)
{
    // The gradient keeps the layout's height; the fills reach to the clip's edges, past the layout's box
    // where the picture's last pixel is only partly inside it.
    const auto layout = area (L::background);
    const auto whole = layout.getUnion (g.getClipBounds().toFloat());
    g.setGradientFill (juce::ColourGradient (Palette::backdropTop, 0.0f, 0.0f, Palette::backdropBottom, 0.0f, layout.getBottom(), false));
    g.fillRect (whole);

    g.setColour (Palette::lilac);
    g.fillRect (area (L::topStrip).withRight (whole.getRight()));
    g.setColour (Palette::black);
    g.fillRect (whole.getX(), (float) L::topStrip.bottom(), whole.getWidth(), hairline);
}

/** A white card with a soft slate shadow and a black frame. */
void drawCard (juce::Graphics& g, const L::Box& box)
{
    const auto r = area (box);
    g.setColour (Palette::shadow);
    g.fillRect (r.translated (3.0f, 3.0f));
    g.setColour (Palette::card);
    g.fillRect (r);
    g.setColour (Palette::black);
    g.drawRect (r, hairline);
}

/** A slate tag hung on the top edge of a card; the window writes its caption. */
void drawTag (juce::Graphics& g, const L::Box& box)
{
    g.setColour (Palette::slate);
    g.fillRect (area (box));
}

//==============================================================================
void drawWaveformScreen (juce::Graphics& g)
{
    const auto r = area (L::waveform);
    g.setColour (Palette::screen);
    g.fillRect (r);

    g.setColour (Palette::slate.withAlpha (0.12f));
    for (int i = 1; i < 8; ++i)
        g.fillRect (r.getX() + r.getWidth() * (float) i / 8.0f, r.getY(), 0.5f, r.getHeight());
    for (int i = 1; i < 4; ++i)
        if (i != 2)
            g.fillRect (r.getX(), r.getY() + r.getHeight() * (float) i / 4.0f, r.getWidth(), 0.5f);
    g.setColour (Palette::slate.withAlpha (0.35f));
    g.fillRect (r.getX(), r.getCentreY() - 0.25f, r.getWidth(), 0.5f);

    g.setColour (Palette::black);
    g.drawRect (r.expanded (1.0f), hairline);
}

void drawPageTabs (juce::Graphics& g)
{
    // The frames go in one fill: where two tabs' sides meet between pixels (at zooms other than 100 and
    // 200 %), separate fills would leave a pale seam in the line.
    juce::RectangleList<float> frames;
    for (const auto& box : L::groupTabs)
    {
        const auto tab = area (box).withTrimmedRight (3.0f).withTrimmedBottom (1.0f);
        g.setColour (Palette::card);
        g.fillRect (tab);
        frames.addWithoutMerging ({tab.getX(), tab.getY(), tab.getWidth(), hairline});
        frames.addWithoutMerging ({tab.getX(), tab.getY(), hairline, tab.getHeight()});
        frames.addWithoutMerging ({tab.getRight() - hairline, tab.getY(), hairline, tab.getHeight()});
    }
    g.setColour (Palette::black);
    g.fillRectList (frames);
}

void drawListWell (juce::Graphics& g)
{
    const auto list = area (L::groupList);
    g.setColour (juce::Colours::white);
    g.fillRect (list.withHeight (302.0f));

    // The track runs where the scroll-bar thumb travels.
    const float trackX = list.getRight() - (float) L::listScrollBarThickness / 2.0f;
    g.setColour (Palette::slate.withAlpha (0.3f));
    g.fillRoundedRectangle (trackX - 1.0f, list.getY() + (float) L::scrollThumbTopInset, 2.0f,
                            list.getHeight() - (float) (L::scrollThumbTopInset + L::scrollThumbBottomInset), 1.0f);

    juce::RectangleList<float> frame; // one fill, for the same reason as the tabs' frames
    frame.addWithoutMerging ({list.getX() - 1.0f, list.getY(), hairline, 303.0f});
    frame.addWithoutMerging ({list.getRight(), list.getY() - 3.0f, hairline, 306.0f});
    frame.addWithoutMerging ({list.getX() - 1.0f, list.getY() - 1.0f, 2.0f, hairline});
    g.setColour (Palette::black);
    g.fillRectList (frame);
}

void drawBrowser (juce::Graphics& g)
{
    drawCard (g, L::browserPanel);
    drawTag (g, L::soundTag);
    drawWaveformScreen (g);
    drawListWell (g);
    drawPageTabs (g);
}

//==============================================================================
void drawPowerSymbol (juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto c = r.getCentre();
    const float radius = r.getWidth() * 0.28f;
    juce::Path p;
    p.addCentredArc (c.x, c.y + 0.5f, radius, radius, 0.0f, 0.2f * pi, 1.8f * pi, true);
    p.startNewSubPath (c.x, c.y - radius - 1.5f);
    p.lineTo (c.x, c.y - 0.5f);
    g.strokePath (p, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

/** A decaying sub-bass sine, the instrument's signature, drawn across the header. */
void drawSignatureWave (juce::Graphics& g, juce::Rectangle<float> r)
{
    juce::Path wave;
    const int steps = 600;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps;
        const float envelope = std::exp (-2.4f * t) * std::min (1.0f, t * 40.0f);
        const float y = r.getCentreY() - 0.45f * r.getHeight() * envelope * std::sin (2.0f * pi * 4.5f * t);
        const float x = r.getX() + t * r.getWidth();
        if (i == 0)
            wave.startNewSubPath (x, y);
        else
            wave.lineTo (x, y);
    }
    g.setColour (Palette::lilac);
    g.strokePath (wave, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawHeader (juce::Graphics& g)
{
    drawCard (g, L::effectsHeader);
    const auto button = area (L::effectsOnButton);
    g.setColour (Palette::lilac);
    g.fillRoundedRectangle (button.reduced (0.5f), 6.0f);
    g.setColour (Palette::black);
    drawPowerSymbol (g, button);

    const auto header = area (L::effectsHeader);
    const juce::Rectangle<float> waveArea (header.getX() + 30.0f, header.getY() + 30.0f, 250.0f, 60.0f);
    drawSignatureWave (g, waveArea);
}

//==============================================================================
void drawEnvelopeTracks (juce::Graphics& g)
{
    for (const auto& slider : L::envelopeSliders)
    {
        const auto r = area (slider);
        const float cx = r.getCentreX();
        const float top = r.getY() + (float) L::sliderThumbRadius;
        const float bottom = r.getBottom() - (float) L::sliderThumbRadius;

        g.setColour (Palette::slate.withAlpha (0.45f));
        for (int i = 0; i <= 10; ++i)
        {
            const float y = top + (bottom - top) * (float) i / 10.0f;
            const float half = i % 5 == 0 ? 9.0f : 6.5f;
            g.fillRect (cx - half, y - 0.25f, 2.0f * half, 0.5f);
        }
        g.setColour (Palette::slate);
        g.fillRoundedRectangle (cx - 2.0f, top - 2.0f, 4.0f, bottom - top + 4.0f, 2.0f);
    }
}

void drawKnobScales (juce::Graphics& g)
{
    // The framework's rotary range: from 1.2 pi to 2.8 pi, measured clockwise from twelve o'clock.
    const float start = 1.2f * pi, end = 2.8f * pi;
    for (const auto* knob : {&L::glideSlider, &L::widthSlider, &L::saturationSlider, &L::mudSlider})
    {
        const auto c = area (*knob).getCentre();
        const float radius = (float) (juce::jmin (knob->w / 2, knob->h / 2) - 4) + 3.0f;
        juce::Path arc;
        arc.addCentredArc (c.x, c.y, radius, radius, 0.0f, start, end, true);
        g.setColour (Palette::lilac);
        g.strokePath (arc, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
        g.setColour (Palette::slate);
        for (float angle : {start, end})
        {
            const auto tip = c.getPointOnCircumference (radius + 2.5f, angle);
            const auto base = c.getPointOnCircumference (radius - 1.0f, angle);
            g.drawLine ({base, tip}, 1.0f);
        }
    }
}

void drawLowerPanels (juce::Graphics& g)
{
    drawCard (g, L::distortionPanel);

    // Envelope, knobs and EQ share one card, split by thin slate rules.
    drawCard (g, {L::envelopePanel.x, L::envelopePanel.y, L::eqPanel.right() - L::envelopePanel.x, L::envelopePanel.h});
    g.setColour (Palette::slate.withAlpha (0.6f));
    for (const auto* divider : {&L::knobPanel, &L::eqPanel})
        g.fillRect ((float) divider->x, (float) divider->y + 8.0f, hairline, (float) divider->h - 16.0f);
    drawEnvelopeTracks (g);
    drawKnobScales (g);
}
void drawArt (juce::Graphics& g)
{
    drawBackdrop (g);
    drawBrowser (g);
    drawHeader (g);
    drawLowerPanels (g);
}

/** Pictures live in the image cache under keys of their own: the cache keys the images it decodes from
    memory by their address, which never reaches the top bits used here. */
juce::int64 cacheKey (juce::int64 scaleSteps) { return (juce::int64) 0x7e55'0000'0000'0000 | scaleSteps; }

/** The scale rounded to 1/65536, so the scale a graphics context reports with float noise finds the picture. */
juce::int64 scaleSteps (float scale) { return juce::roundToInt (scale * 65536.0f); }
} // namespace

juce::Rectangle<int> BackgroundArt::pictureBounds (float scale)
{
    // One pixel more than the box needs: a snapshot whose pixel size is no whole multiple of the window's
    // scales the axes a little differently, and the picture (drawn at their mean) must still reach the
    // last, partly covered pixel. What lies beyond the box is clipped away.
    auto pixels = [scale] (int units) { return (int) std::ceil ((float) units * scale) + 1; };
    return {pixels (L::background.w), pixels (L::background.h)};
}

juce::Image BackgroundArt::picture (float scale)
{
    jassert (scale > 0.0f);
    const auto steps = scaleSteps (scale);
    const auto key = cacheKey (steps);
    auto image = juce::ImageCache::getFromHashCode (key);
    if (image.isValid())
        return image;

    // Drawn with the same antialiasing as the controls over it, at the exact scale, so every edge lies
    // where the controls place theirs.
    const float exact = (float) steps / 65536.0f;
    const auto bounds = pictureBounds (exact);
    image = juce::Image (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), false, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (exact));
        drawArt (g);
    }
    juce::ImageCache::addImageToCache (image, key);
    return image;
}
