/*
 * Tests the library tool's add command and the settings-text helpers it uses. Most tests build a
 * temporary library holding one user instrument and a demo settings file, write source audio
 * beside it, run the command through runAdd and addOptions, and check the exit code and printed
 * lines. They then read back what was written through InstrumentLibrary, and one test loads the
 * new instrument into the plug-in's processor and plays it. The last two tests call
 * UserSettingsText's withInstrument and whyNameIsRefused directly.
 */
#include "LibraryToolTestSupport.h"

#include "UserSettingsText.h"

#include "library/InstrumentLibrary.h"
#include "support/Measure.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <unistd.h>

using namespace library_tool_test;

namespace
{
constexpr double rate = 48000.0;

// Three seconds of the note's frequency with a second harmonic at 0.3 by default and no noise to
// speak of (-200 dB), so pitch detection has a clear tone.
juce::File writeTone (const juce::File& file, double note, float level = 0.5f, std::vector<double> harmonics = {1.0, 0.3})
{
    return writeAudio (file, tone (frequencyOf (note), rate, 3.0, std::move (harmonics), -200.0, level), rate);
}

/** A library with one instrument of its own in "User Settings.txt" and the demo-style text beside it. */
struct LibraryWithOneInstrument : TemporaryFolder
{
    // Existing takes number 4 in group 1 and Demo number 9 in group 0, so across both settings
    // files the highest number taken is 9.
    LibraryWithOneInstrument()
    {
        writeTone (library.getChildFile ("Existing").getChildFile ("036-000-127 old.wav"), 36);
        settings ("User Settings.txt", "Instruments: Existing\n-END\nExisting Settings: 4, 1,\n");
        settings ("Demo Settings.txt", "Instruments: Demo\n-END\nDemo Settings: 9, 0,\n");
        writeTone (library.getChildFile ("Demo").getChildFile ("040-000-127 demo.wav"), 40);
    }

    void settings (const juce::String& name, const juce::String& text) const
    {
        // Writes into the library's own settings folder with "\n" line ends, so texts compared
        // later match exactly.
        const auto folder = InstrumentLibrary::settingsFolder (library);
        folder.createDirectory();
        folder.getChildFile (name).replaceWithText (text, false, false, "\n");
    }

    juce::File source (const juce::String& name) const { return sources.getChildFile (name); }

    juce::File library = root.getChildFile ("library");
    juce::File sources = root.getChildFile ("sources");
};

std::vector<Instrument> readRecords (const juce::File& library)
{
    // Reads every settings text of the library, so the records include the demo instrument as well
    // as the user ones.
    return InstrumentLibrary::parseInstruments (InstrumentLibrary::readSettingsTexts (library));
}

/** Runs a command with the file-system rights of an ordinary user: root's rights ignore permission bits,
    and changing only the file-system user drops them for this thread. */
template <typename Function>
auto withoutRootRights (Function&& function)
{
    // Only a root process changes its file-system user, and it is set back to 0 after the call,
    // before the result is returned.
    const bool isRoot = geteuid() == 0;
    if (isRoot)
        setfsuid (65534);
    auto result = function();
    if (isRoot)
        setfsuid (0);
    return result;
}
} // namespace

TEST (AddCommand, DetectedRootsRoundTripThroughThePlugin)
{
    LibraryWithOneInstrument fixture;
    // No note in the names and no metadata: only detection can find the roots. The levels tell the samples apart.
    // Pure sines, so that even note 127 (the top sample 79 semitones up, at 12.5 kHz) stays below Nyquist.
    const auto low = writeTone (fixture.source ("first take.wav"), 36, 0.2f, {1.0});
    const auto middle = writeTone (fixture.source ("second take.wav"), 43, 0.4f, {1.0});
    const auto high = writeTone (fixture.source ("third take.wav"), 48, 0.6f, {1.0});

    const auto run = runAdd (addOptions (fixture.library, "Round Trip", {low, middle, high}));
    ASSERT_EQ (run.exitCode, 0) << run.err;
    EXPECT_NE (run.out.find ("first take.wav: root 36 (C2), detected 65.4"), std::string::npos) << run.out;
    EXPECT_NE (run.out.find ("second take.wav: root 43 (G2), detected 98.0"), std::string::npos) << run.out;
    EXPECT_NE (run.out.find ("third take.wav: root 48 (C3), detected 130.8"), std::string::npos) << run.out;
    // With 4 and 9 taken, the new instrument gets 10, one past the highest.
    EXPECT_NE (run.out.find ("number 10, group 0"), std::string::npos) << "the next number after the highest, 9: " << run.out;

    test_support::PreparedProcessor host (rate, 512, fixture.library);
    auto& processor = host.processor;
    // Choosing number 10 selects the new instrument, and with effects off the output level follows
    // the samples; the second prepareToPlay makes both settings take effect.
    test_support::setParameter (processor, "ID Num", 10.0f);
    test_support::setParameter (processor, "Effects On", 0.0f);
    processor.prepareToPlay (rate, 512);
    ASSERT_EQ (processor.sampler.synth.getNumSounds(), 3) << "instrument 10 loads its three samples";

    // Each note is measured where it sounds steadily: note 127 plays the 3 s sample 95 times faster, so it
    // lasts 31 ms; note 0 plays it at an eighth of the speed, an 8 Hz sine.
    struct Played
    {
        int note;
        float sampleLevel;
        int start, length;
    };
    // Note 40 lies nearest root 43 (the 0.4 sample), 127 takes root 48 and 0 takes root 36. Note
    // 127 is 79 semitones up, about 95 times faster, so the sample lasts about 31 ms and only
    // samples 200 to 1200 are measured; note 0 is 36 semitones down, an eighth of the speed, so
    // two seconds from half a second in are used.
    const Played played[] = {{40, 0.4f, 24000, 48000}, {127, 0.6f, 200, 1000}, {0, 0.2f, 24000, 96000}};
    std::map<int, float> levels;
    for (const auto& p : played)
    {
        // 300 blocks of 512 are 3.2 s, longer than any measuring window; the 100 blocks after the
        // note-off keep that note's tail out of the next note's render.
        const auto audio = host.renderBlocks (300, {juce::MidiMessage::noteOn (1, p.note, 1.0f)});
        host.renderBlocks (100, {juce::MidiMessage::noteOff (1, p.note)});
        levels[p.note] = audio.getRMSLevel (0, p.start, p.length);
        if (p.note == 40)
        {
            // About 82.4 Hz within 0.1 Hz: the 43 sample is repitched three semitones down.
            EXPECT_NEAR (test_support::zeroCrossingFrequency (audio.getReadPointer (0, p.start), p.length, rate), frequencyOf (40), 0.1);
        }
    }

    // The sine levels of the three samples differ, so the level each note plays at shows which one it came from.
    for (const auto& p : played)
        EXPECT_NEAR (levels[p.note] / levels[40], p.sampleLevel / 0.4f, 0.1f * p.sampleLevel / 0.4f) << "note " << p.note;
}

TEST (AddCommand, RefusalsLeaveTheLibraryAsItWas)
{
    struct Case
    {
        const char* what;
        juce::String name;
        std::vector<const char*> files;
        std::function<void (AddCommand::Options&)> adjust;
        const char* message;
        bool readOnlyLibrary = false;
    };
    const auto none = [] (AddCommand::Options&) {};
    // a C2.wav gets 36 from its name and b.wav is detected at 36; 9 is the demo's number; isting
    // occurs inside the line "Existing Settings"; hiss.wav is noise with no pitch to detect; group
    // 3 is outside the accepted groups.
    const std::vector<Case> cases{
        {"duplicate roots", "New", {"a C2.wav", "b.wav"}, none, "both have root 36"},
        {"a taken number", "New", {"b.wav"}, [] (auto& o) { o.number = 9; }, "number 9 is taken"},
        {"a slash in the name", "New/Bass", {"b.wav"}, none, "plain folder name"},
        {"a name of ..", "..", {"b.wav"}, none, "plain folder name"},
        {"a name inside another's settings line", "isting", {"b.wav"}, none, "plain search"},
        {"an unreadable file", "New", {"b.wav", "notes.wav"}, none, "notes.wav: not audio"},
        {"a missing file", "New", {"b.wav", "gone.wav"}, none, "gone.wav: no such file"},
        {"a file without a pitch", "New", {"b.wav", "hiss.wav"}, none, "give the root"},
        {"an existing instrument", "Existing", {"b.wav"}, none, "give --replace"},
        {"a group out of range", "New", {"b.wav"}, [] (auto& o) { o.group = 3; }, "--group must be"},
        {"an unwritable library", "New", {"b.wav"}, none, "needs the rights for that folder", true},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh fixture per case, so one refusal cannot leave anything behind for the next.
        LibraryWithOneInstrument fixture;
        writeTone (fixture.source ("a C2.wav"), 36);
        writeTone (fixture.source ("b.wav"), 36);
        fixture.source ("notes.wav").replaceWithText ("not audio");
        writeAudio (fixture.source ("hiss.wav"), noise (rate, 1.0), rate);

        juce::Array<juce::File> files;
        for (const auto* file : c.files)
            files.add (fixture.source (file));
        auto options = addOptions (fixture.library, c.name, files);
        c.adjust (options);

        if (c.readOnlyLibrary)
            fixture.library.setReadOnly (true, false);
        const auto before = snapshot (fixture.root);
        // Only the read-only case drops root rights, since as root the write would succeed despite
        // the permission bits.
        const auto run = c.readOnlyLibrary ? withoutRootRights ([&] { return runAdd (options); }) : runAdd (options);

        EXPECT_EQ (run.exitCode, 1);
        EXPECT_NE (run.err.find (c.message), std::string::npos) << run.err;
        // The snapshot covers the whole temporary folder, sources included, so any staged or
        // partly copied file would show.
        EXPECT_TRUE (snapshot (fixture.root) == before) << "the library changed";
    }
}

TEST (AddCommand, GivenRootsNameTheirFiles)
{
    LibraryWithOneInstrument fixture;
    const auto hiss = writeAudio (fixture.source ("hiss.wav"), noise (rate, 1.0), rate);
    const auto bass = writeTone (fixture.source ("bass.wav"), 43);

    auto options = addOptions (fixture.library, "Given", {hiss, bass});
    // A root given as file=note applies to that file alone; the noise file can only get its root
    // this way.
    options.roots.add ("hiss.wav=C2");
    const auto run = runAdd (options);
    ASSERT_EQ (run.exitCode, 0) << run.err;
    EXPECT_NE (run.out.find ("hiss.wav: root 36 (C2) as given"), std::string::npos) << run.out;
    // The hiss sample's key range ends at 39, below the bass sample's root 43.
    EXPECT_TRUE (fixture.library.getChildFile ("Given").getChildFile ("036-000-039 hiss.wav").existsAsFile());

    auto ambiguous = addOptions (fixture.library, "Ambiguous", {hiss, bass});
    ambiguous.roots.add ("36");
    // Both a bare note with several files and a name that is not among the files are refused.
    EXPECT_EQ (runAdd (ambiguous).exitCode, 1) << "a bare note with several files names none of them";
    ambiguous.roots = {"other.wav=36"};
    EXPECT_EQ (runAdd (ambiguous).exitCode, 1);
}

TEST (AddCommand, WritesTheSettingsTheReaderExpects)
{
    LibraryWithOneInstrument fixture;
    const auto bass = writeTone (fixture.source ("bass.wav"), 31);
    auto options = addOptions (fixture.library, "Low One", {bass});
    options.group = 2;
    options.number = 600;
    ASSERT_EQ (runAdd (options).exitCode, 0);

    const auto records = readRecords (fixture.library);
    // Records come in name order, Demo, Existing, then Low One, whichever file holds them.
    ASSERT_EQ (records.size(), 3u);
    EXPECT_EQ (records[0].name, "Demo");
    EXPECT_EQ (records[1].name, "Existing");
    EXPECT_EQ (records[1].idNumber, 4);
    EXPECT_EQ (records[2].name, "Low One");
    EXPECT_EQ (records[2].idNumber, 600);
    EXPECT_EQ (records[2].group, 2);
    // The new instrument joins the user file's list and gets its own settings line, while the demo
    // file stays as it was.
    EXPECT_EQ (InstrumentLibrary::settingsFolder (fixture.library).getChildFile ("User Settings.txt").loadFileAsString(),
               "Instruments: Existing, Low One\n-END\nExisting Settings: 4, 1,\nLow One Settings: 600, 2,\n");

    const auto folder = fixture.library.getChildFile ("Low One");
    EXPECT_EQ (InstrumentLibrary::sampleFilesIn (folder).size(), 1);
    // With one sample, its key range runs from 0 to 127.
    EXPECT_TRUE (folder.getChildFile ("031-000-127 bass.wav").existsAsFile());
    // No folder whose name starts with a dot remains beside the instruments after the copy.
    EXPECT_EQ (fixture.library.findChildFiles (juce::File::findDirectories, false, ".*").size(), 0) << "no staging folder is left";
}

TEST (AddCommand, CreatesTheLibraryAndItsSettingsWhenMissing)
{
    TemporaryFolder folder;
    const auto bass = writeTone (folder.root.getChildFile ("bass E1.flac"), 28);
    const auto library = folder.root.getChildFile ("new library");
    // Neither the library folder nor its settings exist beforehand.
    const auto run = runAdd (addOptions (library, "First", {bass}));
    ASSERT_EQ (run.exitCode, 0) << run.err;
    EXPECT_NE (run.out.find ("root 28 (E1) from the file name"), std::string::npos) << run.out;

    const auto records = readRecords (library);
    ASSERT_EQ (records.size(), 1u);
    // An empty library gives number 1 and group 0 when none are given.
    EXPECT_EQ (records[0].idNumber, 1);
    EXPECT_EQ (records[0].group, 0);
    // FLAC is kept as FLAC, only renamed for its root and key range.
    EXPECT_TRUE (library.getChildFile ("First").getChildFile ("028-000-127 bass E1.flac").existsAsFile()) << "copied as it is";
}

TEST (AddCommand, ConvertsOnlyWhatThePluginCannotOpen)
{
    LibraryWithOneInstrument fixture;
    // WAV content under an extension the plug-in does not open by.
    const auto disguised = writeTone (fixture.source ("bass.wav"), 36).getSiblingFile ("bass.sample");
    fixture.source ("bass.wav").moveFileTo (disguised);
    const auto run = runAdd (addOptions (fixture.library, "Converted", {disguised}));
    ASSERT_EQ (run.exitCode, 0) << run.err;
    EXPECT_NE (run.out.find ("converted to WAV"), std::string::npos) << run.out;

    const auto written = fixture.library.getChildFile ("Converted").getChildFile ("036-000-127 bass.wav");
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto sample = SampleFile::open (formats, written);
    ASSERT_TRUE (sample.pluginReadsIt);
    // The converted file keeps all 3 s, 144000 samples at 48 kHz.
    EXPECT_EQ (sample.reader->lengthInSamples, (juce::int64) (3.0 * rate));
}

TEST (AddCommand, ReplaceSwapsTheSamplesAndKeepsTheListing)
{
    LibraryWithOneInstrument fixture;
    const auto settingsFile = InstrumentLibrary::settingsFolder (fixture.library).getChildFile ("User Settings.txt");
    const auto settingsBefore = settingsFile.loadFileAsString();
    const auto bass = writeTone (fixture.source ("new G1.wav"), 31);

    auto options = addOptions (fixture.library, "Existing", {bass});
    options.replace = true;
    const auto run = runAdd (options);
    ASSERT_EQ (run.exitCode, 0) << run.err;
    EXPECT_NE (run.out.find ("replaced \"Existing\""), std::string::npos) << run.out;
    EXPECT_NE (run.out.find ("number 4, group 1, browser code 100"), std::string::npos) << run.out;

    const auto files = InstrumentLibrary::sampleFilesIn (fixture.library.getChildFile ("Existing"));
    ASSERT_EQ (files.size(), 1);
    EXPECT_EQ (files[0].getFileName(), "031-000-127 new G1.wav");
    // Replacing keeps the number and group, so the settings text stays byte for byte as before.
    EXPECT_EQ (settingsFile.loadFileAsString(), settingsBefore);

    options.number = 5;
    // Giving a different number along with replace is refused.
    EXPECT_EQ (runAdd (options).exitCode, 1) << "a replaced instrument keeps its number";
}

TEST (UserSettingsText, AddsTheInstrumentWithoutChangingWhatTheReaderSawBefore)
{
    const juce::String cases[] = {
        "",
        "Instruments: A, B\n-END\nA Settings: 1, 0,\nB Settings: 2, 1,\n",
        "Instruments: A\n-END\nA Settings: 1, 0,",            // no line break at the end
        "Instruments: \n-END\n",                              // an empty list
        "A Settings: 1, 0,\n",                                // lines but no list
        "-END\nInstruments: A\n",                             // markers the wrong way round: no list
        "Instruments: A, B\r\n-END\r\nA Settings: 1, 0,\r\n", // Windows line ends: B keeps its CR, as before
    };
    for (const auto& text : cases)
    {
        // The reference is the parse of the original text plus the new record, sorted by name to
        // match the order the parser returns.
        auto expected = InstrumentLibrary::parseInstruments ({text});
        // Number 12 in group 2, as passed to withInstrument below.
        expected.push_back ({"New One", -1, 12, 2});
        std::sort (expected.begin(), expected.end(), [] (const auto& a, const auto& b) { return a.name < b.name; });

        const auto records = InstrumentLibrary::parseInstruments ({UserSettingsText::withInstrument (text, "New One", 12, 2)});
        ASSERT_EQ (records.size(), expected.size()) << text;
        for (size_t i = 0; i < records.size(); ++i)
        {
            EXPECT_EQ (records[i].name, expected[i].name) << text;
            EXPECT_EQ (records[i].idNumber, expected[i].idNumber) << text;
            EXPECT_EQ (records[i].group, expected[i].group) << text;
        }
    }
}

TEST (UserSettingsText, RefusesNamesTheLibraryCannotHold)
{
    // A comma followed by a space is refused, while "Bass,Sub" without the space is accepted
    // further down.
    for (const auto* name : {"", ".", "..", "a/b", "a\\b", "Bass, Sub", ".hidden", "-Settings", " padded", "tab\there", "Weird -END",
                             "Instruments: x", "X Settings: 1"})
        EXPECT_TRUE (UserSettingsText::whyNameIsRefused (name).isNotEmpty()) << name;
    for (const auto* name : {"Bass", "Deep Sub 2", "Sub-Bass", "Bass,Sub", "808 (long)"})
        EXPECT_TRUE (UserSettingsText::whyNameIsRefused (name).isEmpty()) << name;
}
