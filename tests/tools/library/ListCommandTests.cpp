/*
 * Builds a small library on disk and checks LibraryView and ListCommand against it: two settings
 * texts name five instruments, each instrument folder holds two WAV tones, and Zed also holds a
 * text file with a .wav name. The first test reads the view and the plugin's own pages from the
 * same root and requires the same groups, order and codes. The second matches the view's sample
 * list against what a SamplerInstrument loads. The others pin codeFor's limits and the order of
 * the listing's lines. Each test builds its own SmallLibrary, and its TemporaryFolder base deletes
 * the folder afterwards.
 */
#include "LibraryToolTestSupport.h"

#include "LibraryView.h"
#include "ListCommand.h"

#include "library/InstrumentLibrary.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace library_tool_test;

namespace
{
struct SmallLibrary : TemporaryFolder
{
    SmallLibrary()
    {
        const auto settings = InstrumentLibrary::settingsFolder (root);
        settings.createDirectory();
        // Judging by the listing test, each "Settings" line gives an instrument's number and then
        // its group: "Zed Settings: 3, 1," is printed as number 3 in Group 1, and Odd's "12, 3"
        // puts it in group 3, which has no browser code.
        settings.getChildFile ("A Settings.txt")
            .replaceWithText ("Instruments: Zed, alpha, Bass 2, Bass 10\n-END\n"
                              "Zed Settings: 3, 1,\nalpha Settings: 4, 0,\n"
                              "Bass 2 Settings: 7, 0,\nBass 10 Settings: 8, 2,\n",
                              false, false, "\n");
        settings.getChildFile ("B Settings.txt").replaceWithText ("Instruments: Odd\n-END\nOdd Settings: 12, 3,\n", false, false, "\n");
        for (const auto* name : {"Zed", "alpha", "Bass 2", "Bass 10", "Odd"})
        {
            // The name fields give the root and key range: "024-000-030" is listed as root 24,
            // keys 0-30. The second name's middle field is not a number, and the listing test
            // expects root 40, keys 32-40 for it.
            writeAudio (root.getChildFile (name).getChildFile ("024-000-030 low.wav"), tone (40.0, 8000.0, 0.2), 8000.0);
            writeAudio (root.getChildFile (name).getChildFile ("040-dow-009 high.wav"), tone (80.0, 8000.0, 0.2), 8000.0);
        }
        // This is listed as a sample but expected to be "not loaded, no reader for it", so one
        // entry has loads false.
        root.getChildFile ("Zed").getChildFile ("050-041-127 text.wav").replaceWithText ("not audio");
    }
};

std::vector<juce::String> namesOf (const std::vector<Instrument>& records)
{
    std::vector<juce::String> names;
    for (const auto& record : records)
        names.push_back (record.name);
    return names;
}
} // namespace

TEST (LibraryView, GroupsAndCodesAreThePluginsOwn)
{
    SmallLibrary library;
    // The processor is prepared at 48 kHz and 512 samples on the same root, so its pages come from
    // the files the view reads.
    test_support::PreparedProcessor host (48000.0, 512, library.root);
    const auto& processor = host.processor;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto view = LibraryView::read (library.root, formats);

    // The loop indexes this three-element array up to LibraryView::numGroups, so numGroups must
    // not exceed 3.
    const std::vector<Instrument>* pluginGroups[] = {&processor.instrumentsOnPage (0), &processor.instrumentsOnPage (1),
                                                     &processor.instrumentsOnPage (2)};
    for (int group = 0; group < LibraryView::numGroups; ++group)
    {
        std::vector<juce::String> names;
        for (size_t position = 0; position < view.groups[(size_t) group].size(); ++position)
        {
            const auto& entry = view.entries[view.groups[(size_t) group][position]];
            names.push_back (entry.record.name);
            // Codes are group * 100 + position: the second entry of group 0 is code 1, and the
            // first entry of group 1 is code 100.
            EXPECT_EQ (entry.code, group * 100 + (int) position);
        }
        EXPECT_EQ (names, namesOf (*pluginGroups[group])) << "group " << group;
    }
    // Compared with all instruments, not just the pages, so entries in no browser group (Odd,
    // group 3) must be in the view too.
    EXPECT_EQ (view.entries.size(), processor.getLibrary().getAllInstruments().size());
}

TEST (LibraryView, SamplesAreTheFilesTheLoaderUses)
{
    SmallLibrary library;
    // A hidden file is added, and the sample count must still equal the sampler's file count, so
    // the view skips exactly the files the loader skips.
    library.root.getChildFile ("Zed").getChildFile (".hidden.wav").replaceWithText ("hidden");

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto view = LibraryView::read (library.root, formats);
    const auto* zed = view.find ("Zed");
    ASSERT_NE (zed, nullptr);

    SamplerInstrument sampler;
    sampler.loadInstrument (zed->folder);
    ASSERT_EQ ((int) zed->samples.size(), sampler.sampleFiles.size());
    int loading = 0;
    for (const auto& sample : zed->samples)
        loading += sample.loads ? 1 : 0;
    // Only samples marked loads should become sounds; Zed's text file is counted in samples but
    // not here.
    EXPECT_EQ (loading, sampler.synth.getNumSounds());
}

TEST (LibraryView, CodesPastAGroupsHundredPlacesSelectNothing)
{
    // Groups 0 and 1 each take 100 positions. Group 2's codes run past 299 (position 150 gives
    // 350) but stop before 1000, so position 800 gives nothing.
    EXPECT_EQ (LibraryView::codeFor (0, 99), 99);
    EXPECT_EQ (LibraryView::codeFor (0, 100), std::nullopt);
    EXPECT_EQ (LibraryView::codeFor (1, 0), 100);
    EXPECT_EQ (LibraryView::codeFor (1, 100), std::nullopt);
    EXPECT_EQ (LibraryView::codeFor (2, 150), 350);
    EXPECT_EQ (LibraryView::codeFor (2, 800), std::nullopt) << "1000 is the custom sample's code";
}

TEST (ListCommand, PrintsGroupsCodesNumbersAndKeyMaps)
{
    SmallLibrary library;
    std::ostringstream out;
    // A return of 0 means the listing succeeded; the text check below then runs on what it
    // printed.
    ASSERT_EQ (ListCommand::run (library.root, out), 0);
    const auto text = juce::String (out.str());

    const char* inOrder[] = {
        "2 settings text(s), 5 instrument(s)",
        "Group 0",
        "code 0     number 7     \"Bass 2\"",
        "024-000-030 low.wav: root 24 (C1), keys 0-30 (C-1..F#1)",
        "040-dow-009 high.wav: root 40 (E2), keys 32-40 (G#1..E2)",
        "code 1     number 4     \"alpha\"",
        "Group 1",
        "code 100   number 3     \"Zed\"",
        "050-041-127 text.wav: root 50 (D3), keys 41-127 (F2..G9); not loaded, no reader for it",
        "Group 2",
        "code 200   number 8     \"Bass 10\"",
        "In no browser group (loaded only by number)",
        "group 3:   no code    number 12    \"Odd\"",
    };
    // Each search starts where the previous line was found, so lines must appear in this order.
    // jmax keeps position from moving back when a line is missing and indexOf returns -1.
    int position = 0;
    for (const auto* line : inOrder)
    {
        const int at = text.indexOf (position, line);
        EXPECT_GE (at, 0) << "missing or out of order: " << line << "\n" << text;
        position = juce::jmax (position, at);
    }
}
