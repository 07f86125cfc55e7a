/*
 * Exercises the editor's instrument browser through the shared editor fixture. Each test opens an
 * editor, drives its lists, page tabs, custom-sample button and library button by component ID,
 * and checks the processor's parameters through raw, the loaded sound and the waveform. Host
 * changes come through setHost, sometimes from a separate thread. Checks that depend on them wait
 * first with waitForInstrumentChange or runMessageLoop, because the editor applies them on the
 * message thread.
 */
#include "EditorTestSupport.h"
#include "library/LibraryLocation.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

using namespace editor_test;
using test_support::runMessageLoop;

namespace
{
using Browser = EditorFixture;

// The list of page N has the ID "list-N", with N from 0 to 2; the tests work on the ListBox inside
// that BrowserList.
juce::ListBox& listOf (Editor& e, int page) { return find<BrowserList> (e, "list-" + juce::String (page)).listBox; }
juce::TextButton& customButton (Editor& e) { return find<juce::TextButton> (e, "custom-sample"); }
juce::TextButton& pageTab (Editor& e, const char* name) { return find<juce::TextButton> (e, juce::String ("page-") + name); }
} // namespace

// The expected codes are 100 per group plus the row: row 4 of list 1 gives 104 here, and row 0 of
// list 2 gives 200 in the next test.
TEST_F (Browser, PickingARowLoadsTheInstrumentAndStoresItsNumber)
{
    auto& e = openEditor();
    // The button is switched on without a notification first, so the last check shows that picking
    // a row switches it off.
    customButton (e).setToggleState (true, juce::dontSendNotification);
    listOf (e, 1).selectRow (4);
    EXPECT_EQ (raw ("Current Instrument"), 104.0f);
    EXPECT_EQ (listOf (e, 0).getNumSelectedRows(), 0);
    EXPECT_EQ (listOf (e, 2).getNumSelectedRows(), 0);
    EXPECT_FALSE (customButton (e).getToggleState());

    // The code is stored as soon as the row is picked, but the loaded level, "ID Num" and the
    // shown waveform are only checked once the instrument change has gone through.
    waitForInstrumentChange();
    EXPECT_NEAR (loadedLevel(), 0.16f, 1.0e-3f) << "the fifth instrument of group 1";
    EXPECT_EQ (raw ("ID Num"), 6.0f);
    EXPECT_NEAR (shownLevel (e), 0.16f, 1.0e-3f) << "the view shows the new sample 37 ms later";
}

TEST_F (Browser, PickingTheSelectedRowAgainChangesNothing)
{
    auto& e = openEditor();
    listOf (e, 2).selectRow (0);
    waitForInstrumentChange();
    // The pointer to the loaded sound is kept, so a reload shows up as a different pointer even
    // when it holds the same instrument.
    const auto* sound = loadedSound();
    ASSERT_NE (sound, nullptr);

    listOf (e, 2).selectRow (0);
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
    // None of these codes names a library instrument: 1000 is the custom sample's code, and each
    // of the others lies just past the last row of its group.
    const Case cases[] = {{"custom sample", 1000.0f},
                          {"past the end of group 0", 2.0f},
                          {"past the end of group 1", 150.0f},
                          {"past the end of group 2", 201.0f}};

    auto& e = openEditor();
    listOf (e, 1).selectRow (2);
    waitForInstrumentChange();
    for (const auto& c : cases)
    {
        // The pointer is taken anew on each pass, so each case compares against whatever is loaded
        // before it. The expected "ID Num" 4 and row 2 belong to the instrument picked before the
        // loop.
        const auto* sound = loadedSound();
        // The button is switched on before each code is sent, so the last check shows that an
        // ignored code leaves it on.
        customButton (e).setToggleState (true, juce::dontSendNotification);
        setHost ("Current Instrument", c.code);
        waitForInstrumentChange();

        EXPECT_EQ (loadedSound(), sound) << c.name;
        EXPECT_EQ (raw ("ID Num"), 4.0f) << c.name;
        EXPECT_EQ (listOf (e, 1).getSelectedRow(), 2) << c.name;
        EXPECT_TRUE (customButton (e).getToggleState()) << c.name;
    }
}

TEST_F (Browser, AChangeFromAnotherThreadIsShownOnTheMessageThread)
{
    auto& e = openEditor();
    listOf (e, 0).selectRow (0);
    customButton (e).setToggleState (true, juce::dontSendNotification);

    // Joining the thread means the host call has returned. The button and the list must still be
    // untouched at that point, because nothing is done for the editor on the host's thread.
    std::thread automation ([this] { setHost ("Current Instrument", 100.0f); });
    automation.join();
    EXPECT_TRUE (customButton (e).getToggleState()) << "not touched from the host's thread";
    EXPECT_EQ (listOf (e, 0).getSelectedRow(), 0);

    // Code 100 belongs to group 1, so once the change is applied list 0 loses its row and the
    // custom button goes off.
    waitForInstrumentChange();
    EXPECT_FALSE (customButton (e).getToggleState());
    EXPECT_EQ (listOf (e, 0).getNumSelectedRows(), 0);
    EXPECT_NEAR (loadedLevel(), 0.12f, 1.0e-3f);
    EXPECT_NEAR (shownLevel (e), 0.12f, 1.0e-3f);
}

TEST_F (Browser, TheWaveformFollowsAnAutomatedChangeMadeWhileANoteSounds)
{
    auto& e = openEditor();
    runMessageLoop (50);
    rig.renderBlock ({juce::MidiMessage::noteOn (1, 36, 0.8f)}); // the processor fades out before it loads
    ASSERT_TRUE (processor().sampler.anyNoteActive());

    // The change arrives while a note sounds, so blocks keep being rendered for the processor to
    // fade out and load. The message loop runs between blocks so that the editor can follow.
    setHost ("Current Instrument", 200.0f);
    for (int i = 0; i < 40; ++i)
    {
        rig.renderBlock();
        runMessageLoop (5);
    }
    waitForInstrumentChange();
    EXPECT_NEAR (loadedLevel(), 0.18f, 1.0e-3f);
    EXPECT_NEAR (shownLevel (e), 0.18f, 1.0e-3f) << "the view shows the sample the processor loaded";
}

TEST_F (Browser, PageTabsShowOneListOrTheCustomSamplePage)
{
    auto& e = openEditor();
    runMessageLoop (50);
    // The selection that list 0 has when the editor opens is recorded, to show later that a round
    // trip through other pages keeps it.
    const int selectedBefore = listOf (e, 0).getSelectedRow();

    // A synchronous notification makes the tab's handler run before the next check. The custom
    // page is group 3.
    pageTab (e, "custom").setToggleState (true, juce::sendNotificationSync);
    for (const char* list : {"list-0", "list-1", "list-2"})
        EXPECT_FALSE (isShowing (e, list)) << list;
    for (const char* control : {"custom-sample", "sample-note", "open-sample"})
        EXPECT_TRUE (isShowing (e, control)) << control;
    EXPECT_EQ (raw ("Current Group"), 3.0f);

    pageTab (e, "pure").setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (isShowing (e, "list-0"));
    EXPECT_FALSE (isShowing (e, "custom-sample"));
    EXPECT_FALSE (isShowing (e, "open-sample"));
    EXPECT_FALSE (pageTab (e, "custom").getToggleState());
    EXPECT_EQ (listOf (e, 0).getSelectedRow(), selectedBefore) << "the selection survives the page change";

    pageTab (e, "character").setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (isShowing (e, "list-2"));
    EXPECT_FALSE (isShowing (e, "list-0"));
    EXPECT_FALSE (isShowing (e, "list-1"));
}

TEST_F (Browser, AHostChangeOfCurrentGroupShowsThatPage)
{
    auto& e = openEditor();
    runMessageLoop (50);
    struct Case
    {
        float page;
        const char *list, *tab;
    };
    // Group 1 shows list 1 under the synth tab, group 3 shows the custom page, and group 0 shows
    // list 0 under the pure tab.
    for (const auto& c :
         {Case{1.0f, "list-1", "page-synth"}, Case{3.0f, "custom-sample", "page-custom"}, Case{0.0f, "list-0", "page-pure"}})
    {
        std::thread automation ([this, &c] { setHost ("Current Group", c.page); });
        automation.join();
        // The group is set from a separate thread as host automation would be, so the editor needs
        // message-loop time to switch pages.
        runMessageLoop (100);
        EXPECT_TRUE (isShowing (e, c.list)) << c.page;
        EXPECT_TRUE (find<juce::TextButton> (e, c.tab).getToggleState()) << c.page;
    }
}

TEST_F (Browser, ABulkChangeShowsThePageOfTheCurrentSound)
{
    struct Case
    {
        int idNumber, code, page;
    };
    // Each case is {ID Num, code, page}. An "ID Num" of 0 gives page 3 whatever the code, as {0,
    // 100, 3} shows. Otherwise the page follows the code: 1 gives page 0, 100 and 104 give page 1,
    // and 200 gives page 2.
    const Case cases[] = {{7, 1, 0}, {2, 100, 1}, {6, 104, 1}, {8, 200, 2}, {0, 100, 3}, {0, 1000, 3}};

    openEditor();
    for (const auto& c : cases)
    {
        // Both parameters are written before announceBulkChange, so the page must come from the
        // pair and not from either write alone.
        processor().parameters.getParameterAsValue ("Current Instrument") = c.code;
        processor().parameters.getParameterAsValue ("ID Num") = c.idNumber;
        announceBulkChange();
        EXPECT_EQ ((int) raw ("Current Group"), c.page) << "ID Num " << c.idNumber << ", code " << c.code;
    }
}

TEST_F (Browser, ShowsWhereTheLibraryIsAndReadsAChosenFolder)
{
    auto& e = openEditor();
    auto& folderLabel = find<juce::Label> (e, "library-folder");
    EXPECT_EQ (folderLabel.getText(), "library: " + library.root.getFullPathName());

    // A second temporary library holds one instrument at a constant level of 0.33, plus a settings
    // file that lists it.
    test_support::TemporaryLibrary other;
    other.addConstantInstrument ("Z Other", 0.33f);
    other.addSettings ("Other Settings.txt", "Instruments: Z Other\n-END\nZ Other Settings: 7, 2,\n");

    auto& browser = find<BrowserPanel> (e, "browser");
    // The folder dialog is replaced by a callback that answers at once with the other library's
    // root.
    browser.askForLibraryFolder = [&other] (std::function<void (const juce::File&)> done) { done (other.root); };
    find<juce::Button> (e, "choose-library").onClick();
    waitForInstrumentChange();

    EXPECT_EQ (processor().libraryFolder(), other.root);
    EXPECT_EQ (folderLabel.getText(), "library: " + other.root.getFullPathName());
    auto& characterList = find<BrowserList> (e, "list-2");
    ASSERT_EQ (characterList.list.shownInstruments.size(), 1u);
    EXPECT_EQ (characterList.list.shownInstruments[0].name, "Z Other");
    // The new library only fills the list of page 2; list 0 is left empty rather than keeping the
    // old library's rows.
    EXPECT_EQ (find<BrowserList> (e, "list-0").list.shownInstruments.size(), 0u);
    EXPECT_NEAR (loadedLevel(), 0.33f, 1.0e-3f) << "\"ID Num\" 7 is the new library's instrument";
}

// A folder chosen in the window that TESSIVO_LIBRARY overrides in a later instance: the row says why.
TEST_F (Browser, TheLibraryRowSaysWhenTheEnvironmentOverridesTheChosenFolder)
{
    const char* variable = LibraryLocation::environmentVariable;
    const auto* previous = std::getenv (variable);
    // The old value is copied into a string before any setenv, because a later setenv may
    // invalidate the pointer that getenv returned.
    const std::optional<std::string> kept = previous != nullptr ? std::optional<std::string> (previous) : std::nullopt;
    test_support::TemporaryLibrary chosen;

    struct Case
    {
        const char* name;
        bool variableSet, folderChosen;
        bool saysSo;
    };
    // Only the variable set over a chosen folder must give the note and name the chosen folder in
    // the tooltip. In every case the row shows the fixture library, because the variable always
    // points there.
    const Case cases[] = {{"neither", false, false, false},
                          {"only a chosen folder", false, true, false},
                          {"only the variable", true, false, false},
                          {"the variable over a chosen folder", true, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // setenv and unsetenv are the POSIX calls; the third argument 1 overwrites any existing
        // value.
        if (c.variableSet)
            setenv (variable, library.root.getFullPathName().toRawUTF8(), 1);
        else
            unsetenv (variable);
        // A default File clears the user's choice for the cases without a chosen folder.
        LibraryLocation::chooseForUser (c.folderChosen ? chosen.root : juce::File());

        auto& e = openEditor();
        auto& row = find<juce::Label> (e, "library-folder");
        const auto path = library.root.getFullPathName();
        EXPECT_EQ (row.getText(), (c.saysSo ? "library (TESSIVO_LIBRARY): " : "library: ") + path);
        EXPECT_EQ (row.getTooltip().contains (chosen.root.getFullPathName()), c.saysSo) << row.getTooltip();
        // The editor is closed here, so the next openEditor builds a new one that reads the
        // location again.
        editor.reset();
    }

    // The chosen folder is cleared and the variable is restored to its earlier value or unset, so
    // later tests see the environment as it was before.
    LibraryLocation::chooseForUser ({});
    if (kept.has_value())
        setenv (variable, kept->c_str(), 1);
    else
        unsetenv (variable);
}

TEST_F (Browser, SaysWhatALoadCouldNotFindOverTheWaveform)
{
    auto& e = openEditor();
    auto& message = find<juce::Label> (e, "load-message");
    runMessageLoop (50);
    EXPECT_FALSE (message.isVisible()) << message.getText();

    // This folder is never created, so choosing it makes the load fail.
    const auto missing = library.root.getChildFile ("gone");
    auto& browser = find<BrowserPanel> (e, "browser");
    browser.askForLibraryFolder = [&missing] (std::function<void (const juce::File&)> done) { done (missing); };
    find<juce::Button> (e, "choose-library").onClick();
    runMessageLoop (100);
    EXPECT_TRUE (message.isVisible());
    EXPECT_TRUE (message.getText().contains (missing.getFullPathName())) << message.getText();

    // Choosing the real library again must load an instrument and hide the message.
    browser.askForLibraryFolder = [this] (std::function<void (const juce::File&)> done) { done (library.root); };
    find<juce::Button> (e, "choose-library").onClick();
    waitForInstrumentChange();
    EXPECT_FALSE (message.isVisible()) << message.getText();
}
