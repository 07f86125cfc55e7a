/*
 * Draws six filter-shape icons as black strokes on a 209 x 80 transparent sheet. Each path
 * function places its shape in fixed sheet coordinates. Bell, high-pass and low-shelf sit on the
 * top row, power, low-pass and high-shelf on the bottom row, in columns near x 2-39, 89-120 and
 * 173-207. All six share one stroke width with curved joints and rounded ends.
 */
#include "IconSheet.h"

#include "looks/Palette.h"

namespace
{
// The stroke reaches 2.25 past each coordinate, which is why the end points sit at least that far
// inside the sheet, such as x 2.5 and y 76.5.
constexpr float strokeWidth = 4.5f;

void stroke (juce::Graphics& g, const juce::Path& path)
{
    g.strokePath (path, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Path bell()
{
    juce::Path p;
    p.startNewSubPath (2.5f, 24.0f);
    // Two cubics meet at the peak (20.5, 3.5), mirror images of each other about x = 20.5.
    p.cubicTo (12.0f, 24.0f, 14.0f, 3.5f, 20.5f, 3.5f);
    p.cubicTo (27.0f, 3.5f, 29.0f, 24.0f, 38.5f, 24.0f);
    return p;
}

juce::Path highPass()
{
    juce::Path p;
    p.startNewSubPath (91.5f, 22.5f);
    p.cubicTo (95.0f, 12.0f, 97.5f, 5.5f, 104.5f, 5.5f);
    p.lineTo (119.5f, 5.5f);
    return p;
}

juce::Path lowShelf()
{
    // A boost and a cut of the lows joining one level line that runs to the sheet's right edge.
    juce::Path p;
    p.startNewSubPath (174.5f, 2.5f);
    p.lineTo (179.5f, 2.5f);
    p.cubicTo (186.0f, 2.5f, 187.0f, 13.0f, 193.5f, 13.0f);
    p.lineTo (206.5f, 13.0f);
    p.startNewSubPath (174.5f, 23.5f);
    p.lineTo (179.5f, 23.5f);
    p.cubicTo (186.0f, 23.5f, 187.0f, 13.0f, 193.5f, 13.0f);
    return p;
}

juce::Path power()
{
    juce::Path p;
    const float cx = 20.5f, cy = 65.5f, r = 11.5f;
    // The arc's angles run clockwise from twelve o'clock, so 0.22π to 1.78π leaves a gap at the
    // top; the stem from y 50.5 to 63 is drawn through that gap.
    p.addCentredArc (cx, cy, r, r, 0.0f, 0.22f * juce::MathConstants<float>::pi, 1.78f * juce::MathConstants<float>::pi, true);
    p.startNewSubPath (cx, 50.5f);
    p.lineTo (cx, 63.0f);
    return p;
}

juce::Path lowPass()
{
    juce::Path p;
    p.startNewSubPath (89.5f, 58.5f);
    p.lineTo (104.5f, 58.5f);
    p.cubicTo (111.5f, 58.5f, 114.0f, 65.0f, 117.5f, 75.5f);
    return p;
}

juce::Path highShelf()
{
    juce::Path p;
    p.startNewSubPath (173.5f, 66.0f);
    p.lineTo (185.5f, 66.0f);
    p.cubicTo (192.0f, 66.0f, 193.0f, 55.5f, 199.5f, 55.5f);
    p.lineTo (204.5f, 55.5f);
    // The second sub-path starts where the first one's flat part ends, so the two branches fork at
    // (185.5, 66), one rising to 55.5 and one falling to 76.5.
    p.startNewSubPath (185.5f, 66.0f);
    p.cubicTo (192.0f, 66.0f, 193.0f, 76.5f, 199.5f, 76.5f);
    p.lineTo (204.5f, 76.5f);
    return p;
}
} // namespace

juce::Image drawIconSheet()
{
    juce::Image sheet (juce::Image::ARGB, 209, 80, true);
    juce::Graphics g (sheet);
    g.setColour (Palette::black);
    // All icons share one colour and stroke, so the drawing order does not matter.
    for (const auto& icon : {bell(), highPass(), lowShelf(), power(), lowPass(), highShelf()})
        stroke (g, icon);
    return sheet;
}
