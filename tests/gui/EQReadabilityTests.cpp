// The EQ graph can be read: a frequency and gain scale whose labels keep their contrast over whatever
// runs behind them, a lit tab for the EQ on show, and the output's spectrum behind the curve, which
// runs only while it is on and on screen.
#include "EditorTestSupport.h"
#include "analysis/SpectrumAnalyser.h"
#include "gui/EQGrid.h"
#include "gui/SpectrumSetting.h"
#include "layout/EditorLayout.h"
#include "looks/Palette.h"
#include "looks/ViewTabLook.h"
#include "support/Contrast.h"

using namespace editor_test;
using test_support::contrast;
using test_support::runMessageLoop;

namespace
{
namespace L = EditorLayout;
constexpr double rate = 48000.0; // the fixture's processor
constexpr double binHz = rate / SpectrumAnalyser::fftSize;

struct ReadableEQ : EditorFixture
{
    ReadableEQ()
    {
        SpectrumSetting::keep (true);
        openEditor();
    }

    ~ReadableEQ() override { SpectrumSetting::keep (true); }

    EQBox& box() { return find<EQBox> (*editor, "eq-box"); }
    SpectrumView& spectrum() { return box().getSpectrum(); }
    OutputTap& tap() { return processor().outputTap(); }

    juce::Image picture (int percent)
    {
        zoom (percent);
        return pictureNow();
    }

    void zoom (int percent)
    {
        editor->setZoom (percent, false);
        runMessageLoop (60);
    }

    /** The window as it is, before its timer runs again (off screen, the spectrum's timer clears it). */
    juce::Image pictureNow() { return editor->createComponentSnapshot (editor->getLocalBounds()).convertedToFormat (juce::Image::RGB); }

    /** The window's timer ticks with the graph on screen while the audio thread copies out these samples. */
    void play (const std::function<float (int)>& signal, int ticks)
    {
        juce::AudioBuffer<float> block (2, 1600); // one tick's worth at 48 kHz
        int t = 0;
        for (int tick = 0; tick < ticks; ++tick)
        {
            spectrum().refresh (true);
            for (int i = 0; i < block.getNumSamples(); ++i, ++t)
                for (int channel = 0; channel < 2; ++channel)
                    block.setSample (channel, i, signal (t));
            tap().push (block, block.getNumSamples());
        }
        spectrum().refresh (true);
    }

    static std::function<float (int)> sine (double hz, float amplitude)
    {
        return [=] (int t) { return amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * t / rate); };
    }

    /** The highest point of the spectrum's edge, in graph pixels. */
    juce::Point<float> spectrumPeak()
    {
        juce::Point<float> peak (0.0f, 1.0e9f);
        for (juce::Path::Iterator it (spectrum().getEdge()); it.next();)
            if (it.y1 < peak.y)
                peak = {it.x1, it.y1};
        return peak;
    }

    /** A window pixel of the box at box coordinates (100 % zoom). */
    static juce::Point<int> inWindow (float x, float y) { return {L::eqBox.x + (int) std::floor (x), L::eqBox.y + (int) std::floor (y)}; }
};

/** The median colour of the picture just around a text's glyphs (outside them, within a pixel): what
    the text is read against, whatever lies under the label. */
juce::Colour surroundOf (const juce::Image& picture, const juce::Path& glyphs, float zoom)
{
    const auto box = (glyphs.getBounds().expanded (2.0f) * zoom).getSmallestIntegerContainer();
    std::vector<juce::Colour> ring;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
        {
            const juce::Point<float> p (((float) x + 0.5f) / zoom, ((float) y + 0.5f) / zoom);
            if (glyphs.contains (p))
                continue;
            const float reach = 1.0f;
            if (glyphs.contains (p.translated (reach, 0)) || glyphs.contains (p.translated (-reach, 0)) ||
                glyphs.contains (p.translated (0, reach)) || glyphs.contains (p.translated (0, -reach)))
                ring.push_back (picture.getPixelAt (x, y));
        }
    std::sort (ring.begin(), ring.end(),
               [] (juce::Colour a, juce::Colour b) { return test_support::luminance (a) < test_support::luminance (b); });
    return ring.empty() ? juce::Colour() : ring[ring.size() / 2];
}
} // namespace

TEST_F (ReadableEQ, TheScaleNamesFiftyHertzToTenKilohertzAndPlusMinusSixDecibelsWhereTheirLinesAre)
{
    const auto& labels = box().getGrid().getLabels();
    const char* frequencyTexts[] = {"50 Hz", "100", "200", "500", "1 kHz", "2k", "5k", "10 kHz"};
    const char* gainTexts[] = {"+6 dB", "+3 dB", "0 dB", "-3 dB", "-6 dB"};
    ASSERT_EQ (labels.size(), std::size (frequencyTexts) + std::size (gainTexts));

    const auto shot = picture (100);
    const float graphHeight = (float) EQBox::graphHeight;
    for (size_t i = 0; i < EQGrid::frequencies.size(); ++i)
    {
        const float x = EQBox::frequencyToX (EQGrid::frequencies[i], 280.0f);
        const auto glyphs = labels[i].glyphs.getBounds();
        SCOPED_TRACE (frequencyTexts[i]);
        EXPECT_EQ (labels[i].text, frequencyTexts[i]);
        EXPECT_NEAR (glyphs.getCentreX(), x, 1.0f);
        EXPECT_LE (glyphs.getBottom(), graphHeight);
        EXPECT_GT (glyphs.getY(), graphHeight - 12.0f);
        // Its line: darker than the card a few pixels beside it, above the flat curve.
        const auto onLine = shot.getPixelAt (inWindow (x, 20.0f).x, inWindow (x, 20.0f).y);
        const auto beside = shot.getPixelAt (inWindow (x + 5.0f, 20.0f).x, inWindow (x, 20.0f).y);
        EXPECT_LT (test_support::luminance (onLine), test_support::luminance (beside));
    }
    for (size_t i = 0; i < EQGrid::gains.size(); ++i)
    {
        const auto& label = labels[EQGrid::frequencies.size() + i];
        const float y = EQBox::gainToY (EQGrid::gains[i]);
        const auto glyphs = label.glyphs.getBounds();
        SCOPED_TRACE (gainTexts[i]);
        EXPECT_EQ (label.text, gainTexts[i]);
        EXPECT_LE (glyphs.getBottom(), y); // just above its line
        EXPECT_GT (glyphs.getBottom(), y - 4.0f);
        EXPECT_LE (glyphs.getRight(), 278.0f);
    }
    for (size_t a = 0; a < labels.size(); ++a)
    {
        EXPECT_TRUE (juce::Rectangle<float> (280.0f, graphHeight).contains (labels[a].plate)) << labels[a].text;
        for (size_t b = a + 1; b < labels.size(); ++b)
            EXPECT_FALSE (labels[a].plate.intersects (labels[b].plate)) << labels[a].text << " and " << labels[b].text;
    }
}

struct LabelContrast : ReadableEQ, ::testing::WithParamInterface<int>
{};

// The curve crosses labels (a lift at 1 kHz, a low-pass at 8 kHz through the gain labels) and a loud
// spectrum runs under them: every label still stands out from what is around it by 4.5 : 1.
TEST_P (LabelContrast, EveryScaleLabelStandsOutFromWhatIsAroundItAtThisZoom)
{
    const int percent = GetParam();
    setHost ("EQ View", 2.0f);
    setHost ("Band 3 Freq2", 1000.0f);
    setHost ("Band 3 Gain2", 9.0f);
    setHost ("Band 4 Mode2", 3.0f);
    setHost ("Band 4 Freq2", 8000.0f);
    runMessageLoop (60);
    zoom (percent);
    juce::Random noise (7);
    const auto sub = sine (55.0, 0.6f), overtone = sine (165.0, 0.2f);
    play ([&] (int t) { return sub (t) + overtone (t) + 0.05f * (noise.nextFloat() - 0.5f); }, 12);

    const auto shot = pictureNow();
    writeSnapshot (shot, "eq-readable-" + juce::String (percent) + ".png");
    const float zoom = (float) percent / 100.0f;
    const auto toWindow = juce::AffineTransform::translation ((float) L::eqBox.x, (float) L::eqBox.y);
    for (const auto& label : box().getGrid().getLabels())
    {
        auto glyphs = label.glyphs;
        glyphs.applyTransform (toWindow);
        const auto around = surroundOf (shot, glyphs, zoom);
        EXPECT_GE (test_support::inkContrast (shot, glyphs, zoom, around), 4.5) << label.text << " at " << percent << " %";
    }
}

INSTANTIATE_TEST_SUITE_P (Zoom, LabelContrast, ::testing::Values (100, 200));

TEST_F (ReadableEQ, TheTabOfTheShownEQIsLitAndItsCaptionReadsOnItsPlate)
{
    struct Case
    {
        float view;
        const char* lit;
        const char* dark;
    };
    for (const auto& c : {Case{1.0f, "pre-eq", "post-eq"}, Case{2.0f, "post-eq", "pre-eq"}, Case{1.0f, "pre-eq", "post-eq"}})
    {
        setHost ("EQ View", c.view);
        runMessageLoop (60);
        const auto shot = picture (100);
        for (const auto& [id, lit] : {std::pair<const char*, bool>{c.lit, true}, {c.dark, false}})
        {
            auto& tab = find<juce::TextButton> (*editor, id);
            const auto bounds = editor->getLocalArea (&tab, tab.getLocalBounds()).toFloat();
            // The plate's left end, clear of the caption.
            const auto plate = ViewTabLook::plateArea (bounds);
            const auto sample = shot.getPixelAt ((int) plate.getX() + 3, (int) plate.getCentreY());
            const auto expected = lit ? Palette::lilac : Palette::card;
            SCOPED_TRACE (juce::String (id) + " at view " + juce::String (c.view));
            EXPECT_TRUE (isNear (sample, expected)) << sample.toDisplayString (false).toStdString();
            EXPECT_GE (test_support::inkContrast (shot, ViewTabLook::captionGlyphs (tab.getButtonText(), bounds), 1.0f, expected), 7.0);
        }
    }
}

TEST_F (ReadableEQ, ASineShowsItsPeakInTheColumnOfItsFrequencyAtItsLevel)
{
    // Frequencies on a bin of the analysis, so the peak is the sine's own level.
    for (int bin : {9, 34, 171, 853})
    {
        const double hz = bin * binHz;
        const float amplitude = 0.5f;
        spectrum().setOn (false);
        spectrum().setOn (true);
        play (sine (hz, amplitude), 12);

        const auto peak = spectrumPeak();
        const float levelDb = 20.0f * std::log10 (amplitude);
        const float expectedY = juce::jmap (levelDb, SpectrumView::bottomDb, SpectrumView::topDb, (float) EQBox::graphHeight, 0.0f);
        SCOPED_TRACE (hz);
        EXPECT_NEAR (peak.x, EQBox::frequencyToX (hz, 280.0f), 1.0f);
        EXPECT_NEAR (peak.y, expectedY, 2.0f);
    }
    writeSnapshot (pictureNow(), "eq-spectrum.png");
}

TEST_F (ReadableEQ, TheTapCopiesOnlyWhileTheSpectrumIsOnAndOnScreenAndStopsWithTheWindow)
{
    EXPECT_FALSE (tap().isActive()); // a window not on screen asks for nothing

    struct Step
    {
        bool spectrumOn, onScreen, tapOn;
    };
    for (const auto& s : {Step{true, true, true}, Step{true, false, false}, Step{false, true, false}, Step{true, true, true}})
    {
        box().showSpectrum (s.spectrumOn);
        spectrum().refresh (s.onScreen);
        EXPECT_EQ (tap().isActive(), s.tapOn) << s.spectrumOn << s.onScreen;
    }

    // When the output stops coming (the host stopped), the spectrum falls away within seconds.
    play (sine (200.0, 0.5f), 8);
    EXPECT_FALSE (spectrum().getEdge().isEmpty());
    int ticks = 0;
    for (; ticks < 600 && ! spectrum().getEdge().isEmpty(); ++ticks)
        spectrum().refresh (true);
    EXPECT_LT (ticks, 5 * SpectrumView::refreshHz);

    // Off screen, it goes away at once with the tap.
    play (sine (200.0, 0.5f), 8);
    EXPECT_FALSE (spectrum().getEdge().isEmpty());
    spectrum().refresh (false);
    EXPECT_TRUE (spectrum().getEdge().isEmpty());

    spectrum().refresh (true);
    editor.reset();
    EXPECT_FALSE (tap().isActive());
    rig.renderBlock();
    EXPECT_EQ (tap().getNumReady(), 0);
}

TEST_F (ReadableEQ, TheGraphsMenuTurnsTheSpectrumOffAndNewWindowsKeepTheChoice)
{
    for (bool on : {false, true})
    {
        const auto menu = box().graphMenu();
        const juce::PopupMenu::Item* item = nullptr;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == "show spectrum")
                item = &it.getItem();
        ASSERT_NE (item, nullptr);
        EXPECT_EQ (item->isTicked, ! on);
        item->action();
        EXPECT_EQ (spectrum().isOn(), on);
        EXPECT_EQ (SpectrumSetting::isOn(), on);

        openEditor();
        EXPECT_EQ (spectrum().isOn(), on);
        spectrum().refresh (true);
        EXPECT_EQ (tap().isActive(), on);
    }
}
