// The window's background is drawn for the pixel size it is shown at and copied to the window pixel for
// pixel: it covers the window to the last pixel at every zoom and display scale, it is not resampled at
// paint time, and windows of one size share one picture.
#include "gui/EditorTestSupport.h"
#include "gui/BackgroundView.h"
#include "gui/EditorZoom.h"
#include "layout/EditorLayout.h"
#include "looks/BackgroundArt.h"

using namespace editor_test;

namespace
{
namespace L = EditorLayout;

using BackgroundArtWindow = EditorFixture;

const float displayScales[] = {1.0f, 1.5f, 2.0f};

/** Where only the background draws: the signature wave in the effects header. */
const juce::Rectangle<int> artOnly{442, 75, 250, 60};

juce::Image snapshotAt (Editor& e, float displayScale)
{
    return e.createComponentSnapshot (e.getLocalBounds(), true, displayScale).convertedToFormat (juce::Image::ARGB);
}
} // namespace

TEST_F (BackgroundArtWindow, CoversEveryPixelOfTheWindowAtEveryZoomAndDisplayScale)
{
    // Nothing is painted under the background: a pixel it leaves bare, or covers only in part (the last
    // column and row at zooms where the window's size is a fraction of a pixel larger than a whole
    // number), stays transparent in the snapshot.
    auto& e = openEditor();
    for (int percent : EditorZoom::percentages)
        for (float displayScale : displayScales)
        {
            SCOPED_TRACE (juce::String (percent) + " % zoom, display scale " + juce::String (displayScale));
            e.setZoom (percent, false);
            const auto picture = snapshotAt (e, displayScale);
            int bare = 0;
            juce::Point<int> first;
            for (int y = 0; y < picture.getHeight(); ++y)
                for (int x = 0; x < picture.getWidth(); ++x)
                    if (picture.getPixelAt (x, y).getAlpha() != 255 && bare++ == 0)
                        first = {x, y};
            EXPECT_EQ (bare, 0) << "first at " << first.toString() << " of " << picture.getBounds().toString();
        }
}

TEST_F (BackgroundArtWindow, ShowsThePictureDrawnForItsPixelSizeUnresampled)
{
    auto& e = openEditor();
    auto& view = find<BackgroundView> (e, "background");
    for (int percent : {100, 125, 150, 200})
        for (float displayScale : {1.0f, 2.0f})
        {
            SCOPED_TRACE (juce::String (percent) + " % zoom, display scale " + juce::String (displayScale));
            e.setZoom (percent, false);
            const auto window = snapshotAt (e, displayScale);
            const float scale = displayScale * (float) percent / 100.0f;
            const auto& shown = view.shownPicture();
            ASSERT_EQ (shown.getBounds(), BackgroundArt::pictureBounds (scale));

            // The picture's pixel size covers the background's box at this scale, and no more than a pixel
            // to spare.
            EXPECT_GE ((float) shown.getWidth(), (float) L::background.w * scale);
            EXPECT_LE ((float) shown.getWidth(), (float) L::background.w * scale + 2.0f);

            int differing = 0;
            const auto area = (artOnly.toFloat() * scale).getSmallestIntegerContainer();
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    differing += window.getPixelAt (x, y).getARGB() != shown.getPixelAt (x, y).withAlpha ((juce::uint8) 255).getARGB();
            EXPECT_EQ (differing, 0) << "the window's pixels are not the picture's own";
        }
}

TEST_F (BackgroundArtWindow, WindowsOfOneSizeShareOnePicture)
{
    auto& first = openEditor();
    first.setZoom (150, false);
    snapshotAt (first, 1.0f);
    const auto& firstShows = find<BackgroundView> (first, "background").shownPicture();
    ASSERT_TRUE (firstShows.isValid());

    Tessivo_DorvexAudioProcessor other;
    std::unique_ptr<Editor> second (dynamic_cast<Editor*> (other.createEditor()));
    second->setZoom (150, false);
    snapshotAt (*second, 1.0f);
    const auto& secondShows = find<BackgroundView> (*second, "background").shownPicture();
    EXPECT_EQ (secondShows.getPixelData(), firstShows.getPixelData()) << "the second window drew a picture of its own";

    second->setZoom (200, false);
    snapshotAt (*second, 1.0f);
    EXPECT_NE (secondShows.getPixelData(), firstShows.getPixelData());
    EXPECT_EQ (secondShows.getBounds(), BackgroundArt::pictureBounds (2.0f));
}
