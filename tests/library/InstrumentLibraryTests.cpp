/*
 * Tests how the library is read: settings texts parsed into instrument records sorted by name,
 * settings files gathered from a library's "-Settings" folder, and lookups of an instrument's
 * folder and of a record by id number. The parsing test runs a table of cases, each giving one or
 * more texts and the records expected in order, and expectRecords compares them field by field.
 * The reading tests build files in a temporary folder and pass what readSettingsTexts returns on
 * to parseInstruments, so both steps are checked together.
 */
#include "engine/SamplerTestSupport.h"

#include "library/InstrumentLibrary.h"

#include <gtest/gtest.h>

using namespace sampler_test;

namespace
{
// One expected record: listIndex is its place in the sorted list, while idNumber and group come
// from the instrument's "Settings" line, and the cases expect -1 and 0 where no line matches.
struct Record
{
    const char* name;
    int listIndex, idNumber, group;
};

struct ParseCase
{
    const char* description;
    std::vector<juce::String> texts;
    std::vector<Record> expected;
};

void expectRecords (const std::vector<Instrument>& actual, const std::vector<Record>& expected)
{
    // ASSERT rather than EXPECT, so that a size mismatch ends the check before the loop indexes
    // past the end of actual.
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (actual[i].name, juce::String (expected[i].name));
        EXPECT_EQ (actual[i].listIndex, expected[i].listIndex);
        EXPECT_EQ (actual[i].idNumber, expected[i].idNumber);
        EXPECT_EQ (actual[i].group, expected[i].group);
    }
}

// The list runs from "Instruments:" to "-END", and each name then gets a "<name> Settings: <id>,
// <group>," line that may sit anywhere in the text.
const juce::String exampleText = "Instruments: Bass A, Bass B, Long Tail\n-END\n"
                                 "Bass A Settings: 1, 0,\nBass B Settings: 2, 1,\nLong Tail Settings: 7, 2,\n";
}

TEST (InstrumentLibraryParsing, SettingsTextsBecomeSortedRecords)
{
    // Traced rules: "Zed" sorts before "alpha" and "Bass 10" before "Bass 2" because '1' < '2'.
    // "Sub Settings" is found inside the earlier "Deep Sub Settings: 5, 1," line, so Sub also gets
    // 5 and 1. With atoi-like reading, "+12abc" gives 12, "-3x" gives -3, "x" gives 0 and "7 2"
    // gives 7. In the merged case the second text's "Mid Settings: 8, 1," replaces the first
    // text's 1 and 0.
    const std::vector<ParseCase> cases{
        {"the example text", {exampleText}, {{"Bass A", 0, 1, 0}, {"Bass B", 1, 2, 1}, {"Long Tail", 2, 7, 2}}},
        {"code-point order",
         {"Instruments: alpha, Zed, Bass 2, Bass 10\n-END"},
         {{"Bass 10", 0, -1, 0}, {"Bass 2", 1, -1, 0}, {"Zed", 2, -1, 0}, {"alpha", 3, -1, 0}}},
        {"lines before the list, in any order",
         {"B Settings: 4, 2,\nA Settings: 3, 1,\nInstruments: A, B\n-END"},
         {{"A", 0, 3, 1}, {"B", 1, 4, 2}}},
        {"CR LF keeps the CR in the last name, which then matches no line",
         {"Instruments: A, B\r\n-END\r\nA Settings: 1, 0,\r\nB Settings: 2, 1,\r\n"},
         {{"A", 0, 1, 0}, {"B\r", 1, -1, 0}}},
        {"a key found inside a longer name's line",
         {"Instruments: Sub, Deep Sub\n-END\nDeep Sub Settings: 5, 1,\nSub Settings: 3, 0,\n"},
         {{"Deep Sub", 0, 5, 1}, {"Sub", 1, 5, 1}}},
        {"duplicates stay", {"Instruments: Twin, Twin\n-END\nTwin Settings: 9, 1,\n"}, {{"Twin", 0, 9, 1}, {"Twin", 1, 9, 1}}},
        {"group 3 is kept", {"Instruments: Odd\n-END\nOdd Settings: 12, 3,\n"}, {{"Odd", 0, 12, 3}}},
        {"empty items are dropped", {"Instruments: A, , B, \n-END"}, {{"A", 0, -1, 0}, {"B", 1, -1, 0}}},
        {"numbers read like atoi",
         {"Instruments: A, B\n-END\nA Settings:  +12abc, -3x,\nB Settings: x, 7 2,\n"},
         {{"A", 0, 12, -3}, {"B", 1, 0, 7}}},
        {"no second comma: group 0", {"Instruments: A\n-END\nA Settings: 4, 2"}, {{"A", 0, 4, 0}}},
        {"no comma after the key at all: number 0 and group 0", {"Instruments: A\n-END\nA Settings: 42"}, {{"A", 0, 0, 0}}},
        {"without -END there is no list", {"Instruments: A, B\nA Settings: 1, 0,\n"}, {}},
        {"-END without Instruments: there is no list", {"A, B\n-END\nA Settings: 1, 0,\n"}, {}},
        {"-END before the list", {"-END\nInstruments: A, B\n"}, {}},
        {"garbage", {juce::String ("\x01\x02 Settings: ,,,, -END"), juce::String(), "Instruments: "}, {}},
        {"two texts merge into one list, the later text's line wins",
         {"Instruments: Mid, Zulu\n-END\nMid Settings: 1, 0,\n", "Instruments: Alpha\n-END\nAlpha Settings: 2, 2,\nMid Settings: 8, 1,\n"},
         {{"Alpha", 0, 2, 2}, {"Mid", 1, 8, 1}, {"Zulu", 2, -1, 0}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // All texts go to parseInstruments at once, which is how the lists of several files become
        // one sorted list.
        expectRecords (InstrumentLibrary::parseInstruments (c.texts), c.expected);
    }
}

TEST (InstrumentLibraryReading, EverySettingsFileInTheSettingsFolderIsReadHiddenOnesToo)
{
    TemporaryFolder library;
    // Written with LF line ends: replaceWithText would otherwise write CR LF, and the CR stays in the
    // last listed name.
    const auto settings = library.root.getChildFile ("-Settings");
    // Three of these files are expected to be read (Main, the hidden .User and the .bak file).
    // readme.txt, the folder named like a settings file and the file outside "-Settings" are not.
    settings.createDirectory();
    settings.getChildFile ("Main Settings.txt").replaceWithText ("Instruments: Deep\n-END\nDeep Settings: 7, 0,\n", false, false, "\n");
    settings.getChildFile (".User Settings.txt").replaceWithText ("Instruments: Hidden\n-END\nHidden Settings: 3, 1,\n", false, false, "\n");
    settings.getChildFile ("Old Settings.txt.bak").replaceWithText ("Instruments: Backup\n-END\n", false, false, "\n");
    settings.getChildFile ("readme.txt").replaceWithText ("Instruments: Ignored\n-END\n");
    settings.getChildFile ("Nested Settings.txt").createDirectory();
    library.root.getChildFile ("Stray Settings.txt").replaceWithText ("Instruments: Outside\n-END\n");

    const auto texts = InstrumentLibrary::readSettingsTexts (library.root);
    EXPECT_EQ (texts.size(), 3u);
    // "Backup" comes first only because of the name sort; its file has no Settings line, so its id
    // is -1.
    expectRecords (InstrumentLibrary::parseInstruments (texts), {{"Backup", 0, -1, 0}, {"Deep", 1, 7, 0}, {"Hidden", 2, 3, 1}});
}

TEST (InstrumentLibraryReading, AMissingLibraryOrSettingsFolderGivesNoTexts)
{
    TemporaryFolder library;
    EXPECT_TRUE (InstrumentLibrary::readSettingsTexts (library.root).empty());
    EXPECT_TRUE (InstrumentLibrary::readSettingsTexts (library.root.getChildFile ("nowhere")).empty());
    // A file named "-Settings" where the folder should be gives no texts, just as a missing folder
    // does.
    library.root.getChildFile ("-Settings").replaceWithText ("a file, not a folder");
    EXPECT_TRUE (InstrumentLibrary::readSettingsTexts (library.root).empty());
}

TEST (InstrumentLibraryLookup, OnlyDirectChildrenOfTheLibraryAreInstrumentFolders)
{
    // This path is only composed, never touched, so it need not exist.
    const juce::File library ("/library/root");
    EXPECT_EQ (InstrumentLibrary::folderFor (library, "Deep Sine"), library.getChildFile ("Deep Sine"));
    // Each of these names is empty, a dot entry, or contains a separator or a parent step, so none
    // can be a direct child and each gives an empty File.
    for (const char* name : {"", ".", "..", "../etc", "a/b", "a\\b", "/abs"})
        EXPECT_EQ (InstrumentLibrary::folderFor (library, name), juce::File()) << name;

    // The appended line also names id 7, yet the lookup must still return Long Tail.
    const auto instruments = InstrumentLibrary::parseInstruments ({exampleText + "Bass A Settings: 7, 0,"});
    ASSERT_NE (InstrumentLibrary::findByIdNumber (instruments, 7), nullptr);
    EXPECT_EQ (InstrumentLibrary::findByIdNumber (instruments, 7)->name, "Long Tail");
    EXPECT_EQ (InstrumentLibrary::findByIdNumber (instruments, 99), nullptr);
}
