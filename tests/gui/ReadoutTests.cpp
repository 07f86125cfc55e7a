/*
 * Checks what the editor shows and what its controls change: the value labels and their formats,
 * the readout a dragged slider shows, the EQ tabs and curve, the band style buttons, the effects
 * switch, and the set-to-default button. StageLog observes the effects chain, so a test can tell
 * which stages a rendered block ran, once during the button's reset and once after it. The last
 * test clicks the button repeatedly while another thread renders audio throughout.
 */
#include "EditorTestSupport.h"

#include <atomic>
#include <thread>

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
using Readouts = EditorFixture;

/** Records which chain stages ran in the blocks it watched. */
struct StageLog : ChainObserver
{
    // ORs into the flags, so a stage seen in any watched block stays recorded.
    void stageRan (Stage stage) noexcept override
    {
        distortion = distortion || stage == Stage::distortion;
        saturation = saturation || stage == Stage::saturation;
    }
    bool distortion = false, saturation = false;
};
} // namespace

TEST_F (Readouts, AlwaysShownValuesUseTheirFormats)
{
    auto& e = openEditor();
    struct Case
    {
        const char* id;
        float value;
        const char* label;
        const char* text;
    };
    const Case cases[] = {{"Transpose", -12.0f, "transpose-value", "-12"},
                          {"Transpose", 0.0f, "transpose-value", "+0"},
                          {"Transpose", 7.0f, "transpose-value", "+7"},
                          {"Cents", -35.0f, "cents-value", "-35"},
                          {"Gain", -3.0f, "output-gain-label", "output gain: -3.00 dB"},
                          {"Gain", 1.5f, "output-gain-label", "output gain: 1.50 dB"},
                          {"Velocity", 50.0f, "velocity-label", "velocity range: 50 %"}};
    for (const auto& c : cases)
    {
        // Sets another value first (1 if the target is 0, else 0), so the target is always a
        // change the label must show: Transpose 0 goes 1, then 0.
        setHost (c.id, c.value == 0.0f ? 1.0f : 0.0f);
        runMessageLoop (40);
        setHost (c.id, c.value);
        runMessageLoop (40);
        EXPECT_EQ (find<juce::Label> (e, c.label).getText(), c.text) << c.id << " " << c.value;
    }
}

TEST_F (Readouts, DraggedControlsShowTheirValueWithItsUnitAndGetTheirCaptionBack)
{
    auto& e = openEditor();
    struct Case
    {
        const char* control;
        const char* label;
        const char* caption;
        double dragged;
        const char* text;
    };
    const Case cases[] = {{"attack", "attack-label", "a", 0.12, "120 ms"},
                          {"decay", "decay-label", "d", 1.5, "1.50 s"},
                          {"sustain", "sustain-label", "s", 0.5, "50 %"},
                          {"glide", "glide-label", "glide:", 120.0, "120 ms"},
                          {"width", "width-label", "width:", 33.3, "33 %"}};
    for (const auto& c : cases)
    {
        auto& slider = find<juce::Slider> (e, c.control);
        auto& label = find<juce::Label> (e, c.label);
        const auto at = slider.getLocalBounds().getCentre().toFloat();
        // A mouse-down begins the drag, so the value set next shows in the label in place of the
        // caption.
        slider.mouseDown (mouseEvent (slider, at, at));
        slider.setValue (c.dragged, juce::sendNotificationSync);
        EXPECT_EQ (label.getText(), c.text) << c.control;
        // Releasing gives the label its caption back.
        slider.mouseUp (mouseEvent (slider, at, at));
        EXPECT_EQ (label.getText(), c.caption) << c.control;
    }

    // Automation outside a drag, with the mouse elsewhere, leaves the captions.
    setHost ("Legato", 300.0f);
    setHost ("Attack", 0.3f);
    runMessageLoop (40);
    EXPECT_EQ (find<juce::Label> (e, "glide-label").getText(), "glide:");
    EXPECT_EQ (find<juce::Label> (e, "attack-label").getText(), "a");
}

TEST_F (Readouts, TabsSwitchTheViewedEQAndItsCurve)
{
    // Set before the editor opens. The post view is shown by default and has no bump, so its curve
    // peaks at 0 dB.
    setHost ("Band 2 Gain", 6.0f); // only the pre EQ has a bump
    auto& e = openEditor();
    runMessageLoop (60);
    ASSERT_EQ (raw ("EQ View"), 2.0f);

    // Takes a snapshot before reading the curve, then returns its highest dB value.
    auto peakOfCurve = [&]
    {
        (void) snapshot();
        const auto& curve = find<EQBox> (e, "eq-box").getCurveDb();
        return *std::max_element (curve.begin(), curve.end());
    };
    EXPECT_NEAR (peakOfCurve(), 0.0, 1.0e-6);

    find<juce::Button> (e, "pre-eq").triggerClick();
    runMessageLoop (60);
    EXPECT_EQ (raw ("EQ View"), 1.0f);
    EXPECT_TRUE (find<EQBox> (e, "eq-box").isViewingPre());
    // The pre curve must peak at the 6 dB set on Band 2, within 0.05 dB.
    EXPECT_NEAR (peakOfCurve(), 6.0, 0.05);

    find<juce::Button> (e, "post-eq").triggerClick();
    runMessageLoop (60);
    EXPECT_EQ (raw ("EQ View"), 2.0f);
    EXPECT_FALSE (find<EQBox> (e, "eq-box").isViewingPre());
    EXPECT_NEAR (peakOfCurve(), 0.0, 1.0e-6);
}

TEST_F (Readouts, TheThirdStyleButtonOfBand2ChoosesHard)
{
    auto& e = openEditor();
    setHost ("Bands", 3.0f);
    runMessageLoop (40);
    // Clicking hard-2 sets Mode Band 2 to 3, leaves bands 1 and 3 at 1, and turns tube-2 off.
    find<juce::Button> (e, "hard-2").triggerClick();
    runMessageLoop (40);
    EXPECT_EQ (raw ("Mode Band 2"), 3.0f);
    EXPECT_EQ (raw ("Mode Band 1"), 1.0f);
    EXPECT_EQ (raw ("Mode Band 3"), 1.0f);
    EXPECT_FALSE (find<juce::Button> (e, "tube-2").getToggleState());

    find<juce::Button> (e, "bands-2").triggerClick();
    runMessageLoop (40);
    EXPECT_EQ (raw ("Bands"), 2.0f);
}

TEST_F (Readouts, EffectsOnOnlyTogglesTheParameterAndTheAudioSideFades)
{
    auto& e = openEditor();
    // From its starting value a click leaves Effects On at 0.
    find<juce::Button> (e, "effects-on").triggerClick();
    runMessageLoop (40);
    EXPECT_EQ (raw ("Effects On"), 0.0f);
    EXPECT_FALSE (processor().getEffectsChain().isEffectsFadePending()); // the next block starts the crossfade by itself
}

// The stages whose function objects a bulk change replaces are skipped while it runs and only then.
TEST_F (Readouts, SetToDefaultSkipsDistortionAndSaturationOnlyDuringTheReset)
{
    auto& e = openEditor();
    // Lets renderBlock run the chain even without input.
    processor().skipSilentBlocks = false;
    StageLog during, after;

    // Renders a block from inside each parameter change notification, so the block runs while the
    // reset is still under way.
    struct DuringReset : juce::AudioProcessorListener
    {
        std::function<void()> onChange;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { onChange(); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } listener;
    int blocksDuring = 0;
    listener.onChange = [&]
    {
        processor().getEffectsChain().setChainObserver (&during);
        rig.renderBlock();
        ++blocksDuring;
    };
    // A value away from the default, so the reset has a change to notify; the default of 10 is
    // checked at the end.
    setHost ("Multiplier", 80.0f);
    processor().addListener (&listener);
    // onClick runs the reset at once, on this thread; triggerClick would post it to the message
    // loop.
    find<juce::Button> (e, "set-to-default").onClick();
    processor().removeListener (&listener);

    // One block after the reset must run both stages again.
    processor().getEffectsChain().setChainObserver (&after);
    rig.renderBlock();
    // Detaches the observer before the locals it points to go out of scope.
    processor().getEffectsChain().setChainObserver (nullptr);

    ASSERT_GT (blocksDuring, 0);
    EXPECT_FALSE (during.distortion);
    EXPECT_FALSE (during.saturation);
    EXPECT_TRUE (after.distortion);
    EXPECT_TRUE (after.saturation);
    EXPECT_EQ (raw ("Multiplier"), 10.0f);
}

// Run under TSan: the button's flags and reset against an audio thread that renders throughout.
TEST_F (Readouts, SetToDefaultWhileAnotherThreadRenders)
{
    auto& e = openEditor();
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    // Renders 512-frame stereo blocks until told to stop, with a note-on every 16th block, so the
    // chain has sound to process.
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 512);
            for (int i = 0; running; ++i)
            {
                juce::MidiBuffer midi;
                if (i % 16 == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 40, 0.9f), 0);
                buffer.clear();
                processor().processBlock (buffer, midi);
                ++blocks;
            }
        });

    // Twenty rounds of setting non-default values and clicking, with 5 ms of message loop each, so
    // resets land between audio blocks.
    for (int click = 0; click < 20; ++click)
    {
        setHost ("Saturation", 50.0f);
        setHost ("Bands", 3.0f);
        find<juce::Button> (e, "set-to-default").triggerClick();
        runMessageLoop (5);
    }
    // Waits until at least 40 blocks have been rendered, so the thread overlaps the clicks.
    while (blocks < 40)
        std::this_thread::yield();
    running = false;
    audio.join();

    // When both threads are done, the settings are no longer busy, neither stage is bypassed, and
    // Bands is back at 1.
    EXPECT_FALSE (processor().getEffectsChain().isSettingsBusy());
    EXPECT_FALSE (processor().getEffectsChain().distortion.isBypassed());
    EXPECT_FALSE (processor().getEffectsChain().saturation.isBypassed());
    EXPECT_EQ (raw ("Bands"), 1.0f);
}
