// The window's zoom: the steps of its menu, the size it gives the window, where the controls land, the
// zoom kept for the next window, and that a zoomed window is drawn for its size rather than stretched.
#include "EditorTestSupport.h"
#include "library/UserSettings.h"
#include "layout/EditorLayout.h"
#include "gui/EditorZoom.h"

using namespace editor_test;

namespace
{
namespace L = EditorLayout;

/** Leaves the kept settings as it found them, whatever a test writes. */
struct KeptZoom
{
    KeptZoom() { UserSettings::file().deleteFile(); }
    ~KeptZoom() { UserSettings::file().deleteFile(); }
};

struct WindowZoom : EditorFixture
{
    KeptZoom kept;
};

/** The action of the menu item with this text. */
std::function<void()> itemAction (const juce::PopupMenu& menu, const juce::String& text, bool* ticked = nullptr)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
        {
            if (ticked != nullptr)
                *ticked = it.getItem().isTicked;
            return it.getItem().action;
        }
    return {};
}

int sameSize (float windowPixels, int percent) { return juce::roundToInt (windowPixels * (float) percent / 100.0f); }

/** How far two pictures of one size differ: the mean absolute difference per channel. */
double meanDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> skipped)
{
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            if (skipped.contains (x, y))
                continue;
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
            count += 3;
        }
    return sum / count;
}
} // namespace

TEST_F (WindowZoom, EachStepOfTheMenuSizesTheWindowAndPlacesTheControlsByTheSameFactor)
{
    auto& e = openEditor();
    e.setVisible (true); // hit tests find only what is showing
    EXPECT_EQ (e.getZoom(), 100) << "nothing kept: the window opens as designed";
    EXPECT_EQ (e.getWidth(), L::windowWidth);
    EXPECT_EQ (e.getHeight(), L::windowHeight);

    for (int percent : EditorZoom::percentages)
    {
        SCOPED_TRACE (percent);
        bool ticked = true;
        auto choose = itemAction (e.zoomMenu(), EditorZoom::name (percent), &ticked);
        ASSERT_TRUE (choose != nullptr);
        EXPECT_EQ (ticked, percent == e.getZoom());
        choose();
        EXPECT_EQ (e.getZoom(), percent);
        EXPECT_EQ (e.getWidth(), sameSize ((float) L::windowWidth, percent));
        EXPECT_EQ (e.getHeight(), sameSize ((float) L::windowHeight, percent));

        // A control sits where the layout puts it, times the zoom, and a click there reaches it.
        auto& button = find<juce::Component> (e, "effects-on");
        const auto placed = e.getLocalArea (&button, button.getLocalBounds().toFloat());
        const auto expected = L::effectsOnButton.rect().toFloat() * ((float) percent / 100.0f);
        EXPECT_NEAR (placed.getX(), expected.getX(), 0.01f);
        EXPECT_NEAR (placed.getWidth(), expected.getWidth(), 0.01f);
        EXPECT_EQ (e.getComponentAt (placed.getCentre().roundToInt()), &button);
        EXPECT_EQ (find<juce::TextButton> (e, "zoom").getButtonText(), "zoom: " + EditorZoom::name (percent));
    }
}

TEST_F (WindowZoom, AChosenZoomIsKeptForTheNextWindowButNotAZoomSetWithoutRemembering)
{
    {
        auto& e = openEditor();
        itemAction (e.zoomMenu(), "150 %")();
    }
    EXPECT_EQ (openEditor().getZoom(), 150);
    EXPECT_EQ (editor->getWidth(), sameSize ((float) L::windowWidth, 150));

    editor->setZoom (200, false); // as the render tool does for a snapshot
    EXPECT_EQ (openEditor().getZoom(), 150);
}

TEST_F (WindowZoom, AKeptZoomThatIsNoStepOpensAt100Percent)
{
    for (const char* text : {"333", "abc", "", "-125", "125.5", "99"})
    {
        SCOPED_TRACE (text);
        auto settings = UserSettings::open();
        settings->setValue (EditorZoom::settingKey, juce::String (text));
        ASSERT_TRUE (settings->save());
        EXPECT_EQ (EditorZoom::remembered(), 100);
    }
    EXPECT_TRUE (EditorZoom::remember (175));
    EXPECT_EQ (EditorZoom::remembered(), 175);
}

TEST_F (WindowZoom, AZoomedWindowIsDrawnForItsSizeNotStretched)
{
    // At 200 % the window must look like the 100 % window drawn on a display of twice the pixel density
    // (every edge and glyph rendered for the larger size), not like the 100 % picture blown up.
    auto& e = openEditor();
    test_support::runMessageLoop (120);
    const auto native = e.createComponentSnapshot (e.getLocalBounds(), true, 2.0f).convertedToFormat (juce::Image::RGB);
    const auto small = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::RGB);
    const auto stretched = small.rescaled (small.getWidth() * 2, small.getHeight() * 2, juce::Graphics::mediumResamplingQuality);

    e.setZoom (200, false);
    test_support::runMessageLoop (120);
    const auto zoomed = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::RGB);
    writeSnapshot (zoomed, "zoom-200-native-check.png");
    ASSERT_EQ (zoomed.getBounds(), native.getBounds());

    // The zoom button says its own zoom, and the library row names a temporary folder: the bottom row
    // that holds both is left out.
    const auto skip = (L::zoomButton.rect() * 2).expanded (2).getUnion ((L::libraryPath.rect() * 2).expanded (2));
    const double toNative = meanDifference (zoomed, native, skip);
    const double toStretched = meanDifference (zoomed, stretched, skip);
    EXPECT_LT (toNative, 0.5) << "differs from the window drawn at twice the density";
    EXPECT_GT (toStretched, 4.0 * toNative) << "looks like the small picture blown up";
}

TEST_F (WindowZoom, TheZoomMultipliesTheScaleTheHostAsksFor)
{
    auto& e = openEditor();
    e.setScaleFactor (1.5f); // a host on a high-density display
    e.setZoom (200, false);
    const auto onScreen = e.localAreaToGlobal (e.getLocalBounds());
    EXPECT_EQ (onScreen.getWidth(), juce::roundToInt (L::windowWidth * 3.0f));
    EXPECT_EQ (onScreen.getHeight(), juce::roundToInt (L::windowHeight * 3.0f));

    auto& button = find<juce::Component> (e, "effects-on");
    EXPECT_EQ (button.localAreaToGlobal (button.getLocalBounds()).getWidth(), L::effectsOnButton.w * 3);
}
