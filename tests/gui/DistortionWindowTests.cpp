/*
 * Tests the multiband distortion window on its own, built over a fresh processor's parameters
 * rather than inside the editor. The Window helper sets the band count through the processor, sets
 * six Multiplier and Amount parameters to zero, sizes the window and takes a snapshot. The tests
 * check the bounds and visibility of components for one to three bands and count the grid lines in
 * the snapshot. They also compare TransferCurve's drawn path and shaping with
 * MultibandDistortion's audio output.
 */
#include "EditorTestSupport.h"
#include "effects/MultibandDistortion.h"
#include "gui/MultibandDistortionWindow.h"
#include "gui/TransferCurve.h"
#include "looks/EditorLooks.h"

using namespace editor_test;

namespace
{
/** A distortion window of the editor's size on a processor's parameters, with its band count set by the
    host and painted. */
struct Window
{
    // The band count is set through the processor after the window has been built, because members
    // are built before the constructor body runs. The layout therefore has to follow a host
    // change, and the snapshot is taken only after the sizing.
    explicit Window (int bands)
    {
        test_support::setParameter (processor, "Bands", (float) bands);
        // Dry and undriven, each curve is the diagonal, clear of the grid along the squares' top rows.
        for (const char* id : {"Multiplier", "Multiplier2", "Multiplier3", "Amount", "Amount2", "Amount3"})
            test_support::setParameter (processor, id, 0.0f);
        window.setSize (556, 229);
        picture = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    }

    // The type defaults to Component, so checks of bounds and visibility need no type argument.
    template <typename T = juce::Component>
    T& get (const juce::String& id)
    {
        return find<T> (window, id);
    }

    // Members are built in declaration order and destroyed in reverse. Declaring this first makes
    // the GUI live before the processor and window are built and until after they are gone.
    juce::ScopedJuceInitialiser_GUI gui;
    Tessivo_DorvexAudioProcessor processor;
    // Built from the processor's parameters, so it must come after the processor; the window uses
    // parameters.distortion and looks, so it comes after both.
    ParameterReferences parameters{processor.parameters};
    EditorLooks looks;
    MultibandDistortionWindow window{parameters.distortion, looks};
    juce::Image picture;
};

juce::Rectangle<int> rect (int x, int y, int w, int h) { return {x, y, w, h}; }
} // namespace

TEST (DistortionWindow, LaysOutOneTwoOrThreeColumns)
{
    struct Case
    {
        int bands;
        const char* id;
        juce::Rectangle<int> bounds;
    };
    // Expected bounds are in window coordinates. With two bands the third column's drive and mix
    // sit beyond the window's width of 556 instead of being removed from the layout.
    const Case cases[] = {
        {1, "drive-1", rect (447, 62, 39, 39)},
        {1, "mix-1", rect (447, 157, 39, 39)},
        {1, "retro-1", rect (90, 98, 32, 17)},
        {1, "hard-1", rect (59, 114, 32, 17)},
        {1, "style-label-1", rect (58, 76, 64, 20)},
        {1, "mix-label-1", rect (435, 139, 64, 20)},
        {1, "slope-1", rect (181, 17, 195, 195)},
        {1, "distortion-caption", rect (0, 0, 55, 20)},
        {1, "bands-3", rect (543, 0, 14, 16)},
        {2, "drive-2", rect (398, 39, 39, 39)},
        {2, "mix-1", rect (206, 39, 39, 39)},
        {2, "yuck-2", rect (327, 57, 32, 17)},
        {2, "drive-label-2", rect (386, 21, 64, 20)},
        {2, "slope-1", rect (71, 85, 139, 139)},
        {2, "slope-2", rect (349, 85, 139, 139)},
        {2, "highs", rect (278, 0, 55, 20)},
        {2, "low-crossover", rect (260, 216, 37, 16)},
        {2, "low-crossover-text", rect (258, 215, 43, 16)},
        {2, "drive-3", rect (676, 39, 39, 39)}, // off the window
        {2, "mix-3", rect (762, 39, 39, 39)},   // off the window
        {3, "drive-2", rect (275, 39, 39, 39)},
        {3, "drive-3", rect (460, 39, 39, 39)},
        {3, "mix-1", rect (141, 43, 35, 39)}, // narrow
        {3, "mix-2", rect (326, 39, 39, 39)},
        {3, "tube-2", rect (196, 41, 32, 17)},
        {3, "yuck-3", rect (412, 57, 32, 17)},
        {3, "style-label-3", rect (378, 21, 64, 20)},
        {3, "mix-label-2", rect (314, 21, 64, 20)},
        {3, "slope-1", rect (23, 85, 139, 139)},
        {3, "slope-3", rect (393, 85, 139, 139)},
        {3, "mids", rect (185, 0, 55, 20)},
        {3, "highs", rect (370, 0, 55, 20)},
        {3, "low-crossover", rect (167, 216, 37, 16)},
        {3, "high-crossover", rect (352, 216, 37, 16)},
        {3, "high-crossover-text", rect (350, 215, 43, 16)},
    };
    // One window is built per band count, and only the cases for that count are checked against
    // it.
    for (int bands = 1; bands <= 3; ++bands)
    {
        Window w (bands);
        for (const auto& c : cases)
        {
            if (c.bands == bands)
            {
                EXPECT_EQ (w.get (c.id).getBounds(), c.bounds) << bands << " bands: " << c.id;
            }
        }
    }
}

TEST (DistortionWindow, ShowsTheColumnsCaptionsAndCrossoversOfTheBandCount)
{
    struct Case
    {
        int bands;
        bool band2, band3, distortion, lows, mids, lowCrossover, highCrossover;
    };
    // Lows and highs share one flag because both appear from two bands upwards; a single band
    // shows the distortion caption instead.
    for (const auto& c : {Case{1, false, false, true, false, false, false, false}, Case{2, true, false, false, true, false, true, false},
                          Case{3, true, true, false, true, true, true, true}})
    {
        Window w (c.bands);
        auto shown = [&w] (const char* id) { return w.get (id).isVisible(); };
        EXPECT_TRUE (shown ("drive-1") && shown ("yuck-1") && shown ("slope-1"));
        EXPECT_EQ (shown ("mix-2"), c.band2) << c.bands;
        EXPECT_EQ (shown ("tube-2"), c.band2) << c.bands;
        EXPECT_EQ (shown ("slope-3"), c.band3) << c.bands;
        EXPECT_EQ (shown ("drive-label-3"), c.band3) << c.bands;
        EXPECT_EQ (shown ("distortion-caption"), c.distortion) << c.bands;
        EXPECT_EQ (shown ("lows"), c.lows) << c.bands;
        EXPECT_EQ (shown ("highs"), c.lows) << c.bands;
        EXPECT_EQ (shown ("mids"), c.mids) << c.bands;
        EXPECT_EQ (shown ("low-crossover"), c.lowCrossover) << c.bands;
        EXPECT_EQ (shown ("low-crossover-text"), c.lowCrossover) << c.bands;
        EXPECT_EQ (shown ("high-crossover"), c.highCrossover) << c.bands;
        // The bands button that matches the count is toggled on.
        EXPECT_TRUE (w.get<juce::Button> ("bands-" + juce::String (c.bands)).getToggleState()) << c.bands;
    }
}

// Along a row just under a square's top edge (clear of the curves, which reach the top only at the
// right), the grid shows D - 1 vertical lines inside the square, the middle one black.
TEST (DistortionWindow, DrawsTwentyTwoGridDivisionsInTheLargeSquareAndSixteenInTheSmallOnes)
{
    // D is 22 divisions for the single band's 195-pixel square and 16 for the 139-pixel squares of
    // two or three bands.
    for (const auto& [bands, divisions] : {std::pair{1, 22}, std::pair{2, 16}, std::pair{3, 16}})
    {
        Window w (bands);
        const auto square = w.get ("slope-1").getBounds();
        // Two pixels under the top edge, clear of the square's border.
        const int y = square.getY() + 2;
        int lines = 0, blackLines = 0;
        bool inLine = false;
        // The scan stops 8 pixels short of the right edge, where the curve reaches the top and
        // would be counted as a line.
        for (int x = square.getX() + 1; x <= square.getRight() - 8; ++x)
        {
            const auto pixel = w.picture.getPixelAt (x, y);
            const bool black = isNear (pixel, juce::Colours::black, 20);
            const bool line = black || isNear (pixel, juce::Colours::lightgrey, 20);
            // Only the first pixel of each run of line pixels is counted, so a line more than one
            // pixel wide counts once.
            if (line && ! inLine)
            {
                ++lines;
                blackLines += black ? 1 : 0;
            }
            inLine = line;
        }
        EXPECT_EQ (lines, divisions - 1) << bands << " bands";
        EXPECT_EQ (blackLines, 1) << bands << " bands";
    }
}

TEST (DistortionWindow, TheCurveRunsFromA2PixelStartOnTheLeftEdgeToOnePixelShortOfTheRightEdgeInsideTheSquare)
{
    for (int mode = 1; mode <= 4; ++mode)
    {
        TransferCurve curve;
        curve.mode = mode;
        curve.drive = 100.0f;
        // The origin and size are those of the first square with three bands, (23, 85) and 139
        // wide.
        const float x0 = 23.0f, y0 = 85.0f;
        const int s = 139;
        const auto path = curve.path (x0, y0, s);

        juce::Path::Iterator it (path);
        std::vector<juce::Point<float>> points;
        while (it.next())
            points.push_back ({it.x1, it.y1});
        // The path has one point on the left edge, then one per column from x0 + 2 to x0 + s − 1.
        // That is 1 + 137 = 138 points for s = 139.
        ASSERT_EQ (points.size(), (size_t) s - 1) << mode;
        // The first point has the second point's height, so the curve starts with a flat 2-pixel
        // run.
        EXPECT_EQ (points[0], juce::Point<float> (x0, points[1].y)) << mode;
        EXPECT_EQ (points[1].x, x0 + 2.0f);
        EXPECT_EQ (points.back().x, x0 + (float) s - 1.0f);
        for (const auto& p : points)
        {
            // Every point stays one pixel inside the square's top and bottom edges.
            EXPECT_GE (p.y, y0 + 1.0f) << mode;
            EXPECT_LE (p.y, y0 + (float) s - 1.0f) << mode;
        }
        // Full drive pushes tanh and the clips onto the limits (the asymmetric clip only at the top);
        // the fold's peaks fall between the drawn columns.
        const auto bounds = path.getBounds();
        if (mode != 4)
        {
            EXPECT_EQ (bounds.getY(), y0 + 1.0f) << mode;
        }
        if (mode == 1 || mode == 3)
        {
            EXPECT_EQ (bounds.getBottom(), y0 + (float) s - 1.0f) << mode;
        }
    }
}

// The window draws each band's curve from its own formulas; the audio path shapes with the
// distortion unit. Over the inputs a square shows they must agree, the fold with its six drawn
// reflection passes included (at full drive the driven input reaches almost 12).
TEST (DistortionWindow, DrawnCurvesAndTheFoldMatchTheAudioPathOverTheWholeSquare)
{
    // 195 is the size of the single band's square.
    constexpr int s = 195;
    juce::AudioBuffer<float> samples (1, s - 2);
    for (int mode = 1; mode <= 4; ++mode)
        for (float drive : {0.0f, 37.0f, 100.0f})
            for (float slope : {0.0f, 0.6f, -0.8f})
                for (float mix : {100.0f, 35.0f})
                {
                    MultibandDistortion unit;
                    // The block size given to prepare is s, more than the s − 2 samples processed.
                    unit.prepare ({48000.0, (juce::uint32) s, 1});
                    unit.setBand (0, drive, slope, mix);
                    unit.setLayout (1, {mode, 1, 1});
                    // The unit is settled at its targets so that no parameter ramp shapes the
                    // compared samples.
                    unit.settleAtTargets();

                    TransferCurve curve{mode, drive, slope, mix};
                    // The inputs t = (x + 1) · 2 / s − 1 run from about −0.990 at x = 0 to about
                    // 0.979 at x = 192.
                    for (int x = 0; x < s - 2; ++x)
                        samples.setSample (0, x, (float) (x + 1) * (2.0f / s) - 1.0f);
                    // The input is copied before processing, because process overwrites samples in
                    // place.
                    juce::AudioBuffer<float> input (samples);
                    unit.process (juce::dsp::AudioBlock<float> (samples));

                    for (int x = 0; x < s - 2; ++x)
                        ASSERT_NEAR (samples.getSample (0, x), curve.output (input.getSample (0, x)), 2.0e-5)
                            << "mode " << mode << ", drive " << drive << ", slope " << slope << ", mix " << mix << ", t "
                            << input.getSample (0, x);
                }
}

TEST (DistortionWindow, FoldsTheDrivenInputBackLikeTheAudioFold)
{
    TransferCurve fold;
    fold.mode = 4;
    struct Case
    {
        float drive, t, expected;
    };
    // Gain 1 + 11 d / 100: drive 100 gives 12.
    for (const auto& c : {Case{0.0f, 0.5f, 0.5f}, Case{100.0f, 2.5f / 12.0f, -0.5f}, Case{100.0f, 4.5f / 12.0f, 0.5f},
                          Case{100.0f, 11.5f / 12.0f, -0.5f}, Case{100.0f, -7.25f / 12.0f, 0.75f}})
    {
        fold.drive = c.drive;
        // t × 12 is the driven input at drive 100. 2.5 folds back to −0.5, 4.5 to 0.5, 11.5 to
        // −0.5 and −7.25 to 0.75, while drive 0 (gain 1) leaves 0.5 as it is.
        EXPECT_NEAR (fold.shaped (c.t), c.expected, 1.0e-5) << c.t * 12.0f;
    }
}

TEST (DistortionWindow, DriveAndMixCaptionsShowTheRoundedValueOnlyWhileDragged)
{
    Window w (2);
    auto& knob = w.get<juce::Slider> ("mix-2");
    auto& caption = w.get<juce::Label> ("mix-label-2");
    // The centre of the 39-pixel knob.
    const juce::Point<float> centre (19.0f, 19.0f);
    // The caption shows the value only between mouseDown and mouseUp: 42.4 is shown rounded as "42
    // %". After release, and for a value set without a drag, it reads "mix:".
    knob.mouseDown (mouseEvent (knob, centre, centre));
    knob.setValue (42.4, juce::sendNotificationSync);
    EXPECT_EQ (caption.getText(), "42 %");
    knob.mouseUp (mouseEvent (knob, centre, centre));
    EXPECT_EQ (caption.getText(), "mix:");
    knob.setValue (80.0, juce::sendNotificationSync);
    EXPECT_EQ (caption.getText(), "mix:");
}
