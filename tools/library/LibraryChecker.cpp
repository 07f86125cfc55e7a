/*
 * Inspects a LibraryView and collects findings, each with a path, a reason and whether it is a
 * problem or only a note. The constructor runs every check in a fixed order, and each check
 * appends to the shared findings list through report. When the library folder is missing, the
 * constructor records that one finding and stops. run builds the view with JUCE's basic audio
 * formats, prints each finding and a summary, and returns 1 only when some finding is a problem,
 * so notes never change the exit code.
 */
#include "LibraryChecker.h"

#include "KeyMap.h"

#include "library/InstrumentLibrary.h"
#include "engine/SamplerInstrument.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace
{
// Appended to an instrument name to form the key searched for in a settings text, e.g. "Piano
// Settings: ".
constexpr const char* settingsKeySuffix = " Settings: ";

juce::String quotedNames (const std::vector<juce::String>& names)
{
    juce::StringArray quoted;
    for (const auto& name : names)
        quoted.add (name.quoted());
    return quoted.joinIntoString (", ");
}

/** Runs of notes (low, high) for which `wanted` holds. */
std::vector<std::pair<int, int>> runsOf (const std::function<bool (int)>& wanted)
{
    std::vector<std::pair<int, int>> runs;
    for (int note = KeyMap::lowestNote; note <= KeyMap::highestNote; ++note)
    {
        if (! wanted (note))
            continue;
        // Extends the last run when the note follows it directly, and otherwise opens a new run:
        // notes 3, 4, 5 and 9 give (3,5) and (9,9).
        if (! runs.empty() && runs.back().second == note - 1)
            runs.back().second = note;
        else
            runs.push_back ({note, note});
    }
    return runs;
}

juce::String describeRuns (const std::vector<std::pair<int, int>>& runs)
{
    juce::StringArray parts;
    for (const auto& [low, high] : runs)
        parts.add (low == high ? juce::String (low) : juce::String (low) + "-" + juce::String (high));
    return parts.joinIntoString (", ");
}
} // namespace

LibraryChecker::LibraryChecker (const LibraryView& viewToCheck) : view (viewToCheck)
{
    if (! view.root.isDirectory())
    {
        report (view.root, "no library folder here: the plug-in finds no instrument");
        return;
    }

    checkSettingsTexts();
    checkListedNames();
    checkNumbers();
    checkFolders();
    checkUnlistedFolders();
}

int LibraryChecker::numProblems() const
{
    // Counts only findings marked as problems; notes are left out.
    return (int) std::count_if (findings.begin(), findings.end(), [] (const auto& f) { return f.problem; });
}

void LibraryChecker::report (const juce::File& file, const juce::String& reason, bool problem)
{
    report (file.getFullPathName(), reason, problem);
}

void LibraryChecker::report (const juce::String& path, const juce::String& reason, bool problem)
{
    findings.push_back ({path, reason, problem});
}

void LibraryChecker::checkSettingsTexts()
{
    if (view.settingsFiles.empty())
        report (InstrumentLibrary::settingsFolder (view.root), "no settings text (\"*Settings.txt*\"): the plug-in lists no instrument");

    for (size_t i = 0; i < view.settingsFiles.size(); ++i)
    {
        // settingsTexts holds the loaded text of settingsFiles at the same index, because
        // LibraryView::read fills both lists in one pass.
        const auto& text = view.settingsTexts[i];
        // Each text is parsed on its own, so a text that lists nothing is reported even when
        // another text does list instruments.
        if (InstrumentLibrary::parseInstruments ({text}).empty())
            report (view.settingsFiles[i], "lists no instrument: it needs \"Instruments: \" with names separated by \", \", "
                                           "a line break and \"-END\"");

        // The plug-in takes the first place a key occurs, even inside another instrument's line.
        for (const auto& entry : view.entries)
        {
            const auto key = entry.record.name + settingsKeySuffix;
            const int at = text.indexOf (key);
            // Only the first occurrence is checked. At 0, or right after a line break, the key
            // starts a line of its own; -1 means the key is absent. If "Grand Piano Settings: 3,
            // 0," comes before any line of "Piano", the key for "Piano" is found after a space and
            // reported.
            if (at > 0 && text[at - 1] != '\n')
            {
                // lastIndexOfChar gives -1 when no line break comes before the key, so lineStart
                // becomes 0 for the first line.
                const int lineStart = text.substring (0, at).lastIndexOfChar ('\n') + 1;
                report (view.settingsFiles[i], entry.record.name.quoted() + " takes its number and group from the line " +
                                                   text.substring (lineStart, text.indexOf (at, "\n")).trim().quoted() +
                                                   ", which belongs to another instrument");
            }
        }
    }
}

void LibraryChecker::checkListedNames()
{
    // The std::map counts each name, and the names are then reported in sorted order.
    std::map<juce::String, int> timesListed;
    for (const auto& entry : view.entries)
        ++timesListed[entry.record.name];

    for (const auto& [name, count] : timesListed)
        if (count > 1)
            report (InstrumentLibrary::settingsFolder (view.root),
                    name.quoted() + " is listed " + juce::String (count) + " times: the browser shows it that often");

    for (const auto& entry : view.entries)
    {
        const auto& record = entry.record;
        if (record.name.endsWithChar ('\r'))
            report (InstrumentLibrary::settingsFolder (view.root),
                    record.name.trimEnd().quoted() + " ends in a carriage return: a settings text has Windows line ends before \"-END\"");
        // A negative idNumber is treated here as a missing settings line for that record.
        if (record.idNumber < 0)
            report (InstrumentLibrary::settingsFolder (view.root),
                    record.name.quoted() + " has no \"" + record.name + " Settings: N, G,\" line: it cannot be reloaded by number");
        // A group outside 0..numGroups-1 is only a note (problem is false). A group in range whose
        // entry has no code, because LibraryView::codeFor found its place unreachable, is a
        // problem.
        if (record.group < 0 || record.group >= LibraryView::numGroups)
            report (InstrumentLibrary::settingsFolder (view.root),
                    record.name.quoted() + " is in group " + juce::String (record.group) +
                        ": no browser page shows it, "
                        "only its number loads it",
                    false);
        else if (! entry.code)
            report (InstrumentLibrary::settingsFolder (view.root), record.name.quoted() + " is past the 100th place of group " +
                                                                       juce::String (record.group) +
                                                                       ": its browser code selects another instrument");
    }
}

void LibraryChecker::checkNumbers()
{
    // Negative numbers are skipped here, since checkListedNames already reports them.
    std::map<int, std::vector<juce::String>> namesByNumber;
    for (const auto& entry : view.entries)
        if (entry.record.idNumber >= 0)
            namesByNumber[entry.record.idNumber].push_back (entry.record.name);

    for (const auto& [number, names] : namesByNumber)
        if (std::set<juce::String> (names.begin(), names.end()).size() > 1)
            report (InstrumentLibrary::settingsFolder (view.root), "number " + juce::String (number) + " is used by " +
                                                                       quotedNames (names) + ": a saved project reloads only " +
                                                                       names.front().quoted());
}

void LibraryChecker::checkFolders()
{
    for (const auto& entry : view.entries)
    {
        // An empty File is what LibraryView::read stores when InstrumentLibrary::folderFor gives
        // no folder for the name.
        if (entry.folder == juce::File())
            report (InstrumentLibrary::settingsFolder (view.root),
                    entry.record.name.quoted() + " is not a plain folder name: the plug-in loads nothing for it");
        else if (! entry.folder.isDirectory())
            report (entry.folder, "listed in a settings text, but there is no such folder: the instrument plays nothing");
        else
        {
            checkSamples (entry);
            checkKeyCoverage (entry);
        }
    }
}

void LibraryChecker::checkUnlistedFolders()
{
    std::set<juce::String> listed;
    for (const auto& entry : view.entries)
        listed.insert (entry.record.name);

    const auto settings = InstrumentLibrary::settingsFolder (view.root);
    // The scan is non-recursive and looks at directories only. Hidden folders and the settings
    // folder are skipped, and folder names are matched exactly against the listed names.
    for (const auto& entry : juce::RangedDirectoryIterator (view.root, false, "*", juce::File::findDirectories))
        if (! entry.isHidden() && entry.getFile() != settings && listed.count (entry.getFile().getFileName()) == 0)
            report (entry.getFile(), "no settings text lists this folder: the browser does not show it");
}

void LibraryChecker::checkSamples (const LibraryView::Entry& entry)
{
    for (const auto& sample : entry.samples)
    {
        // One sample can give several findings: a naming one, then at most one of the two format
        // ones, then a length one.
        if (! KeyMap::followsNaming (sample.file.getFileName()))
            report (sample.file, "name does not follow \"RRR-LLL-HHH name\" or \"RRR-dow-CCC name\": the plug-in reads root " +
                                     juce::String (sample.range.root) + ", keys " +
                                     (sample.range.high < sample.range.low ? juce::String ("none") : KeyMap::describeKeys (sample.range)));
        // convertible and loads never hold together, because LibraryView sets convertible only
        // when the plug-in cannot read the file.
        if (sample.convertible)
            report (sample.file, "audio, but not in a format its extension names: the plug-in cannot open it");
        else if (! sample.loads)
            report (sample.file, "not audio the plug-in can read: it is skipped");
        if (sample.loads && sample.seconds > SamplerInstrument::maxSampleSeconds)
            report (sample.file, juce::String (sample.seconds, 1) + " s long: the plug-in plays only the first " +
                                     juce::String ((int) SamplerInstrument::maxSampleSeconds) + " s");
    }
}

void LibraryChecker::checkKeyCoverage (const LibraryView::Entry& entry)
{
    // Only samples the plug-in loads count for overlaps and gaps.
    std::vector<const LibraryView::Sample*> loading;
    for (const auto& sample : entry.samples)
        if (sample.loads)
            loading.push_back (&sample);

    // Sorting by low key puts each overlap on the file whose range starts no higher.
    std::sort (loading.begin(), loading.end(), [] (auto* a, auto* b) { return a->range.low < b->range.low; });
    // Returning here keeps an empty folder from also reporting every key from 0 to 127 as missing.
    if (loading.empty())
    {
        report (entry.folder, "no sample in it loads: the instrument plays nothing");
        return;
    }

    const auto answers = [] (const LibraryView::Sample& s, int note) { return note >= s.range.low && note <= s.range.high; };
    // Every pair is compared once over all 128 keys; for example, ranges 0-42 and 40-127 share
    // keys 40-42.
    for (size_t i = 0; i < loading.size(); ++i)
        for (size_t j = i + 1; j < loading.size(); ++j)
            if (const auto shared = runsOf ([&] (int n) { return answers (*loading[i], n) && answers (*loading[j], n); }); ! shared.empty())
                report (loading[i]->file, "answers keys " + describeRuns (shared) + " that " + loading[j]->file.getFileName().quoted() +
                                              " also answers: which one plays is not defined");

    // A key is missing when no loading sample's range holds it; with ranges 0-30 and 40-127, keys
    // 31-39 are reported.
    const auto missing =
        runsOf ([&] (int note) { return std::none_of (loading.begin(), loading.end(), [&] (auto* s) { return answers (*s, note); }); });
    if (! missing.empty())
        report (entry.folder, "keys " + describeRuns (missing) + " play nothing: no sample answers them");
}

int LibraryChecker::run (const juce::File& libraryFolder, std::ostream& out)
{
    juce::AudioFormatManager formats;
    // Registering JUCE's basic formats lets LibraryView open the samples.
    formats.registerBasicFormats();
    const auto view = LibraryView::read (libraryFolder, formats);
    const LibraryChecker checker (view);

    for (const auto& finding : checker.getFindings())
        out << (finding.problem ? "problem: " : "note: ") << finding.path << ": " << finding.reason << "\n";

    const int problems = checker.numProblems();
    out << "checked " << libraryFolder.getFullPathName() << ": " << view.entries.size() << " instrument(s), "
        << (problems == 0 ? juce::String ("no problems") : juce::String (problems) + " problem(s)") << "\n";
    return problems == 0 ? 0 : 1;
}
