/*
 * Tests of the editor window, each opening it through the fixture's openEditor and reaching its
 * controls by component ID through find. Where a test checks how the window opens, parameters or a
 * restored state are put on the processor first, and waitForInstrumentChange or runMessageLoop
 * lets the load and the window's queued updates land before anything is read. Pixel checks take a
 * snapshot of the whole editor and compare sampled points with isNear, and writeSnapshot also
 * saves the pictures next to the test program for people to look at.
 */
#include "EditorTestSupport.h"
#include "layout/EditorLayout.h"
#include "looks/Palette.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
using EditorWindow = EditorFixture;

// Picture coordinates inside the panels that "Effects On" dims, and one outside them.
const juce::Point<int> insideDistortion{700, 200}, insideEQ{900, 520}, insideBrowser{200, 150};
} // namespace

// Fails on the first control whose window rectangle differs from the table, and names its ID in
// the message.
TEST_F (EditorWindow, PlacesEveryControlAtItsFixedBounds)
{
    auto& e = openEditor();
    struct Case
    {
        const char* id;
        juce::Rectangle<int> bounds; // in the window
    };
    const Case cases[] = {
        {"list-1", {41, 238, 312, 301}},        {"attack", {420, 411, 27, 100}},       {"release-label", {539, 476, 28, 100}},
        {"glide", {642, 490, 39, 39}},          {"transpose", {159, 71, 30, 15}},      {"transpose-label", {100, 71, 60, 15}},
        {"cents-label", {220, 71, 40, 15}},     {"nelk-label", {577, 468, 51, 15}},    {"post-eq", {789, 391, 83, 18}},
        {"page-character", {188, 216, 76, 23}}, {"custom-sample", {65, 323, 246, 23}}, {"sample-note", {151, 388, 73, 20}},
        {"background", {0, 0, 1015, 600}},      {"waveform", {40, 93, 313, 110}},      {"distortion", {413, 152, 556, 229}},
        {"eq-box", {689, 407, 280, 135}},       {"effects-on", {412, 45, 22, 22}},     {"velocity", {92, 0, 134, 20}},
        {"set-to-default", {223, 0, 101, 19}},  {"version", {915, 551, 103, 40}},
    };
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1015, 591));
    for (const auto& c : cases)
    {
        auto& component = find (e, c.id);
        // getLocalArea maps the control's own bounds into editor coordinates, so a control nested
        // in a panel is checked where it lands in the window, not where it sits in its parent.
        EXPECT_EQ (e.getLocalArea (&component, component.getLocalBounds()), c.bounds) << c.id;
    }
    // getBounds is relative to the list box's parent, so it must fill it from the origin.
    EXPECT_EQ (find<BrowserList> (e, "list-0").listBox.getBounds(), juce::Rectangle<int> (0, 0, 312, 304));
}

// The two values of each case differ, so the host check cannot pass on what the control left
// behind; for "Attack", the slider sets 0.2, then the host's 0.4 must reach the slider.
TEST_F (EditorWindow, ControlsAndParametersFollowEachOther)
{
    auto& e = openEditor();
    struct Case
    {
        const char* control;
        const char* id;
        double fromControl, fromHost;
    };
    const Case cases[] = {
        {"attack", "Attack", 0.2, 0.4},
        {"sustain", "Sustain", 0.25, 0.75},
        {"glide", "Legato", 120.0, 300.0},
        {"transpose", "Transpose", -12.0, 7.0},
        {"cents", "Cents", -50.0, 25.0},
        {"width", "Widener", 40.0, 80.0},
        {"nelk", "MudEQ", 30.0, 60.0},
        {"velocity", "Velocity", 20.0, 90.0},
        {"output-gain", "Gain", -10.0, 6.0},
        {"drive-2", "Multiplier2", 40.0, 70.0},
        {"high-crossover", "High Crossover", 2000.0, 4000.0},
        {"eq-q", "Band 1 Q2", 2.0, 3.0}, // the focused band of the viewed (post) EQ
    };
    for (const auto& c : cases)
    {
        auto& slider = find<juce::Slider> (e, c.control);
        // A synchronous notification runs the slider's listeners before setValue returns, so the
        // parameter can be read on the very next line.
        slider.setValue (c.fromControl, juce::sendNotificationSync);
        EXPECT_NEAR (raw (c.id), c.fromControl, 1.0e-4) << c.id << " moved by its control";
        setHost (c.id, (float) c.fromHost);
        EXPECT_NEAR (slider.getValue(), c.fromHost, 1.0e-4) << c.id << " moved by the host";
    }

    auto& sampleNote = find<juce::ComboBox> (e, "sample-note");
    // Item index 0 must give a raw value of 0, and a host value of 7 must select index 7: index
    // and raw value are the same number.
    sampleNote.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (raw ("Sample Note"), 0.0f);
    setHost ("Sample Note", 7.0f);
    EXPECT_EQ (sampleNote.getSelectedItemIndex(), 7);

    auto& effectsOn = find<juce::Button> (e, "effects-on");
    // Switching off first makes the host's 1 a real change the button has to follow.
    effectsOn.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (raw ("Effects On"), 0.0f);
    setHost ("Effects On", 1.0f);
    EXPECT_TRUE (effectsOn.getToggleState());
}

TEST_F (EditorWindow, DrawsTheBackgroundAndTheSelectedRowInLilac)
{
    auto& e = openEditor();
    runMessageLoop (100);
    ASSERT_EQ (find<BrowserList> (e, "list-0").listBox.getSelectedRow(), 1) << "\"ID Num\" 7 is the second instrument of group 0";
    const auto picture = snapshot();
    writeSnapshot (picture, "fresh.png");

    const auto lightGreen = juce::Colours::lightgreen;
    // Three points spread across the window, from the top left to near the bottom right, must not
    // be near light green.
    for (auto point : {juce::Point<int> (5, 40), juce::Point<int> (380, 300), juce::Point<int> (1000, 580)})
        EXPECT_FALSE (isNear (picture.getPixelAt (point.x, point.y), lightGreen)) << "no background picture at " << point.toString();

    // Rows are 22 pixels apart from the list's top, so row 1 begins 22 down and its middle is 11
    // further; 22 less is the middle of row 0, which must not be lilac.
    const int selectedRowMiddle = EditorLayout::groupList.y + 22 + 11;
    EXPECT_TRUE (isNear (picture.getPixelAt (300, selectedRowMiddle), Palette::lilac));
    EXPECT_FALSE (isNear (picture.getPixelAt (300, selectedRowMiddle - 22), Palette::lilac)) << "only the selected row";
}

TEST_F (EditorWindow, EffectsOffDimsTheDistortionAndEQSections)
{
    auto& e = openEditor();
    // The second snapshot follows the toggle with no message loop between, so the dimming has to
    // show as soon as the synchronous toggle returns.
    const auto on = snapshot();
    find<juce::Button> (e, "effects-on").setToggleState (false, juce::sendNotificationSync);
    const auto off = snapshot();
    writeSnapshot (off, "effects-off.png");

    for (auto point : {insideDistortion, insideEQ})
    {
        const auto lit = on.getPixelAt (point.x, point.y), dimmed = off.getPixelAt (point.x, point.y);
        // A lit brightness of 0.5 must dim to about 0.351, within 0.03.
        EXPECT_NEAR (dimmed.getBrightness(), lit.getBrightness() * (1.0f - 0x4c / 255.0f), 0.03f) << point.toString();
    }
    // A point outside both sections must keep exactly the same colour.
    EXPECT_EQ (off.getPixelAt (insideBrowser.x, insideBrowser.y), on.getPixelAt (insideBrowser.x, insideBrowser.y));

    // Dimmed sections stay operable: their controls still reach the parameters.
    find<juce::Slider> (e, "eq-q").setValue (2.5, juce::sendNotificationSync);
    EXPECT_NEAR (raw ("Band 1 Q2"), 2.5f, 1.0e-3f);
}

TEST_F (EditorWindow, OpensOnARestoredLibraryInstrument)
{
    // Set before the editor exists, so the window must find the instrument from the processor
    // alone.
    setHost ("ID Num", 4.0f); // "E Synth", third of group 1
    setHost ("Current Instrument", 102.0f);
    waitForInstrumentChange();

    auto& e = openEditor();
    runMessageLoop (100);
    // "E Synth" is third in group 1, hence row 2 of list-1, while list-0 keeps no selection.
    EXPECT_EQ (find<BrowserList> (e, "list-1").listBox.getSelectedRow(), 2);
    EXPECT_EQ (find<BrowserList> (e, "list-0").listBox.getNumSelectedRows(), 0);
    EXPECT_TRUE (find<juce::Button> (e, "page-synth").getToggleState());
    EXPECT_TRUE (isShowing (e, "list-1"));
    EXPECT_FALSE (isShowing (e, "list-0"));
    EXPECT_FALSE (isShowing (e, "custom-sample"));
    EXPECT_EQ (raw ("Current Group"), 1.0f);
}

TEST_F (EditorWindow, OpensOnARestoredCustomSample)
{
    const auto kick = test_support::writeSineWav (library.root.getChildFile ("kick.wav"), 55.0, 0.5f, 1.0);
    juce::MemoryBlock state;
    {
        // Scoped so this second processor is gone before its state is restored into the fixture's
        // processor.
        Tessivo_DorvexAudioProcessor other;
        test_support::setParameter (other, "ID Num", 0.0f);
        test_support::setParameter (other, "Current Instrument", 1000.0f);
        other.parameters.state.setProperty ("Custom Sample", kick.getFullPathName(), nullptr);
        other.getStateInformation (state);
    }
    // The restore happens before the editor opens, so the window never saw this state being set.
    processor().setStateInformation (state.getData(), (int) state.getSize());

    auto& e = openEditor();
    runMessageLoop (100);
    auto& custom = find<juce::TextButton> (e, "custom-sample");
    EXPECT_EQ (custom.getButtonText(), "kick.wav");
    EXPECT_TRUE (custom.getToggleState());
    EXPECT_TRUE (custom.isVisible());
    EXPECT_TRUE (find<juce::Button> (e, "page-custom").getToggleState());
    for (const char* list : {"list-0", "list-1", "list-2"})
        EXPECT_FALSE (isShowing (e, list)) << list;
    EXPECT_EQ (custom.findColour (juce::TextButton::buttonOnColourId), Palette::lilac);
    EXPECT_EQ (shownLength (e), 48000) << "the view shows the reloaded sample";
}

TEST_F (EditorWindow, FollowsAStateRestoredWhileItIsOpen)
{
    auto& e = openEditor();
    juce::MemoryBlock state;
    {
        Tessivo_DorvexAudioProcessor other;
        test_support::setParameter (other, "ID Num", 8.0f); // "H Char", the only one of group 2
        test_support::setParameter (other, "Current Instrument", 200.0f);
        test_support::setParameter (other, "EQ View", 1.0f);
        other.getStateInformation (state);
    }
    processor().setStateInformation (state.getData(), (int) state.getSize());
    // Longer than the 37 ms refresh, so the open window has had several chances to read the
    // restored state.
    runMessageLoop (150);

    EXPECT_EQ (find<BrowserList> (e, "list-2").listBox.getSelectedRow(), 0);
    EXPECT_TRUE (isShowing (e, "list-2"));
    EXPECT_TRUE (find<juce::Button> (e, "page-character").getToggleState());
    // The restored "EQ View" of 1 must switch the EQ box to the pre view.
    EXPECT_TRUE (find<EQBox> (e, "eq-box").isViewingPre());
    EXPECT_NEAR (shownLevel (e), 0.18f, 1.0e-3f) << "the waveform shows the restored instrument";
}

TEST_F (EditorWindow, ClosesWithALoadUnderWay)
{
    auto& e = openEditor();
    find<BrowserList> (e, "list-1").listBox.selectRow (0);
    // Resetting right after the pick leaves the load to finish with no editor listening.
    editor.reset(); // the load is still under way
    waitForInstrumentChange();

    // The processor carried out the pick without the editor.
    EXPECT_EQ (raw ("Current Instrument"), 100.0f);
    // "C Synth", row 0 of group 1, has level 0.12, so this shows that sound was really installed.
    EXPECT_NEAR (loadedLevel(), 0.12f, 1.0e-3f);
}
