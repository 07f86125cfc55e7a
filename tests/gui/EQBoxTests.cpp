/*
 * Tests the editor's EQ box by setting parameters as the host would, letting settle() carry them
 * to the sliders, and then calling the box's mouse handlers directly. Results are read back as raw
 * parameter values and as the begin, value and end events a HostRecorder logs for each parameter.
 * The checks cover hit testing, drag mapping, double-click reset, agreement between the drawn
 * curve and the audio path, view tabs, knobs and band-type buttons. A parameter id ending in "2"
 * belongs to the EQ shown by view 2, and an id with no suffix belongs to view 1.
 */
#include "GestureTestSupport.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
/** The editor's EQ box on a prepared processor; the host sets parameters, the message loop delivers them. */
struct EQCurveEditor : EditorFixture
{
    EQCurveEditor()
    {
        processor().skipSilentBlocks = false;
        openEditor();
    }

    EQBox& box() { return find<EQBox> (*editor, "eq-box"); }
    juce::Label& label (const char* knob) { return find<juce::Label> (box(), juce::String (knob) + "-label"); }
    juce::Slider& knob (const char* id) { return find<juce::Slider> (box(), id); }

    /** Lets parameter changes reach the sliders (and the box's writes reach the parameters), then paints. */
    void settle()
    {
        // The second message-loop run lets anything posted while painting go through before a test
        // reads values.
        runMessageLoop (60);
        (void) snapshot();
        runMessageLoop (20);
    }

    juce::Point<float> handleCentre (int band) { return box().getHandleBounds (band).getCentre(); }

    void press (juce::Point<float> at)
    {
        // Down and up at one point with no drag between them, so the press selects without moving
        // the band.
        box().mouseDown (mouseEvent (box(), at, at));
        box().mouseUp (mouseEvent (box(), at, at));
    }

    void showView (int view)
    {
        // View 1 lights the pre-eq tab and any other number lights post-eq; sendNotification runs
        // the tab's click handling, which writes "EQ View" just as triggerClick does in the tab
        // test.
        find<juce::TextButton> (*editor, view == 1 ? "pre-eq" : "post-eq").setToggleState (true, juce::sendNotification);
        settle();
    }
};
} // namespace

TEST_F (EQCurveEditor, APressBelowTheGraphGrabsNothingAndOverlappingHandlesGiveTheLowestBand)
{
    // Band 2 at -9 dB: its handle reaches 7 pixels below the graph. Bands 3 and 4 lie on one spot.
    setHost ("Band 2 Gain2", -9.0f);
    setHost ("Band 3 Freq2", 2000.0f);
    setHost ("Band 4 Freq2", 2000.0f);
    settle();

    const auto low = box().getHandleBounds (2);
    ASSERT_GT (low.getBottom(), (float) EQBox::graphHeight);
    const int x = juce::roundToInt (low.getCentreX());
    // The hit area stops at graphHeight: the bottom graph row still finds band 2, but one pixel
    // lower finds nothing even though the handle's bounds reach further down.
    EXPECT_EQ (box().hitBand ({x, EQBox::graphHeight}), 2);
    EXPECT_EQ (box().hitBand ({x, EQBox::graphHeight + 1}), 0);
    EXPECT_EQ (box().hitBand ({x, juce::roundToInt (low.getBottom())}), 0);
    // Bands 3 and 4 share one spot, and the lower band number wins.
    EXPECT_EQ (box().hitBand (handleCentre (3).roundToInt()), 3);

    // A press on band 4's centre is also a press on band 3, so band 3 gets both the selection and
    // the focus.
    press (handleCentre (4));
    EXPECT_EQ (box().getSelectedBand(), 3);
    EXPECT_EQ (box().getFocusBand(), 3);

    // A press on empty graph lets go of the band but keeps the focus for the knobs and buttons.
    press ({5.0f, 5.0f});
    EXPECT_EQ (box().getSelectedBand(), 0);
    EXPECT_EQ (box().getFocusBand(), 3);
}

TEST_F (EQCurveEditor, ADragMapsPixelsToHertzAndDecibelsInsideGesturesOfTheViewedEQ)
{
    struct Case
    {
        int view;
        const char* suffix;
    };
    // View 1 edits the parameters without a suffix and view 2 edits the ones ending in "2".
    for (const auto& c : {Case{1, ""}, Case{2, "2"}})
    {
        showView (c.view);
        const juce::String gainId = juce::String ("Band 2 Gain") + c.suffix, freqId = juce::String ("Band 2 Freq") + c.suffix;
        const float startGain = raw (gainId);
        const auto start = handleCentre (2);
        const float startX = box().getHandleBounds (2).getX() + 7.0f;
        HostRecorder host (processor());

        box().mouseDown (mouseEvent (box(), start, start));
        const juce::Point<float> end = start + juce::Point<float> (28.4f, -28.4f); // rounds to 28 pixels each way
        box().mouseDrag (mouseEvent (box(), end, start));
        box().mouseUp (mouseEvent (box(), end, start));
        // The run lets the parameter writes and gesture ends from the drag reach the processor
        // before they are read.
        runMessageLoop (30);

        SCOPED_TRACE (c.view);
        // Gain moves 18 dB per 101 pixels upward, so the 28-pixel lift adds 28 * 18 / 101, about
        // 4.99 dB.
        EXPECT_NEAR (raw (gainId), startGain + 28.0f * 18.0f / 101.0f, 1.0e-4);
        // x maps to 20 * 1000^(x / 280), so the 280 columns span 20 Hz to 20 kHz; moving 28
        // columns multiplies the frequency by 1000^0.1, about 1.995.
        EXPECT_NEAR (raw (freqId), 20.0 * std::pow (1000.0, (startX + 28.0) / 280.0), 0.01);
        // One begin, value and end per parameter: the whole drag is a single gesture.
        EXPECT_EQ (host.eventsOf (gainId), "begin value end");
        EXPECT_EQ (host.eventsOf (freqId), "begin value end");
        // The other EQ's band is not touched.
        const juce::String otherGain = juce::String ("Band 2 Gain") + (c.view == 1 ? "2" : "");
        EXPECT_EQ (host.eventsOf (otherGain), "");
        // After mouseUp the label has gone back to its caption.
        EXPECT_EQ (label ("eq-gain").getText(), "gain:");
    }
}

TEST_F (EQCurveEditor, DoubleClickResetsABandToItsDefaultFrequencyAndGainAsOneGestureEach)
{
    const float frequencies[] = {100.0f, 600.0f, 3000.0f, 12000.0f}, gains[] = {5.0f, -4.0f, 3.0f, -2.0f};
    for (int band = 1; band <= 4; ++band)
    {
        // Every post-EQ band is moved off its default so the reset has something to undo.
        setHost ("Band " + juce::String (band) + " Freq2", frequencies[band - 1]);
        setHost ("Band " + juce::String (band) + " Gain2", gains[band - 1]);
    }
    settle();

    const float defaults[] = {47.0f, 267.0f, 1446.0f, 8000.0f};
    for (int band = 1; band <= 4; ++band)
    {
        const auto at = handleCentre (band);
        const juce::String freqId = "Band " + juce::String (band) + " Freq2", gainId = "Band " + juce::String (band) + " Gain2";
        // The first click selects the band. The recorder starts after it, so only the
        // double-click's events are counted.
        box().mouseDown (mouseEvent (box(), at, at));
        box().mouseUp (mouseEvent (box(), at, at));
        HostRecorder host (processor());
        // The second press carries a click count of 2, followed by the double-click call.
        box().mouseDown (mouseEvent (box(), at, at, 2));
        box().mouseUp (mouseEvent (box(), at, at, 2));
        box().mouseDoubleClick (mouseEvent (box(), at, at, 2));
        settle();
        EXPECT_NEAR (raw (freqId), defaults[band - 1], 1.0e-3) << band;
        EXPECT_EQ (raw (gainId), 0.0f) << band;
        EXPECT_EQ (host.eventsOf (freqId), "begin value end") << band;
        EXPECT_EQ (host.eventsOf (gainId), "begin value end") << band;
        EXPECT_EQ (box().getFocusBand(), band);
    }
}

// The picture must be what the audio path does: the curve at a +9 dB bell against sines measured
// through the engine's own post EQ after the processor applied the parameters.
TEST_F (EQCurveEditor, TheDrawnCurveAtANineDecibelBellMatchesTheResponseOfTheAudioPath)
{
    setHost ("Band 2 Freq2", 1000.0f);
    setHost ("Band 2 Gain2", 9.0f);
    setHost ("Band 2 Q2", 1.4f);
    setHost ("Band 4 Mode2", 4.0f); // a high-pass as well, so more than one band shapes the curve
    setHost ("Band 4 Freq2", 60.0f);
    settle();
    // The curve is read from the box's parameters, but the EQ under test only takes them up when a
    // block renders.
    rig.renderBlock(); // the audio thread applies the settings at its next block

    const auto& curve = box().getCurveDb();
    // The curve holds one dB value per column of the 280-pixel graph.
    ASSERT_EQ (curve.size(), 280u);
    const double peak = *std::max_element (curve.begin(), curve.end());
    EXPECT_NEAR (peak, 9.0, 0.05);

    auto& eq = processor().getEffectsChain().postEQ;
    const int length = 48000;
    for (int column : {20, 60, 120, 150, 161, 175, 220, 260})
    {
        // Column to hertz uses the drag's own mapping: column 140 gives 10^(1.5 + log10 20), about
        // 632 Hz.
        const double frequency = std::pow (10.0, 3.0 * column / 280.0 + EQBox::log10Of20);
        juce::AudioBuffer<float> sine (2, length);
        for (int i = 0; i < length; ++i)
            for (int channel = 0; channel < 2; ++channel)
                sine.setSample (channel, i, 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / 48000.0));
        // Only the second half is measured, so the filter's start-up transient is left out of both
        // levels.
        const double inputRms = sine.getRMSLevel (0, length / 2, length / 2);
        // The sine passes through the EQ in blocks of 512 samples; the last block is shorter if
        // the length does not divide evenly.
        for (int start = 0; start < length; start += 512)
        {
            juce::dsp::AudioBlock<float> block (sine.getArrayOfWritePointers(), 2, (size_t) start,
                                                (size_t) juce::jmin (512, length - start));
            eq.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
        const double measuredDb = 20.0 * std::log10 (sine.getRMSLevel (0, length / 2, length / 2) / inputRms);
        EXPECT_NEAR (curve[(size_t) column], measuredDb, 0.05) << frequency << " Hz";
    }
}

TEST_F (EQCurveEditor, TheViewTabsAndTheHostChooseWhichEQTheBoxShows)
{
    struct Case
    {
        float view;
        bool pre;
        const char* litTab;
    };
    // The last case returns to view 1, so switching back is checked as well as switching away.
    for (const auto& c : {Case{1.0f, true, "pre-eq"}, Case{2.0f, false, "post-eq"}, Case{1.0f, true, "pre-eq"}})
    {
        setHost ("EQ View", c.view);
        settle();
        EXPECT_EQ (box().isViewingPre(), c.pre) << c.view;
        EXPECT_TRUE (find<juce::TextButton> (*editor, c.litTab).getToggleState()) << c.view;
    }
    // A click on a tab writes the "EQ View" parameter, so the tabs drive the parameter as well as
    // following it.
    find<juce::TextButton> (*editor, "post-eq").triggerClick();
    settle();
    EXPECT_EQ (raw ("EQ View"), 2.0f);
    EXPECT_FALSE (box().isViewingPre());
}

// Selecting a band shows its values on the knobs and writes nothing: only a knob's own drag does, as
// one gesture on the focused band.
TEST_F (EQCurveEditor, KnobsShowTheFocusedBandAndWriteOnlyWhenDragged)
{
    setHost ("Band 1 Gain2", 2.345f);
    setHost ("Band 2 Gain2", -4.567f);
    setHost ("Band 2 Freq2", 440.0f);
    settle();

    {
        // This recorder covers only the press that selects band 2.
        HostRecorder touch (processor());
        press (handleCentre (2));
        settle();
        // The knob rounds -4.567 to its step and shows -4.6, while the parameter keeps its full
        // value.
        EXPECT_NEAR (knob ("eq-gain").getValue(), -4.6, 1.0e-9) << "the knob's step";
        EXPECT_NEAR (EQBox::knobPositionToFrequency (knob ("eq-freq").getValue()), 440.0, 0.5);
        // A press on a handle is a touch of its band (an empty gesture), and no value.
        EXPECT_FALSE (touch.events.joinIntoString (",").contains ("value")) << touch.events.joinIntoString (", ").toStdString();
    }

    // Recording starts after the selection, so only the knob's drag is counted.
    HostRecorder host (processor());

    auto& gain = knob ("eq-gain");
    // The drag goes 30 pixels straight up from the knob's centre, which should raise the gain.
    const juce::Point<float> centre (15.0f, 15.0f), up (15.0f, -15.0f);
    gain.mouseDown (mouseEvent (gain, centre, centre));
    gain.mouseDrag (mouseEvent (gain, up, centre));
    EXPECT_TRUE (label ("eq-gain").getText().endsWith (" dB")) << label ("eq-gain").getText();
    gain.mouseUp (mouseEvent (gain, up, centre));
    settle();
    EXPECT_EQ (label ("eq-gain").getText(), "gain:");
    EXPECT_GT (raw ("Band 2 Gain2"), -4.5f);
    EXPECT_NEAR (raw ("Band 2 Gain2"), (float) gain.getValue(), 1.0e-5);
    EXPECT_EQ (host.eventsOf ("Band 2 Gain2"), "begin value end");
    EXPECT_EQ (host.eventsOf ("Band 1 Gain2"), "");
    // Band 1 was selected before band 2, and moving focus to band 2 must leave band 1's value
    // exactly as set.
    EXPECT_NEAR (raw ("Band 1 Gain2"), 2.345f, 1.0e-5) << "the band selected before keeps its exact value";
}

TEST_F (EQCurveEditor, BandTypeButtonsSetTheFocusBandsModeAndOnlyThePassTypesResetQ)
{
    setHost ("Band 3 Q2", 2.5f);
    settle();
    // Band 3 becomes the focus band whose mode the buttons set.
    press (handleCentre (3));

    struct Case
    {
        const char* button;
        float mode, q;
    };
    // Off (mode 2) keeps Q; low shelf (mode 5) and high pass (mode 4) set Q to 0.72.
    const Case cases[] = {{"eq-off", 2.0f, 2.5f}, {"eq-low-shelf", 5.0f, 0.72f}, {"eq-high-pass", 4.0f, 0.72f}};
    for (const auto& c : cases)
    {
        // Q goes back to 2.5 before each click, so every case starts from the same value.
        setHost ("Band 3 Q2", 2.5f);
        settle();
        auto& button = find<juce::TextButton> (box(), c.button);
        button.triggerClick();
        settle();
        EXPECT_EQ (raw ("Band 3 Mode2"), c.mode);
        EXPECT_NEAR (raw ("Band 3 Q2"), c.q, 1.0e-6) << c.mode;
        EXPECT_TRUE (button.getToggleState());
    }
    // Band 1 keeps mode 1, so the buttons change only the focus band.
    EXPECT_EQ (raw ("Band 1 Mode2"), 1.0f);
}
