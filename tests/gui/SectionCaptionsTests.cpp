// The captions of the window's artwork are drawn as text: at every zoom their strokes must stand out from
// what lies behind them by at least 4.5 : 1 (the usual rule for small text), so a thin or washed-out
// rendering of the pixel font, or a caption left in the background picture, shows up here.
#include "EditorTestSupport.h"
#include "gui/SectionCaptions.h"

using namespace editor_test;

namespace
{
double luminance (juce::Colour c)
{
    auto channel = [] (juce::uint8 v)
    {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow ((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

double contrast (juce::Colour a, juce::Colour b)
{
    const double la = luminance (a), lb = luminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

/** The contrast that three quarters of the caption's ink pixels reach or beat: the pixels inside the
    glyphs' outline, measured against the colour the artwork puts behind the caption. */
double inkContrast (const juce::Image& picture, const SectionCaptions::Caption& caption, float zoom)
{
    const auto outline = SectionCaptions::glyphOutline (caption);
    const auto box = (outline.getBounds() * zoom).getSmallestIntegerContainer();
    std::vector<double> ink;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            if (outline.contains (((float) x + 0.5f) / zoom, ((float) y + 0.5f) / zoom))
                ink.push_back (contrast (picture.getPixelAt (x, y), caption.background));
    if (ink.empty())
        return 0.0;
    std::sort (ink.begin(), ink.end());
    return ink[ink.size() / 4];
}

struct CaptionContrast : EditorFixture, ::testing::WithParamInterface<int>
{};
} // namespace

TEST (SectionCaptionColours, EveryCaptionColourStandsOutFromItsBackgroundBy4point5)
{
    for (const auto& caption : SectionCaptions::captions())
        EXPECT_GE (contrast (caption.colour, caption.background), 4.5) << caption.text;
}

TEST_P (CaptionContrast, TheDrawnCaptionsKeepTheirContrastAtThisZoom)
{
    const int percent = GetParam();
    auto& e = openEditor();
    e.setZoom (percent, false);
    test_support::runMessageLoop (60);
    const auto picture = e.createComponentSnapshot (e.getLocalBounds()).convertedToFormat (juce::Image::RGB);

    for (const auto& caption : SectionCaptions::captions())
        EXPECT_GE (inkContrast (picture, caption, (float) percent / 100.0f), 4.5) << caption.text << " at " << percent << " %";
}

INSTANTIATE_TEST_SUITE_P (Zoom, CaptionContrast, ::testing::Values (100, 150, 200));
