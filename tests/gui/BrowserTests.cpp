#include "EditorTestSupport.h"

#include <thread>

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
using Browser = EditorFixture;
}

TEST_F (Browser, PickingARowLoadsTheInstrumentAndStoresItsNumber)
{
    auto& e = openEditor();
    e.customSampleButton.setToggleState (true, juce::dontSendNotification);
    e.groupList1.listBox.selectRow (4);
    EXPECT_EQ (raw ("Current Instrument"), 104.0f);
    EXPECT_EQ (e.groupList0.listBox.getNumSelectedRows(), 0);
    EXPECT_EQ (e.groupList2.listBox.getNumSelectedRows(), 0);
    EXPECT_FALSE (e.customSampleButton.getToggleState());

    waitForInstrumentChange();
    EXPECT_NEAR (loadedLevel(), 0.16f, 1.0e-3f) << "the fifth instrument of group 1";
    EXPECT_EQ (raw ("ID Num"), 6.0f);
    EXPECT_NEAR (shownLevel (e), 0.16f, 1.0e-3f) << "the view shows the new sample 37 ms later";
}

TEST_F (Browser, PickingTheSelectedRowAgainChangesNothing)
{
    auto& e = openEditor();
    e.groupList2.listBox.selectRow (0);
    waitForInstrumentChange();
    const auto* sound = loadedSound();
    ASSERT_NE (sound, nullptr);

    e.groupList2.listBox.selectRow (0);
    waitForInstrumentChange();
    EXPECT_EQ (loadedSound(), sound) << "nothing was reloaded";
    EXPECT_EQ (raw ("Current Instrument"), 200.0f);
    EXPECT_EQ (raw ("ID Num"), 8.0f);
}

TEST_F (Browser, IgnoresTheCustomSampleCodeAndCodesPastTheEndOfAList)
{
    struct Case
    {
        const char* name;
        float code;
    };
    const Case cases[] = {{"custom sample", 1000.0f},
                          {"past the end of group 0", 2.0f},
                          {"past the end of group 1", 150.0f},
                          {"past the end of group 2", 201.0f}};

    auto& e = openEditor();
    e.groupList1.listBox.selectRow (2);
    waitForInstrumentChange();
    for (const auto& c : cases)
    {
        const auto* sound = loadedSound();
        e.customSampleButton.setToggleState (true, juce::dontSendNotification);
        setHost ("Current Instrument", c.code);
        waitForInstrumentChange();

        EXPECT_EQ (loadedSound(), sound) << c.name;
        EXPECT_EQ (raw ("ID Num"), 4.0f) << c.name;
        EXPECT_EQ (e.groupList1.listBox.getSelectedRow(), 2) << c.name;
        EXPECT_TRUE (e.customSampleButton.getToggleState()) << c.name;
    }
}

TEST_F (Browser, AChangeFromAnotherThreadIsShownOnTheMessageThread)
{
    auto& e = openEditor();
    e.groupList0.listBox.selectRow (0);
    e.customSampleButton.setToggleState (true, juce::dontSendNotification);

    std::thread automation ([this] { setHost ("Current Instrument", 100.0f); });
    automation.join();
    EXPECT_TRUE (e.customSampleButton.getToggleState()) << "not touched from the host's thread";
    EXPECT_EQ (e.groupList0.listBox.getSelectedRow(), 0);

    runMessageLoop (250);
    EXPECT_FALSE (e.customSampleButton.getToggleState());
    EXPECT_EQ (e.groupList0.listBox.getNumSelectedRows(), 0);
    EXPECT_NEAR (loadedLevel(), 0.12f, 1.0e-3f);
    EXPECT_NEAR (shownLevel (e), 0.12f, 1.0e-3f);
}

TEST_F (Browser, TheWaveformFollowsAnAutomatedChangeMadeWhileANoteSounds)
{
    auto& e = openEditor();
    runMessageLoop (50);
    rig.renderBlock ({juce::MidiMessage::noteOn (1, 36, 0.8f)}); // the processor fades out before it loads
    ASSERT_TRUE (processor().sampler.anyNoteActive());

    setHost ("Current Instrument", 200.0f);
    for (int i = 0; i < 40; ++i)
    {
        rig.renderBlock();
        runMessageLoop (5);
    }
    EXPECT_NEAR (loadedLevel(), 0.18f, 1.0e-3f);
    EXPECT_NEAR (shownLevel (e), 0.18f, 1.0e-3f) << "the view shows the sample the processor loaded";
}

TEST_F (Browser, PageTabsShowOneListOrTheCustomSamplePage)
{
    auto& e = openEditor();
    runMessageLoop (50);
    const int selectedBefore = e.groupList0.listBox.getSelectedRow();

    e.groupTab3.setToggleState (true, juce::sendNotificationSync);
    for (auto* list : {&e.groupList0, &e.groupList1, &e.groupList2})
        EXPECT_FALSE (list->isVisible());
    for (juce::Component* c :
         {(juce::Component*) &e.customSampleButton, (juce::Component*) &e.sampleNoteLabel, (juce::Component*) &e.sampleNoteBox})
        EXPECT_TRUE (c->isVisible());
    runMessageLoop (50);
    EXPECT_EQ (raw ("Current Group"), 3.0f);

    e.groupTab0.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (e.groupList0.isVisible());
    EXPECT_FALSE (e.customSampleButton.isVisible());
    EXPECT_FALSE (e.groupTab3.getToggleState());
    EXPECT_EQ (e.groupList0.listBox.getSelectedRow(), selectedBefore) << "the selection survives the page change";

    e.groupTab2.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (e.groupList2.isVisible());
    EXPECT_FALSE (e.groupList0.isVisible());
    EXPECT_FALSE (e.groupList1.isVisible());
}

TEST_F (Browser, SetListIgnoresAPageThatDoesNotExist)
{
    auto& e = openEditor();
    e.groupSlider.setValue (1.0, juce::dontSendNotification);
    e.setList();
    e.groupSlider.setRange (0.0, 10.0, 1.0); // lets the slider hold a page the tabs do not have
    e.groupSlider.setValue (7.0, juce::dontSendNotification);
    e.setList();
    EXPECT_TRUE (e.groupList1.isVisible());
    EXPECT_FALSE (e.customSampleButton.isVisible());
}

TEST_F (Browser, MoveTabChoosesThePageOfTheCurrentSound)
{
    struct Case
    {
        int idNumber, code, page;
    };
    const Case cases[] = {{7, 1, 0}, {2, 100, 1}, {6, 104, 1}, {8, 200, 2}, {0, 100, 3}, {0, 1000, 3}};

    auto& e = openEditor();
    for (const auto& c : cases)
    {
        processor().parameters.getParameterAsValue ("Current Instrument") = c.code;
        processor().parameters.getParameterAsValue ("ID Num") = c.idNumber;
        e.moveTab();
        EXPECT_EQ ((int) e.groupSlider.getValue(), c.page) << "ID Num " << c.idNumber << ", code " << c.code;
    }
}
