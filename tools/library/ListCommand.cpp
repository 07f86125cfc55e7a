/*
 * Prints the library the way LibraryView reads it. A header gives the counts, then each of the
 * three browser groups is listed in browser order, then any instrument whose group lies outside
 * them. Each instrument prints as one line with its browser code, number and quoted name. One line
 * per sample follows it, ordered by lowest key.
 */
#include "ListCommand.h"

#include "KeyMap.h"
#include "LibraryView.h"
#include "tuning/NoteName.h"

#include <algorithm>

namespace
{
juce::String numberText (const Instrument& record)
{
    // A negative idNumber prints as having no number, and 0 and up print as "number N".
    return record.idNumber < 0 ? juce::String ("no number") : "number " + juce::String (record.idNumber);
}

juce::String sampleLine (const LibraryView::Sample& sample)
{
    auto line = "      " + sample.file.getFileName() + ": root " + juce::String (sample.range.root) + " (" +
                NoteName::format (sample.range.root) + "), keys ";
    // A range whose high is below its low answers no key, so it prints "none" instead of a key
    // description.
    line << (sample.range.high < sample.range.low ? juce::String ("none") : KeyMap::describeKeys (sample.range));
    if (! sample.loads)
        line << "; not loaded, no reader for it";
    return line;
}

void printKeyMap (const LibraryView::Entry& entry, std::ostream& out)
{
    // A default File is the mark of a name that could lead outside the library. Both it and a
    // folder that is not a directory end the listing here, with no sample lines.
    if (entry.folder == juce::File() || ! entry.folder.isDirectory())
    {
        out << "      (no folder: plays nothing)\n";
        return;
    }
    if (entry.samples.empty())
        out << "      (empty folder: plays nothing)\n";

    // The sort works on a copy because entry is const, and stable_sort keeps folder order among
    // samples that start on the same key.
    auto samples = entry.samples;
    std::stable_sort (samples.begin(), samples.end(), [] (const auto& a, const auto& b) { return a.range.low < b.range.low; });
    for (const auto& sample : samples)
        out << sampleLine (sample) << "\n";
}

void printEntry (const LibraryView::Entry& entry, std::ostream& out)
{
    const auto code = entry.code ? "code " + juce::String (*entry.code) : juce::String ("no code");
    // Padding to 9 and 11 characters lines up the columns, for example "code 105 " next to "number
    // 12  ".
    out << "  " << code.paddedRight (' ', 9) << "  " << numberText (entry.record).paddedRight (' ', 11) << "  "
        << entry.record.name.quoted() << "\n";
    printKeyMap (entry, out);
}
} // namespace

namespace ListCommand
{
int run (const juce::File& libraryFolder, std::ostream& out)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto view = LibraryView::read (libraryFolder, formats);

    out << "Library " << libraryFolder.getFullPathName() << ": " << view.settingsFiles.size() << " settings text(s), "
        << view.entries.size() << " instrument(s)\n";

    for (int group = 0; group < LibraryView::numGroups; ++group)
    {
        out << "\nGroup " << group << "\n";
        for (const auto index : view.groups[(size_t) group])
            printEntry (view.entries[index], out);
    }

    bool headerPrinted = false;
    for (const auto& entry : view.entries)
    {
        // Entries in groups 0 to 2 were already printed by the loop above.
        if (entry.record.group >= 0 && entry.record.group < LibraryView::numGroups)
            continue;
        // exchange returns false only for the first such entry, so the header prints once, and not
        // at all when every group is in range.
        if (! std::exchange (headerPrinted, true))
            out << "\nIn no browser group (loaded only by number)\n";
        out << "  group " << entry.record.group << ": ";
        printEntry (entry, out);
    }
    // Returns 0 whatever the listing shows.
    return 0;
}
} // namespace ListCommand
