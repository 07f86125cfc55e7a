/*
 * Reads a library into memory: every settings text, the instrument records parsed from all of them
 * together, and each record's folder. When asked, it also reads each sample's key range and
 * whether it can be read. Records in a valid group get a browser code from their position in that
 * group, in listing order; lookups then scan the entries linearly.
 */
#include "LibraryView.h"

#include "SampleFile.h"

#include "library/InstrumentLibrary.h"

namespace
{
constexpr int customSampleCode = 1000;

std::vector<LibraryView::Sample> samplesIn (const juce::File& folder, juce::AudioFormatManager& formats)
{
    std::vector<LibraryView::Sample> samples;
    for (const auto& file : InstrumentLibrary::sampleFilesIn (folder))
    {
        LibraryView::Sample sample;
        sample.file = file;
        sample.range = SampleKeyRange::fromFileName (file.getFileName());
        const auto opened = SampleFile::open (formats, file);
        sample.loads = opened.pluginReadsIt;
        // convertible means some registered format opens the file even though the plug-in would
        // not read it, so it excludes loads.
        sample.convertible = opened.reader != nullptr && ! opened.pluginReadsIt;
        sample.seconds = opened.seconds();
        samples.push_back (sample);
    }
    return samples;
}
} // namespace

LibraryView LibraryView::read (const juce::File& libraryFolder, juce::AudioFormatManager& formats, bool readSamples)
{
    LibraryView view;
    view.root = libraryFolder;
    view.settingsFiles = InstrumentLibrary::settingsFiles (libraryFolder);
    for (const auto& file : view.settingsFiles)
        view.settingsTexts.push_back (file.loadFileAsString());

    for (const auto& record : InstrumentLibrary::parseInstruments (view.settingsTexts))
    {
        Entry entry;
        entry.record = record;
        entry.folder = InstrumentLibrary::folderFor (libraryFolder, record.name);
        if (readSamples && entry.folder != juce::File())
            entry.samples = samplesIn (entry.folder, formats);

        // The group's size before the push is this entry's position in the group, and the stored
        // index is the one the entry gets in entries.
        if (record.group >= 0 && record.group < numGroups)
        {
            auto& group = view.groups[(size_t) record.group];
            entry.code = codeFor (record.group, group.size());
            group.push_back (view.entries.size());
        }
        view.entries.push_back (std::move (entry));
    }
    return view;
}

std::optional<int> LibraryView::codeFor (int group, size_t position)
{
    const int code = group * codesPerGroup + (int) position;
    // In the last group, any position counts except the one that gives customSampleCode; in the
    // other groups, only the first codesPerGroup positions are reachable.
    const bool reachable = group == numGroups - 1 ? code != customSampleCode : position < (size_t) codesPerGroup;
    return reachable ? std::optional<int> (code) : std::nullopt;
}

bool LibraryView::numberIsTaken (int idNumber) const
{
    for (const auto& entry : entries)
        if (entry.record.idNumber == idNumber)
            return true;
    return false;
}

int LibraryView::highestNumber() const
{
    // Starting at 0 keeps negative idNumbers from counting, and gives 0 when nothing is listed.
    int highest = 0;
    for (const auto& entry : entries)
        highest = juce::jmax (highest, entry.record.idNumber);
    return highest;
}

const LibraryView::Entry* LibraryView::find (const juce::String& name) const
{
    // When a name is listed more than once, the earliest entry is returned.
    for (const auto& entry : entries)
        if (entry.record.name == name)
            return &entry;
    return nullptr;
}
