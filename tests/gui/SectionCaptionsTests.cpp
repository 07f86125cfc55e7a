// The captions of the window's artwork are drawn as text: at every zoom their strokes must stand out from
// what lies behind them by at least 4.5 : 1 (the usual rule for small text), so a thin or washed-out
// rendering of the pixel font, or a caption left in the background picture, shows up here.
#include "EditorTestSupport.h"
#include "gui/SectionCaptions.h"
#include "support/Contrast.h"

using namespace editor_test;
using test_support::contrast;

namespace
{
double inkContrast (const juce::Image& picture, const SectionCaptions::Caption& caption, float zoom)
{
    return test_support::inkContrast (picture, SectionCaptions::glyphOutline (caption), zoom, caption.background);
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
