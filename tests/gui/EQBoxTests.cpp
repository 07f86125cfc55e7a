#include "EditorTestSupport.h"

using namespace editor_test;
using test_support::runMessageLoop;

TEST (EQBox, NamesItsBandSlidersInAttachmentOrder)
{
    struct Case
    {
        int index;
        const char* id;
    };
    const Case cases[] = {{0, "Band 1 Freq"},  {3, "Band 4 Freq"},   {4, "Band 1 Gain"},   {11, "Band 4 Q"},
                          {15, "Band 4 Mode"}, {16, "Band 1 Freq2"}, {22, "Band 3 Gain2"}, {31, "Band 4 Mode2"}};
    for (const auto& c : cases)
        EXPECT_EQ (EQBox::bandParameterId (c.index), c.id) << c.index;
}

TEST (EQBox, BindsThePreSetForView1AndThePostSetOtherwise)
{
    Tessivo_DorvexAudioProcessor processor;
    EQBox box (processor);
    struct Case
    {
        double view;
        bool pre;
    };
    for (const auto& c : {Case{1.0, true}, Case{2.0, false}, Case{0.0, false}})
    {
        box.viewSlider.setRange (0.0, 2.0, 1.0);
        box.viewSlider.setValue (c.view, juce::dontSendNotification);
        box.bindViewedSet();
        EXPECT_EQ (box.isViewingPre(), c.pre) << c.view;
        const int first = c.pre ? 0 : 16;
        EXPECT_EQ (box.boundGain[2], &box.bandSliders[(size_t) first + 6]);
        EXPECT_EQ (box.boundMode[3], &box.bandSliders[(size_t) first + 15]);
    }
}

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

    EQBox& box() { return editor->eqBox; }

    /** Lets parameter changes reach the sliders (and the box's writes reach the parameters), then paints. */
    void settle()
    {
        runMessageLoop (60);
        (void) snapshot();
        runMessageLoop (20);
    }

    juce::Point<float> handleCentre (int band) { return box().getHandleBounds (band).getCentre(); }

    void press (juce::Point<float> at)
    {
        box().mouseDown (mouseEvent (box(), at, at));
        box().mouseUp (mouseEvent (box(), at, at));
    }

    void showView (int view)
    {
        (view == 1 ? editor->preTab : editor->postTab).setToggleState (true, juce::sendNotification);
        settle();
    }
};

/** What a host sees of parameter changes: gesture starts, values and gesture ends, in order. */
struct HostRecorder : juce::AudioProcessorListener
{
    explicit HostRecorder (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { add ("value", index); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add ("begin", index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add ("end", index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void add (const char* what, int index)
    {
        auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]);
        events.add (juce::String (what) + " " + (parameter != nullptr ? parameter->paramID : juce::String (index)));
    }

    /** The events of one parameter, collapsed: runs of values become one "value". */
    std::string eventsOf (const juce::String& id) const
    {
        juce::StringArray result;
        for (const auto& e : events)
            if (e.endsWith (" " + id) && !(e.startsWith ("value") && result.size() > 0 && result[result.size() - 1] == "value"))
                result.add (e.upToFirstOccurrenceOf (" ", false, false));
        return result.joinIntoString (" ").toStdString();
    }

    juce::AudioProcessor& processor;
    juce::StringArray events;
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
    EXPECT_EQ (box().hitBand ({x, EQBox::graphHeight}), 2);
    EXPECT_EQ (box().hitBand ({x, EQBox::graphHeight + 1}), 0);
    EXPECT_EQ (box().hitBand ({x, juce::roundToInt (low.getBottom())}), 0);
    EXPECT_EQ (box().hitBand (handleCentre (3).roundToInt()), 3);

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
        // Released before the slider notifications ran: the values must still land inside the gestures.
        box().mouseUp (mouseEvent (box(), end, start));
        runMessageLoop (30);

        SCOPED_TRACE (c.view);
        EXPECT_NEAR (raw (gainId), startGain + 28.0f * 18.0f / 101.0f, 1.0e-4);
        EXPECT_NEAR (raw (freqId), 20.0 * std::pow (1000.0, (startX + 28.0) / 280.0), 0.01);
        EXPECT_EQ (host.eventsOf (gainId), "begin value end");
        EXPECT_EQ (host.eventsOf (freqId), "begin value end");
        // The other EQ's band is not touched.
        const juce::String otherGain = juce::String ("Band 2 Gain") + (c.view == 1 ? "2" : "");
        EXPECT_EQ (host.eventsOf (otherGain), "");
        EXPECT_EQ (box().gainLabel.getText(), "gain:");
    }
}

TEST_F (EQCurveEditor, DoubleClickResetsABandToItsFrequencyAndZeroDecibels)
{
    const float frequencies[] = {100.0f, 600.0f, 3000.0f, 12000.0f}, gains[] = {5.0f, -4.0f, 3.0f, -2.0f};
    for (int band = 1; band <= 4; ++band)
    {
        setHost ("Band " + juce::String (band) + " Freq2", frequencies[band - 1]);
        setHost ("Band " + juce::String (band) + " Gain2", gains[band - 1]);
    }
    settle();

    const double expected[] = {48.0, 268.0, 1447.0, 7988.0};
    for (int band = 1; band <= 4; ++band)
    {
        const auto at = handleCentre (band);
        box().mouseDown (mouseEvent (box(), at, at));
        box().mouseDoubleClick (mouseEvent (box(), at, at, 2));
        box().mouseUp (mouseEvent (box(), at, at, 2));
        settle();
        EXPECT_NEAR (raw ("Band " + juce::String (band) + " Freq2"), expected[band - 1], 1.0e-3) << band;
        EXPECT_EQ (raw ("Band " + juce::String (band) + " Gain2"), 0.0f) << band;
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
    rig.renderBlock(); // the audio thread applies the settings at its next block

    const auto& curve = box().getCurveDb();
    ASSERT_EQ (curve.size(), 280u);
    const double peak = *std::max_element (curve.begin(), curve.end());
    EXPECT_NEAR (peak, 9.0, 0.05);

    auto& eq = processor().postEQ;
    const int length = 48000;
    for (int column : {20, 60, 120, 150, 161, 175, 220, 260})
    {
        const double frequency = std::pow (10.0, 3.0 * column / 280.0 + EQBox::log10Of20);
        juce::AudioBuffer<float> sine (2, length);
        for (int i = 0; i < length; ++i)
            for (int channel = 0; channel < 2; ++channel)
                sine.setSample (channel, i, 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / 48000.0));
        const double inputRms = sine.getRMSLevel (0, length / 2, length / 2);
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

TEST_F (EQCurveEditor, AfterAKnobsFirstDragEveryBandItSelectsTakesTheKnobsStep)
{
    setHost ("Band 1 Gain2", 2.345f);
    setHost ("Band 2 Gain2", -4.567f);
    settle();

    // Before any knob drag, selecting a band only shows its value.
    press (handleCentre (1));
    settle();
    EXPECT_NEAR (raw ("Band 1 Gain2"), 2.345f, 1.0e-5);
    EXPECT_NEAR (box().gainKnob.getValue(), 2.3, 1.0e-9);

    HostRecorder host (processor());
    box().gainKnob.onDragStart();
    box().gainKnob.setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (box().gainLabel.getText(), "3 db");
    box().gainKnob.onDragEnd();
    settle();
    EXPECT_EQ (box().gainLabel.getText(), "gain:");
    EXPECT_NEAR (raw ("Band 1 Gain2"), 3.0f, 1.0e-5);
    EXPECT_EQ (host.eventsOf ("Band 1 Gain2"), "begin value end");

    press (handleCentre (2));
    settle();
    EXPECT_NEAR (raw ("Band 2 Gain2"), -4.6f, 1.0e-5);
    EXPECT_NEAR (raw ("Band 1 Gain2"), 3.0f, 1.0e-5);
}

TEST_F (EQCurveEditor, BandTypeButtonsSetTheFocusBandsModeAndOnlyThePassTypesResetQ)
{
    setHost ("Band 3 Q2", 2.5f);
    settle();
    press (handleCentre (3));

    struct Case
    {
        juce::TextButton& button;
        float mode, q;
    };
    const Case cases[] = {{box().offButton, 2.0f, 2.5f}, {box().lowShelfButton, 5.0f, 0.72f}, {box().highPassButton, 4.0f, 0.72f}};
    for (const auto& c : cases)
    {
        setHost ("Band 3 Q2", 2.5f);
        settle();
        c.button.triggerClick();
        settle();
        EXPECT_EQ (raw ("Band 3 Mode2"), c.mode);
        EXPECT_NEAR (raw ("Band 3 Q2"), c.q, 1.0e-6) << c.mode;
        EXPECT_TRUE (c.button.getToggleState());
    }
    EXPECT_EQ (raw ("Band 1 Mode2"), 1.0f);
}
