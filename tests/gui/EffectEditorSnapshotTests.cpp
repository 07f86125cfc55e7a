#include "EditorTestSupport.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
using EffectEditors = EditorFixture;

// Editor pixels: the EQ box sits at (689, 407), the distortion window at (413, 152).
constexpr int eqX = 689, eqY = 407, windowX = 413, windowY = 152;
const juce::Colour curveFill{0xff545e86};
} // namespace

TEST_F (EffectEditors, SnapshotsOfEachEQViewShowTheViewedCurve)
{
    // Only the pre EQ lifts 1 kHz by 9 dB: its curve fills the graph above the 0 dB line there.
    setHost ("Band 3 Freq", 1000.0f);
    setHost ("Band 3 Gain", 9.0f);
    auto& e = openEditor();
    const int x = eqX + juce::roundToInt (EQBox::frequencyToX (1000.0, 280.0f));
    const int aboveZeroDb = eqY + 20;

    struct Case
    {
        const char* tab;
        const char* file;
        bool lifted;
    };
    for (const auto& c : {Case{"pre-eq", "eq-pre.png", true}, Case{"post-eq", "eq-post.png", false}})
    {
        find<juce::Button> (e, c.tab).triggerClick();
        runMessageLoop (80);
        const auto picture = snapshot();
        writeSnapshot (picture, c.file);
        EXPECT_EQ (isNear (picture.getPixelAt (x, aboveZeroDb), curveFill), c.lifted) << c.file;
        EXPECT_TRUE (isNear (picture.getPixelAt (x, eqY + 80), curveFill)) << c.file; // below 0 dB: always filled
        EXPECT_TRUE (isNear (picture.getPixelAt (eqX + 100, eqY + 101), juce::Colours::black)) << c.file;
    }
}

TEST_F (EffectEditors, SnapshotsWithOneTwoAndThreeDistortionBands)
{
    auto& e = openEditor();
    struct Case
    {
        int bands;
        const char* file;
        std::vector<int> separators; // window x of the black column separators
    };
    for (const auto& c :
         {Case{1, "distortion-1-band.png", {}}, Case{2, "distortion-2-bands.png", {278}}, Case{3, "distortion-3-bands.png", {185, 370}}})
    {
        setHost ("Bands", (float) c.bands);
        setHost ("Mode Band " + juce::String (c.bands), 4.0f);
        runMessageLoop (80);
        const auto picture = snapshot();
        writeSnapshot (picture, c.file);

        for (int x : {185, 278, 370})
        {
            const bool expected = std::find (c.separators.begin(), c.separators.end(), x) != c.separators.end();
            EXPECT_EQ (isNear (picture.getPixelAt (windowX + x, windowY + 10), juce::Colours::black), expected) << c.file << " x " << x;
        }
        // Each display square is white under its grid, its centre on the black cross.
        const auto square = find (e, "slope-" + juce::String (c.bands)).getBounds() + juce::Point<int> (windowX, windowY);
        EXPECT_TRUE (isNear (picture.getPixelAt (square.getX() + 4, square.getY() + 4), juce::Colours::white)) << c.file;
        EXPECT_TRUE (isNear (picture.getPixelAt (square.getX() + square.getWidth() / 2, square.getY() + 5), juce::Colours::black))
            << c.file;
        EXPECT_TRUE (find<juce::Button> (e, "yuck-" + juce::String (c.bands)).getToggleState()) << c.file;
    }
}

// A window that keeps asking to be repainted costs a host's message thread forever: after the editor
// has settled, painting it again must not ask for another paint.
TEST_F (EffectEditors, NothingRepaintsWhileNothingChanges)
{
    auto& e = openEditor();
    juce::Component host;
    host.setSize (e.getWidth(), e.getHeight());
    host.addAndMakeVisible (e);
    host.setVisible (true);
    setHost ("Bands", 3.0f);
    setHost ("Band 2 Gain2", 2.345f);

    auto* watch = new RepaintWatch();
    host.setCachedComponentImage (watch);
    auto requestsOfOneRound = [&]
    {
        runMessageLoop (60);
        watch->requests = 0;
        (void) snapshot();
        runMessageLoop (60);
        return watch->requests;
    };

    for (int round = 0; round < 3; ++round)
        requestsOfOneRound();
    EXPECT_EQ (requestsOfOneRound(), 0);

    // A change still reaches the picture, when it happens.
    watch->requests = 0;
    setHost ("Band 1 Gain2", 4.0f);
    runMessageLoop (60);
    EXPECT_GT (watch->requests, 0);
    for (int round = 0; round < 3; ++round)
        requestsOfOneRound();
    EXPECT_EQ (requestsOfOneRound(), 0);

    host.setCachedComponentImage (nullptr);
    host.removeChildComponent (&e);
}
