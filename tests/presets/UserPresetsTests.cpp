/*
 * Tests where user presets are stored and how they are found, replaced, renamed and removed, and
 * how PresetBank joins them to the factory bank for search, stepping and favourites. UserPresets
 * keeps one folder setting that useFolder sets and folder() returns. Each test that writes points
 * it at a fresh temporary folder through TemporaryPresetFolder and puts it back afterwards.
 * Presets are saved as category/name.xml, and scan reads preset files back from subfolders of any
 * name.
 */
#include "presets/PresetBank.h"
#include "presets/UserPresets.h"

#include "parameters/ParameterTable.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

namespace
{
/** The user's preset folder pointed at a fresh temp folder for one test. */
struct TemporaryPresetFolder
{
    // Members are built before this body runs, so previous already holds the folder in use before
    // it is replaced.
    TemporaryPresetFolder() { UserPresets::useFolder (root.getChildFile ("Presets")); }
    ~TemporaryPresetFolder()
    {
        // The old setting is restored before the temporary tree is deleted, so later tests see the
        // folder they had before.
        UserPresets::useFolder (previous);
        root.deleteRecursively();
    }

    juce::File previous{UserPresets::folder()};
    // The Presets child of this unique path is where saves go. The root itself lies outside that
    // folder, which the rename test uses to place a file beside it.
    juce::File root{test_support::uniqueTempFile ("tessivo-user")};
};

Preset named (const juce::String& name, const juce::String& category, const juce::String& note = {})
{
    Preset preset;
    preset.name = name;
    preset.category = category;
    preset.note = note;
    // Both an id number and a folder name are set, so the preset passes the source checks in
    // Preset::read.
    preset.source.idNumber = 7;
    preset.source.folderName = "Deep Sine";
    preset.values = {{"Widener", 40.0f}};
    return preset;
}

juce::StringArray namesIn (const std::vector<UserPresets::Entry>& entries)
{
    juce::StringArray names;
    for (const auto& entry : entries)
        names.add (entry.preset.category + "/" + entry.preset.name);
    return names;
}
}

TEST (UserPresets, SavedPresetsAreFoundByCategoryAndNameAndHandCopiedFilesAppear)
{
    TemporaryPresetFolder folder;
    ASSERT_TRUE (UserPresets::save (named ("Wide One", "Wide")).wasOk());
    ASSERT_TRUE (UserPresets::save (named ("Alpha", "Subs")).wasOk());
    // The saved file's path is built from the category and then the name.
    EXPECT_TRUE (UserPresets::folder().getChildFile ("Wide/Wide One.xml").existsAsFile());

    // Copied in by hand, in a folder of its own choosing, beside a file that is no preset.
    const auto copied = UserPresets::folder().getChildFile ("From a friend/Gift.xml");
    copied.getParentDirectory().createDirectory();
    // The category comes from the preset inside the file, not from its folder, so this entry lists
    // as "Character/Gift".
    copied.replaceWithText (named ("Gift", "Character").toXmlText());
    UserPresets::folder().getChildFile ("Subs/broken.xml").replaceWithText ("<nope");

    juce::StringArray problems;
    const auto entries = UserPresets::scan (&problems);
    // Entries are expected in category order and then name order, and broken.xml is left out of
    // them.
    EXPECT_EQ (namesIn (entries), juce::StringArray ({"Character/Gift", "Subs/Alpha", "Wide/Wide One"}));
    ASSERT_EQ (problems.size(), 1);
    // Each problem begins with the file's path relative to the preset folder.
    EXPECT_TRUE (problems[0].startsWith ("Subs/broken.xml")) << problems[0];
}

TEST (UserPresets, SavingAgainReplacesTheFileWithNothingLeftBehind)
{
    TemporaryPresetFolder folder;
    ASSERT_TRUE (UserPresets::save (named ("Same", "Subs", "first")).wasOk());
    ASSERT_TRUE (UserPresets::save (named ("Same", "Subs", "second")).wasOk());
    // The search is recursive over every file, so a temporary file left in any category folder
    // would make the count 2.
    const auto files = UserPresets::folder().findChildFiles (juce::File::findFiles, true, "*");
    ASSERT_EQ (files.size(), 1) << "no temporary file stays";
    EXPECT_EQ (Preset::readFile (files[0]).preset->note, "second");
}

TEST (UserPresets, NamesNeverLeadOutsideTheFolder)
{
    TemporaryPresetFolder folder;
    for (const auto& [name, category] : std::vector<std::pair<juce::String, juce::String>>{
             {"../../escape", "Subs"}, {"a/b\\c", "../.."}, {"...", ""}, {"/etc/passwd", "/tmp"}})
    {
        SCOPED_TRACE (name + " in " + category);
        // Whatever the name and category hold, the file must land exactly at folder/category/file.
        // Even "..." with an empty category gets a category folder of its own.
        const auto file = UserPresets::fileFor (name, category);
        EXPECT_TRUE (file.isAChildOf (UserPresets::folder())) << file.getFullPathName();
        EXPECT_EQ (file.getParentDirectory().getParentDirectory(), UserPresets::folder()) << "one level of category folders";
    }
}

TEST (UserPresets, RenameAndDeleteWorkOnUserFilesOnly)
{
    TemporaryPresetFolder folder;
    ASSERT_TRUE (UserPresets::save (named ("Old Name", "Subs")).wasOk());
    ASSERT_TRUE (UserPresets::save (named ("Taken", "Subs")).wasOk());
    const auto file = UserPresets::fileFor ("Old Name", "Subs");

    // rename keeps the category, so "Taken" collides with the other Subs preset and must fail.
    EXPECT_TRUE (UserPresets::rename (file, "Taken").failed()) << "another preset of the category has that name";
    ASSERT_TRUE (UserPresets::rename (file, "New Name").wasOk());
    EXPECT_FALSE (file.existsAsFile());
    // The name stored inside the file changes as well as the file name.
    const auto renamed = Preset::readFile (UserPresets::fileFor ("New Name", "Subs"));
    ASSERT_TRUE (renamed.preset.has_value());
    EXPECT_EQ (renamed.preset->name, "New Name");

    // root is the parent of the preset folder, so this file sits beside it, not in it. remove must
    // refuse it and leave it in place.
    const auto outside = folder.root.getChildFile ("outside.xml");
    outside.replaceWithText (named ("Outside", "Subs").toXmlText());
    EXPECT_TRUE (UserPresets::remove (outside).failed());
    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_TRUE (UserPresets::remove (UserPresets::fileFor ("New Name", "Subs")).wasOk());
    // Only "Taken" remains.
    EXPECT_EQ (UserPresets::scan().size(), 1u);
}

TEST (UserPresets, TheFolderFollowsXdgDataHome)
{
    const auto testFolder = UserPresets::folder();
    UserPresets::useFolder ({}); // the user's own, as the plug-in finds it; nothing is written here
    const auto old = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // getEnvironmentVariable gives the same empty default for an unset variable and an empty one,
    // so getenv records whether there is a value to restore.
    const bool hadOld = std::getenv ("XDG_DATA_HOME") != nullptr;
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    setenv ("XDG_DATA_HOME", "/srv/data", 1);
    // An absolute XDG_DATA_HOME is used as the base, with Tessivo/Dorvex/Presets beneath it.
    EXPECT_EQ (UserPresets::folder(), juce::File ("/srv/data/Tessivo/Dorvex/Presets"));
    setenv ("XDG_DATA_HOME", "relative/data", 1); // not absolute: ignored, as the base directory rule says
    EXPECT_EQ (UserPresets::folder(), home.getChildFile (".local/share/Tessivo/Dorvex/Presets"));
    unsetenv ("XDG_DATA_HOME");
    // When unset, the folder falls back to .local/share in the home folder, the same as for the
    // relative value.
    EXPECT_EQ (UserPresets::folder(), home.getChildFile (".local/share/Tessivo/Dorvex/Presets"));

    // The variable is put back only if it was set; otherwise the unsetenv above already left it as
    // found.
    if (hadOld)
        setenv ("XDG_DATA_HOME", old.toRawUTF8(), 1);
    UserPresets::useFolder (testFolder);
}

TEST (PresetBank, TheFactoryBankLeadsWithInitAndEveryFactoryPresetReads)
{
    const auto& factory = PresetBank::factoryPresets();
    ASSERT_FALSE (factory.empty());
    // Init must lead the bank and hold exactly one value, the default, for every parameter stored
    // in presets.
    EXPECT_EQ (factory.front().name, "Init");
    for (const auto& definition : ParameterTable::all())
        if (definition.isIn (ParameterDefinition::storedInPreset))
        {
            ASSERT_EQ (factory.front().values.count (definition.id), 1u) << definition.id;
            EXPECT_EQ (factory.front().values.at (definition.id), definition.defaultValue) << definition.id;
        }
    juce::StringArray names;
    for (const auto& preset : factory)
    {
        EXPECT_FALSE (preset.category.isEmpty()) << preset.name;
        // Factory names must be unique, and every factory preset must have a category.
        EXPECT_FALSE (names.contains (preset.name)) << "two factory presets called " << preset.name;
        names.add (preset.name);
    }
}

TEST (PresetBank, SearchStepAndFavouritesKeptPerUser)
{
    TemporaryPresetFolder folder;
    ASSERT_TRUE (UserPresets::save (named ("Night Drive", "Distorted", "dark and wide")).wasOk());
    ASSERT_TRUE (UserPresets::save (named ("Morning", "Subs")).wasOk());

    PresetBank bank;
    bank.rescan();
    const int factoryCount = (int) PresetBank::factoryPresets().size();
    // The bank holds the factory presets followed by the two saved ones.
    ASSERT_EQ ((int) bank.entries().size(), factoryCount + 2);
    const int night = bank.indexOf ("Night Drive");
    ASSERT_GE (night, factoryCount) << "user presets follow the factory bank";
    // indexOf accepts either a bare name or category/name.
    EXPECT_EQ (bank.indexOf ("Distorted/Night Drive"), night);

    // Every word must appear in some field, with case ignored. Here "dark" and "wide" are both
    // found in the note.
    EXPECT_EQ (bank.search ("DARK wide"), std::vector<int> ({night})) << "every word, in any case, in any field";
    EXPECT_TRUE (bank.search ("dark narrow").empty());

    const int last = (int) bank.entries().size() - 1;
    // step wraps at both ends. From -1, meaning no selection, a step of +1 gives the first entry.
    EXPECT_EQ (bank.step (last, +1), 0);
    EXPECT_EQ (bank.step (0, -1), last);
    EXPECT_EQ (bank.step (-1, +1), 0);

    ASSERT_TRUE (bank.setFavourite (night, true).wasOk());
    // A new bank built after the favourite was set still sees it, so favourites outlive the bank
    // that set them.
    PresetBank again;
    again.rescan();
    EXPECT_TRUE (again.isFavourite (again.indexOf ("Night Drive")));
    // An empty query matches every entry, and the second argument keeps only the favourites.
    EXPECT_EQ (again.search ("", true), std::vector<int> ({again.indexOf ("Night Drive")}));
    ASSERT_TRUE (again.setFavourite (again.indexOf ("Night Drive"), false).wasOk());
    PresetBank third;
    third.rescan();
    // Clearing the favourite persists to a new bank as well.
    EXPECT_TRUE (third.search ("", true).empty());
}
