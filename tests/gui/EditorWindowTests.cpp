#include "EditorTestSupport.h"
#include "gui/EditorLayout.h"

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
using EditorWindow = EditorFixture;

// Picture coordinates inside the panels that "Effects On" dims, and one outside them.
const juce::Point<int> insideDistortion{700, 200}, insideEQ{900, 520}, insideBrowser{200, 150};
} // namespace

TEST_F (EditorWindow, PlacesEveryControlAtItsFixedBounds)
{
    auto& e = openEditor();
    struct Case
    {
        const char* name;
        juce::Component& component;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        {"group list 1", e.groupList1, {41, 238, 312, 301}},
        {"attack", e.attackSlider, {420, 411, 27, 100}},
        {"release label", e.releaseLabel, {539, 476, 28, 100}},
        {"glide", e.glideSlider, {642, 490, 39, 39}},
        {"transpose", e.transposeSlider, {159, 71, 30, 15}},
        {"transpose caption", e.transposeLabel, {100, 71, 60, 15}},
        {"cents caption", e.centsLabel, {220, 71, 40, 15}},
        {"mud label", e.mudLabel, {577, 468, 51, 15}},
        {"post tab", e.postTab, {789, 391, 83, 18}},
        {"page tab 2", e.groupTab2, {188, 216, 76, 23}},
        {"custom sample", e.customSampleButton, {65, 323, 246, 23}},
        {"sample note box", e.sampleNoteBox, {151, 388, 73, 20}},
        {"background", e.background, {0, 0, 1015, 600}},
        {"waveform", e.waveform, {40, 93, 313, 110}},
        {"distortion", e.distortionWindow, {413, 152, 556, 229}},
        {"eq", e.eqBox, {689, 407, 280, 135}},
        {"effects on", e.effectsOnButton, {412, 45, 22, 22}},
        {"velocity strip", e.velocitySlider, {92, 0, 134, 20}},
        {"default", e.defaultButton, {223, 0, 101, 19}},
        {"version", e.versionLabel, {915, 551, 103, 40}},
        {"list box", e.groupList0.listBox, {0, 0, 312, 304}},
    };
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1015, 591));
    for (const auto& c : cases)
        EXPECT_EQ (c.component.getBounds(), c.bounds) << c.name;
}

TEST_F (EditorWindow, AttachesSixtyThreeParametersInOrder)
{
    auto& e = openEditor();
    juce::StringArray expected{"Attack",  "Decay",       "Sustain",     "Release",     "Transpose", "Legato",        "Multiplier",
                               "Slope",   "Amount",      "Multiplier2", "Slope2",      "Amount2",   "Multiplier3",   "Slope3",
                               "Amount3", "Mode Band 1", "Mode Band 2", "Mode Band 3", "Bands",     "Low Crossover", "High Crossover"};
    for (const auto* suffix : {"", "2"})
        for (const auto* kind : {" Freq", " Gain", " Q", " Mode"})
            for (int band = 1; band <= 4; ++band)
                expected.add ("Band " + juce::String (band) + kind + suffix);
    expected.addArray (
        {"EQ View", "Cents", "Velocity", "Gain", "Sample Note", "Current Group", "Effects On", "Widener", "Saturation", "MudEQ"});

    EXPECT_EQ (e.attachments.size(), 63u);
    EXPECT_EQ (e.getAttachmentOrder(), expected);
}

TEST_F (EditorWindow, ControlsAndParametersFollowEachOther)
{
    auto& e = openEditor();
    struct Case
    {
        juce::Slider& slider;
        const char* id;
        double fromControl, fromHost;
    };
    const Case cases[] = {
        {e.attackSlider, "Attack", 0.2, 0.4},
        {e.sustainSlider, "Sustain", 0.25, 0.75},
        {e.glideSlider, "Legato", 120.0, 300.0},
        {e.transposeSlider, "Transpose", -12.0, 7.0},
        {e.centsSlider, "Cents", -50.0, 25.0},
        {e.widthSlider, "Widener", 40.0, 80.0},
        {e.mudSlider, "MudEQ", 30.0, 60.0},
        {e.velocitySlider, "Velocity", 20.0, 90.0},
        {e.outputGainSlider, "Gain", -10.0, 6.0},
        {e.distortionWindow.driveKnob2, "Multiplier2", 40.0, 70.0},
        {e.distortionWindow.highCrossover, "High Crossover", 2000.0, 4000.0},
        {e.eqBox.bandSliders[5], "Band 2 Gain", 3.0, -4.0},
        {e.eqBox.bandSliders[31], "Band 4 Mode2", 3.0, 6.0},
        {e.eqBox.viewSlider, "EQ View", 1.0, 2.0},
        {e.groupSlider, "Current Group", 2.0, 1.0},
    };
    for (const auto& c : cases)
    {
        c.slider.setValue (c.fromControl, juce::sendNotificationSync);
        EXPECT_NEAR (raw (c.id), c.fromControl, 1.0e-4) << c.id << " moved by its control";
        setHost (c.id, (float) c.fromHost);
        EXPECT_NEAR (c.slider.getValue(), c.fromHost, 1.0e-4) << c.id << " moved by the host";
    }

    e.sampleNoteBox.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (raw ("Sample Note"), 0.0f);
    setHost ("Sample Note", 7.0f);
    EXPECT_EQ (e.sampleNoteBox.getSelectedItemIndex(), 7);

    e.effectsOnButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (raw ("Effects On"), 0.0f);
    setHost ("Effects On", 1.0f);
    EXPECT_TRUE (e.effectsOnButton.getToggleState());
}

TEST_F (EditorWindow, DrawsTheBackgroundAndTheSelectedRowInLilac)
{
    auto& e = openEditor();
    runMessageLoop (100);
    ASSERT_EQ (e.groupList0.listBox.getSelectedRow(), 1) << "\"ID Num\" 7 is the second instrument of group 0";
    const auto picture = snapshot();
    writeSnapshot (picture, "fresh.png");

    const auto lightGreen = juce::Colours::lightgreen;
    for (auto point : {juce::Point<int> (5, 40), juce::Point<int> (380, 300), juce::Point<int> (1000, 580)})
        EXPECT_FALSE (isNear (picture.getPixelAt (point.x, point.y), lightGreen)) << "no background picture at " << point.toString();

    const int selectedRowMiddle = EditorLayout::groupList.y + 22 + 11;
    EXPECT_TRUE (isNear (picture.getPixelAt (300, selectedRowMiddle), juce::Colour (Editor::lilac)));
    EXPECT_FALSE (isNear (picture.getPixelAt (300, selectedRowMiddle - 22), juce::Colour (Editor::lilac))) << "only the selected row";
}

TEST_F (EditorWindow, EffectsOffDimsTheDistortionAndEQSections)
{
    auto& e = openEditor();
    const auto on = snapshot();
    e.effectsOnButton.setToggleState (false, juce::sendNotificationSync);
    const auto off = snapshot();
    writeSnapshot (off, "effects-off.png");

    for (auto point : {insideDistortion, insideEQ})
    {
        const auto lit = on.getPixelAt (point.x, point.y), dimmed = off.getPixelAt (point.x, point.y);
        EXPECT_NEAR (dimmed.getBrightness(), lit.getBrightness() * (1.0f - 0x4c / 255.0f), 0.03f) << point.toString();
    }
    EXPECT_EQ (off.getPixelAt (insideBrowser.x, insideBrowser.y), on.getPixelAt (insideBrowser.x, insideBrowser.y));

    // Dimmed sections stay operable: their controls still reach the parameters.
    e.eqBox.bandSliders[0].setValue (500.0, juce::sendNotificationSync);
    EXPECT_NEAR (raw ("Band 1 Freq"), 500.0f, 1.0e-3f);
}

TEST_F (EditorWindow, OpensOnARestoredLibraryInstrument)
{
    setHost ("ID Num", 4.0f); // "E Synth", third of group 1
    setHost ("Current Instrument", 102.0f);
    waitForInstrumentChange();

    auto& e = openEditor();
    runMessageLoop (100);
    EXPECT_EQ (e.groupList1.listBox.getSelectedRow(), 2);
    EXPECT_EQ (e.groupList0.listBox.getNumSelectedRows(), 0);
    EXPECT_TRUE (e.groupTab1.getToggleState());
    EXPECT_TRUE (e.groupList1.isVisible());
    EXPECT_FALSE (e.groupList0.isVisible());
    EXPECT_FALSE (e.customSampleButton.isVisible());
    EXPECT_EQ (raw ("Current Group"), 1.0f);
}

TEST_F (EditorWindow, OpensOnARestoredCustomSample)
{
    const auto kick = test_support::writeSineWav (library.root.getChildFile ("kick.wav"), 55.0, 0.5f, 1.0);
    juce::MemoryBlock state;
    {
        Tessivo_DorvexAudioProcessor other;
        test_support::setParameter (other, "ID Num", 0.0f);
        test_support::setParameter (other, "Current Instrument", 1000.0f);
        other.parameters.state.setProperty ("Custom Sample", kick.getFullPathName(), nullptr);
        other.getStateInformation (state);
    }
    processor().setStateInformation (state.getData(), (int) state.getSize());

    auto& e = openEditor();
    runMessageLoop (100);
    EXPECT_EQ (e.customSampleButton.getButtonText(), "kick.wav");
    EXPECT_TRUE (e.customSampleButton.getToggleState());
    EXPECT_TRUE (e.customSampleButton.isVisible());
    EXPECT_TRUE (e.groupTab3.getToggleState());
    for (auto* list : {&e.groupList0, &e.groupList1, &e.groupList2})
        EXPECT_FALSE (list->isVisible());
    EXPECT_EQ (e.dragLook.findColour (juce::TextButton::buttonOnColourId), juce::Colour (Editor::lilac));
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
    runMessageLoop (150);

    EXPECT_EQ (e.groupList2.listBox.getSelectedRow(), 0);
    EXPECT_TRUE (e.groupList2.isVisible());
    EXPECT_TRUE (e.groupTab2.getToggleState());
    EXPECT_TRUE (e.eqBox.isViewingPre());
    EXPECT_NEAR (shownLevel (e), 0.18f, 1.0e-3f) << "the waveform shows the restored instrument";
}

TEST_F (EditorWindow, ClosesWithAWaveformRefreshPending)
{
    auto& e = openEditor();
    e.groupList1.listBox.selectRow (0);
    editor.reset(); // the 37 ms refresh is still pending
    waitForInstrumentChange();

    // The processor carried out the pick without the editor.
    EXPECT_EQ (raw ("Current Instrument"), 100.0f);
    EXPECT_NEAR (loadedLevel(), 0.12f, 1.0e-3f);
}
