/*
 * Builds small libraries in temporary folders, from hand-written settings texts and sample files
 * or from the rendered demo instruments, reads each into a LibraryView and runs a LibraryChecker
 * over it. The tests look at the findings, each a path, a reason and a problem flag, and at the
 * status LibraryChecker::run returns when given only the folder and a stream. Findings with the
 * flag clear are notes, which numProblems does not count.
 */
#include "LibraryToolTestSupport.h"

#include "DemoInstruments.h"
#include "LibraryChecker.h"
#include "LibraryWriter.h"

#include "library/InstrumentLibrary.h"

#include <gtest/gtest.h>

using namespace library_tool_test;

namespace
{
constexpr double rate = 8000.0; // small files; the checks do not care about the sound

// Writes a 100 Hz tone to library/instrument/fileName; 0.5 s by default, longer only where a
// length finding is wanted.
juce::File writeSample (const juce::File& library, const juce::String& instrument, const juce::String& fileName, double seconds = 0.5)
{
    return writeAudio (library.getChildFile (instrument).getChildFile (fileName), tone (100.0, rate, seconds), rate);
}

// Formats are registered before reading so the samples can be opened; the view goes into the
// caller's variable, which stays in scope while the checker is used.
LibraryChecker check (const juce::File& library, LibraryView& view)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    view = LibraryView::read (library, formats);
    return LibraryChecker (view);
}

// Prepares the writer, then writes each demo sample at its root, then the settings text. A failing
// ASSERT leaves only this helper, so the calling test goes on and its own checks then fail.
void writeDemoLibrary (const juce::File& root)
{
    LibraryWriter writer (root);
    ASSERT_TRUE (writer.prepare().wasOk());
    const auto instruments = DemoInstruments::all();
    for (const auto& instrument : instruments)
        for (const auto& sample : DemoInstruments::samplesOf (instrument))
            ASSERT_TRUE (writer
                             .writeSample (instrument.name, sample.fileName, DemoInstruments::render (instrument, sample.root),
                                           instrument.sampleRate)
                             .wasOk());
    ASSERT_TRUE (writer.writeSettings (DemoInstruments::settingsText (instruments)).wasOk());
}
} // namespace

TEST (LibraryChecker, ReportsEachFaultWithItsFile)
{
    TemporaryFolder folder;
    const auto library = folder.root;
    const auto settings = InstrumentLibrary::settingsFolder (library);
    settings.createDirectory();
    // Dup A and Dup B share number 5, Ghost has a line but no folder, Unnumbered has no line, and
    // the Deep Sub line comes before the Sub line, which the expected finding for Sub relies on.
    settings.getChildFile ("Main Settings.txt")
        .replaceWithText ("Instruments: Fine, Bad Name, Overlap, Gaps, Dup A, Dup B, Ghost, Broken, Long, Unnumbered, Sub, Deep Sub\n-END\n"
                          "Fine Settings: 1, 0,\nBad Name Settings: 2, 0,\nOverlap Settings: 3, 0,\nGaps Settings: 4, 0,\n"
                          "Dup A Settings: 5, 1,\nDup B Settings: 5, 1,\nGhost Settings: 6, 1,\nBroken Settings: 7, 1,\n"
                          "Long Settings: 8, 2,\nDeep Sub Settings: 10, 2,\nSub Settings: 11, 2,\n",
                          false, false, "\n");
    // Passing nullptr keeps the CRLF endings as written; the sample folder for Crlf is created
    // with a trailing carriage return in its name.
    settings.getChildFile ("Windows Settings.txt")
        .replaceWithText ("Instruments: Crlf\r\n-END\r\nCrlf Settings: 12, 0,\r\n", false, false, nullptr);
    // With no Instruments line this file lists no instrument, which is a finding of its own.
    settings.getChildFile ("Empty Settings.txt").replaceWithText ("nothing listed here\n", false, false, "\n");

    for (const auto* name : {"Fine", "Dup A", "Dup B", "Unnumbered", "Sub", "Deep Sub", "Crlf\r"})
        writeSample (library, name, "036-000-127 ok.wav");
    // Bad Name covers keys 0-40 with its one well-named file, so 41-127 are reported empty.
    writeSample (library, "Bad Name", "036-000-040 ok.wav");
    writeSample (library, "Bad Name", "bass C2.wav");
    // Ranges 0-40 and 38-127 share keys 38-40; Gaps below leaves 31-39 between 0-30 and 40-127.
    writeSample (library, "Overlap", "036-000-040 low.wav");
    writeSample (library, "Overlap", "043-038-127 high.wav");
    writeSample (library, "Gaps", "036-000-030 low.wav");
    writeSample (library, "Gaps", "048-040-127 high.wav");
    writeSample (library, "Broken", "036-000-127 ok.wav");
    library.getChildFile ("Broken").getChildFile ("048-048-048 text.wav").replaceWithText ("not audio");
    writeSample (library, "Long", "036-000-127 long.wav", 12.5);
    writeSample (library, "Orphan", "036-000-127 ok.wav");

    struct Expected
    {
        const char* pathEnd;
        const char* reason;
    };
    const Expected expected[] = {
        {"Bad Name/bass C2.wav", "does not follow"},
        {"Bad Name", "keys 41-127 play nothing"},
        {"Overlap/036-000-040 low.wav", "answers keys 38-40 that \"043-038-127 high.wav\" also answers"},
        {"Gaps", "keys 31-39 play nothing"},
        {"-Settings", "number 5 is used by \"Dup A\", \"Dup B\""},
        {"Ghost", "no such folder"},
        {"Broken/048-048-048 text.wav", "not audio the plug-in can read"},
        {"Long/036-000-127 long.wav", "12.5 s long"},
        {"-Settings", "\"Unnumbered\" has no \"Unnumbered Settings: N, G,\" line"},
        {"Main Settings.txt", "\"Sub\" takes its number and group from the line \"Deep Sub Settings: 10, 2,\""},
        {"-Settings", "\"Crlf\" ends in a carriage return"},
        {"Empty Settings.txt", "lists no instrument"},
        {"Orphan", "no settings text lists this folder"},
    };

    LibraryView view;
    const auto checker = check (library, view);
    for (const auto& e : expected)
    {
        // A match needs the problem flag set, a path ending as given and a reason containing the
        // given text; other findings may appear too.
        const auto found =
            std::any_of (checker.getFindings().begin(), checker.getFindings().end(),
                         [&] (const auto& f) { return f.problem && f.path.endsWith (e.pathEnd) && f.reason.contains (e.reason); });
        EXPECT_TRUE (found) << e.pathEnd << ": " << e.reason;
    }

    for (const auto& f : checker.getFindings())
        EXPECT_FALSE (f.path.contains ("/Fine")) << "nothing is wrong with Fine: " << f.path << ": " << f.reason;

    std::ostringstream out;
    EXPECT_EQ (LibraryChecker::run (library, out), 1);
}

// Group 3 in the settings line must yield exactly one finding, a note, so the library still counts
// no problems.
TEST (LibraryChecker, GroupOutsideTheBrowserIsOnlyANote)
{
    TemporaryFolder folder;
    InstrumentLibrary::settingsFolder (folder.root).createDirectory();
    InstrumentLibrary::settingsFolder (folder.root)
        .getChildFile ("Settings.txt")
        .replaceWithText ("Instruments: Odd\n-END\nOdd Settings: 3, 3,\n", false, false, "\n");
    writeSample (folder.root, "Odd", "036-000-127 ok.wav");

    LibraryView view;
    const auto checker = check (folder.root, view);
    juce::String all;
    for (const auto& f : checker.getFindings())
        all << f.path << ": " << f.reason << "\n";
    ASSERT_EQ (checker.getFindings().size(), 1u) << all;
    EXPECT_FALSE (checker.getFindings()[0].problem);
    EXPECT_EQ (checker.numProblems(), 0);
}

TEST (LibraryChecker, IsSilentOnTheDemoLibrary)
{
    TemporaryFolder folder;
    const auto library = folder.root.getChildFile ("demo");
    writeDemoLibrary (library);

    LibraryView view;
    const auto checker = check (library, view);
    // One entry per demo instrument; any finding at all, note or problem, fails the test.
    EXPECT_EQ (view.entries.size(), DemoInstruments::all().size());
    for (const auto& f : checker.getFindings())
        ADD_FAILURE() << f.path << ": " << f.reason;

    std::ostringstream out;
    EXPECT_EQ (LibraryChecker::run (library, out), 0) << out.str();
}

TEST (LibraryChecker, AMissingLibraryIsAProblem)
{
    std::ostringstream out;
    // A folder that does not exist gives status 1 and a message naming the missing library folder.
    EXPECT_EQ (LibraryChecker::run (juce::File ("/nonexistent/tessivo-library"), out), 1);
    EXPECT_NE (out.str().find ("no library folder"), std::string::npos) << out.str();
}
