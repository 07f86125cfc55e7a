// The preset bar and browser, driven by component ID as a user drives them: the arrows, the search,
// loading a row, saving, renaming and deleting, favourites and the modified marker.
#include "EditorTestSupport.h"
#include "presets/PresetBank.h"
#include "presets/UserPresets.h"

using namespace editor_test;

namespace
{
struct PresetWindow : EditorFixture
{
    // Clears the user folder and the favourites file first, so each test starts from the same
    // bank: two user presets in category "Test", with Widener at 70 and 10 and notes "width 70"
    // and "width 10". The editor opens after they are saved, so its browser sees them.
    PresetWindow()
    {
        UserPresets::folder().deleteRecursively();
        PresetBank::favouritesFile().deleteFile();
        saveUserPreset ("Wide Test", "Test", 70.0f);
        saveUserPreset ("Narrow Test", "Test", 10.0f);
        openEditor();
    }

    // Removes the files the tests wrote, so they do not carry over into later tests.
    ~PresetWindow() override
    {
        UserPresets::folder().deleteRecursively();
        PresetBank::favouritesFile().deleteFile();
    }

    void saveUserPreset (const juce::String& name, const juce::String& category, float width)
    {
        // Takes the current sound under the given name and category, then overrides Widener and
        // the note before saving.
        auto preset = processor().captureSound (name, category);
        preset.values["Widener"] = width;
        preset.note = "width " + juce::String (width);
        ASSERT_TRUE (UserPresets::save (preset).wasOk());
    }

    juce::String barText() { return find<juce::TextButton> (*editor, "preset-name").getButtonText(); }
    PresetBrowser& browser() { return find<PresetBrowser> (*editor, "preset-browser"); }
    juce::ListBox& list() { return find<juce::ListBox> (*editor, "preset-list"); }
    // Each click runs the message loop for 30 ms so the asynchronous effects of the button land
    // before the test reads them.
    void click (const juce::String& id) { find<juce::Button> (*editor, id).triggerClick(), test_support::runMessageLoop (30); }

    /** Clicks a row of the list at x (the star is at the left). */
    void clickRow (int row, float x = 100.0f)
    {
        // Scrolling then resized() lays out the row components, so a hit test can find the one for
        // this row.
        list().scrollToEnsureRowIsOnscreen (row);
        list().resized(); // lays the rows out, as a paint would
        auto* content = list().getViewport()->getViewedComponent();
        // Aims two pixels into the row: row r starts at r times the row height in the list's
        // content.
        auto* rowComponent = content->getComponentAt ((int) x, row * list().getRowHeight() + 2);
        ASSERT_NE (rowComponent, nullptr);
        // The hit must land on a row component, not on the bare content behind the rows.
        ASSERT_NE (rowComponent, content);
        // y = 8 is within the row, in the row's own coordinates.
        const juce::Point<float> where (x, 8.0f);
        rowComponent->mouseDown (mouseEvent (*rowComponent, where, where));
        rowComponent->mouseUp (mouseEvent (*rowComponent, where, where));
    }

    int rowOf (const juce::String& name)
    {
        // A fresh rescan gives each preset's bank index; shownEntries holds bank indices in the
        // order shown, so the position of that index is the row, or -1 if the filter hides it.
        PresetBank bank;
        bank.rescan();
        const auto& shown = browser().shownEntries();
        const auto found = std::find (shown.begin(), shown.end(), bank.indexOf (name));
        return found == shown.end() ? -1 : (int) (found - shown.begin());
    }
};
} // namespace

TEST_F (PresetWindow, TheArrowsStepThroughTheBankAndLoad)
{
    EXPECT_EQ (barText(), "preset: Init");
    PresetBank bank;
    bank.rescan();
    // The bank entry one step after Init, which the next arrow must load.
    const int afterInit = bank.step (bank.indexOf ("Init"), +1);

    click ("preset-next");
    EXPECT_EQ (processor().presetName(), bank.entries()[(size_t) afterInit].preset.name);
    EXPECT_EQ (barText(), "preset: " + processor().presetName());
    click ("preset-previous");
    EXPECT_EQ (processor().presetName(), "Init");
    // Stepping back from Init wraps to the last entry of the bank.
    click ("preset-previous");
    EXPECT_EQ (processor().presetName(), bank.entries().back().preset.name) << "the arrows wrap around";
    // Widener at 70 shows that the last entry is Wide Test, after Narrow Test.
    EXPECT_EQ (raw ("Widener"), 70.0f) << "the user's presets come last, sorted by name: Narrow, then Wide";
}

TEST_F (PresetWindow, TheModifiedMarkerFollowsTheSound)
{
    click ("preset-next");
    EXPECT_FALSE (barText().endsWith ("*"));
    setHost ("Attack", 1.5f);
    // Waits up to 2000 ms for the bar to take up the change.
    test_support::runMessageLoopUntil ([this] { return barText().endsWith (" *"); }, 2000);
    EXPECT_TRUE (barText().endsWith (" *"));
}

TEST_F (PresetWindow, SearchingNarrowsTheListAndAClickLoads)
{
    click ("preset-name");
    ASSERT_TRUE (browser().isVisible());
    auto& search = find<juce::TextEditor> (*editor, "preset-search");
    // Upper case text that matches only the note "width 70"; true sends the change notification,
    // so the list filters.
    search.setText ("WIDTH 70", true);
    test_support::runMessageLoop (30);
    ASSERT_EQ (browser().shownEntries().size(), 1u) << "the note is searched too, in any case";

    // A click at the default x = 100, past the star, loads the row.
    clickRow (0);
    EXPECT_EQ (processor().presetName(), "Wide Test");
    EXPECT_EQ (raw ("Widener"), 70.0f);
    EXPECT_EQ (browser().statusText(), "loaded \"Wide Test\"");

    click ("preset-name");
    EXPECT_FALSE (browser().isVisible()) << "the name button closes what it opened";
}

TEST_F (PresetWindow, SaveAsWritesAUserPresetThatIsThenInPlace)
{
    // Set before the form opens; the saved file must hold 33.
    setHost ("Widener", 33.0f);
    click ("preset-name");
    click ("preset-save-as");
    ASSERT_TRUE (isShowing (*editor, "preset-form"));
    find<juce::TextEditor> (*editor, "preset-form-name").setText ("My Sound");
    find<juce::ComboBox> (*editor, "preset-form-category").setText ("Mine");
    find<juce::TextEditor> (*editor, "preset-form-note").setText ("saved from the window");
    click ("preset-form-ok");

    // readFile gives an optional preset, and a problem text when it has none.
    const auto saved = Preset::readFile (UserPresets::fileFor ("My Sound", "Mine"));
    ASSERT_TRUE (saved.preset.has_value()) << saved.problem;
    EXPECT_EQ (saved.preset->values.at ("Widener"), 33.0f);
    EXPECT_EQ (saved.preset->note, "saved from the window");
    EXPECT_FALSE (isShowing (*editor, "preset-form"));
    EXPECT_EQ (processor().presetName(), "My Sound");
    EXPECT_EQ (barText(), "preset: My Sound");
    EXPECT_GE (rowOf ("My Sound"), 0) << "the list shows it at once";

    // Saving the user's preset in place again overwrites it, with no form.
    setHost ("Widener", 44.0f);
    // The loaded preset is now the user's, so the save button overwrites its file directly.
    click ("preset-save");
    EXPECT_EQ (Preset::readFile (UserPresets::fileFor ("My Sound", "Mine")).preset->values.at ("Widener"), 44.0f);
    EXPECT_FALSE (isShowing (*editor, "preset-form"));
}

TEST_F (PresetWindow, OnlyUserPresetsCanBeRenamedOrDeletedAndDeletingAsksFirst)
{
    click ("preset-name");
    // Init is not a user preset, so both buttons stay disabled.
    list().selectRow (rowOf ("Init"));
    EXPECT_FALSE (find<juce::Button> (*editor, "preset-rename").isEnabled());
    EXPECT_FALSE (find<juce::Button> (*editor, "preset-delete").isEnabled());

    list().selectRow (rowOf ("Narrow Test"));
    ASSERT_TRUE (find<juce::Button> (*editor, "preset-rename").isEnabled());
    click ("preset-rename");
    find<juce::TextEditor> (*editor, "preset-form-name").setText ("Thin Test");
    click ("preset-form-ok");
    // Renaming moves the file: the new name's file exists and the old one is gone.
    EXPECT_TRUE (UserPresets::fileFor ("Thin Test", "Test").existsAsFile());
    EXPECT_FALSE (UserPresets::fileFor ("Narrow Test", "Test").existsAsFile());

    list().selectRow (rowOf ("Thin Test"));
    click ("preset-delete");
    // Delete first asks; keep dismisses the question and the file stays.
    EXPECT_TRUE (UserPresets::fileFor ("Thin Test", "Test").existsAsFile()) << "nothing is deleted before the confirmation";
    click ("preset-keep");
    EXPECT_TRUE (UserPresets::fileFor ("Thin Test", "Test").existsAsFile());
    click ("preset-delete");
    // Only delete followed by confirm removes the file and the row.
    click ("preset-confirm");
    EXPECT_FALSE (UserPresets::fileFor ("Thin Test", "Test").existsAsFile());
    EXPECT_LT (rowOf ("Thin Test"), 0);
}

TEST_F (PresetWindow, AStarMarksAFavouriteThatTheFilterKeeps)
{
    click ("preset-name");
    const int wide = rowOf ("Wide Test");
    ASSERT_GE (wide, 0);
    // x = 8 lands on the star, which marks the row a favourite without loading it.
    clickRow (wide, 8.0f);
    EXPECT_EQ (processor().presetName(), "Init") << "a click on the star loads nothing";

    click ("preset-favourites-only");
    // Only the starred preset is left.
    ASSERT_EQ (browser().shownEntries().size(), 1u);
    EXPECT_EQ (rowOf ("Wide Test"), 0);

    // Kept per user: another window finds it.
    editor.reset();
    openEditor();
    click ("preset-name");
    click ("preset-favourites-only");
    EXPECT_EQ (browser().shownEntries().size(), 1u);
}

TEST_F (PresetWindow, EscapeClosesTheFormFirstThenTheBrowser)
{
    click ("preset-name");
    click ("preset-save-as");
    ASSERT_TRUE (isShowing (*editor, "preset-form"));
    // The first Escape closes only the form; the browser stays open for the second.
    browser().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (isShowing (*editor, "preset-form"));
    EXPECT_TRUE (browser().isVisible());
    browser().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (browser().isVisible());
}
