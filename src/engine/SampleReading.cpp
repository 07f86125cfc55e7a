#include "engine/SampleReading.h"

#include "engine/SampleFileLimits.h"
#include "engine/SampleKeyRange.h"
#include "library/InstrumentLibrary.h"

namespace
{
constexpr const char* soundName = "i";
constexpr double soundAttackSeconds = 0.0;
constexpr double soundReleaseSeconds = 0.4;
constexpr int numMidiNotes = 128;

// The waveform view shows the whole file up to this many samples (a compressed file's claimed length
// is not bounded by its size, and the overview reads every sample it shows).
constexpr juce::int64 maxWaveformSamples = juce::int64 (1) << 25;

/** What a folder load could not find or read, with the path it looked at; empty when nothing. */
juce::String describeFolderProblem (const juce::File& folder, int numFiles, const juce::StringArray& unreadable)
{
    constexpr int namesShown = 3;
    const auto path = folder.getFullPathName();
    if (! folder.isDirectory())
        return "Instrument folder not found: " + path;
    if (numFiles == 0)
        return "No samples in " + path;
    if (unreadable.isEmpty())
        return {};

    auto names = unreadable.joinIntoString (", ", 0, namesShown);
    if (unreadable.size() > namesShown)
        names << ", ...";
    return "Could not read " + juce::String (unreadable.size()) + " of " + juce::String (numFiles) + " samples in " + path + ": " + names;
}
} // namespace

SampleReading::Result SampleReading::readFolder (juce::AudioFormatManager& formats, const juce::File& folder, const ReadStop& stop)
{
    Result result;
    result.files = InstrumentLibrary::sampleFilesIn (folder);

    std::unique_ptr<juce::AudioFormatReader> lastReader;
    juce::StringArray unreadable;

    for (const auto& file : result.files)
    {
        if (readShouldStop (stop))
        {
            result.stopped = true;
            return result;
        }

        const auto range = SampleKeyRange::fromFileName (file.getFileName());
        auto reader = createReader (formats, file);
        if (reader == nullptr)
        {
            unreadable.add (file.getFileName());
            continue;
        }

        auto sound = readSound (*reader, range.noteSet(), range.root, stop);
        if (sound != nullptr && sound->wasStopped())
        {
            result.stopped = true;
            return result;
        }
        if (sound != nullptr)
            result.sounds.add (sound);
        lastReader = std::move (reader);
    }

    // Only the last file of the folder is shown, so only its channel is read a second time.
    if (lastReader != nullptr)
    {
        result.waveform = readWaveform (*lastReader, stop);
        result.stopped = result.waveform == nullptr;
    }

    result.problem = describeFolderProblem (folder, result.files.size(), unreadable);
    return result;
}

SampleReading::Result SampleReading::readCustom (std::unique_ptr<juce::AudioFormatReader> reader, int sampleNote, const juce::String& problem,
                                                 const ReadStop& stop)
{
    Result result;
    result.problem = problem;
    if (reader == nullptr)
        return result;

    juce::BigInteger allNotes;
    allNotes.setRange (0, numMidiNotes, true);
    auto sound = readSound (*reader, allNotes, sampleNote + customRootOffset, stop);
    result.waveform = readWaveform (*reader, stop);
    result.stopped = (sound != nullptr && sound->wasStopped()) || result.waveform == nullptr;
    if (sound != nullptr && ! result.stopped)
        result.sounds.add (sound);
    return result;
}

std::unique_ptr<juce::AudioFormatReader> SampleReading::createReader (juce::AudioFormatManager& formats, const juce::File& file)
{
    // A file whose header claims what no real audio has is refused like one that cannot be read.
    std::unique_ptr<juce::AudioFormatReader> reader (file.existsAsFile() ? formats.createReaderFor (file) : nullptr);
    if (reader != nullptr && ! SampleFileLimits::isPlausible (*reader))
        reader.reset();
    return reader;
}

SampleSound::Ptr SampleReading::readSound (juce::AudioFormatReader& reader, const juce::BigInteger& notes, int rootNote, const ReadStop& stop)
{
    // The sound takes the sampler's envelope when it is installed.
    return new SampleSound (soundName, reader, notes, rootNote, soundAttackSeconds, soundReleaseSeconds, maxSampleSeconds, stop);
}

std::shared_ptr<const WaveformOverview> SampleReading::readWaveform (juce::AudioFormatReader& reader, const ReadStop& stop)
{
    const auto length = juce::jlimit ((juce::int64) 0, maxWaveformSamples, SampleFileLimits::readableLength (reader));
    return WaveformOverview::read (reader, length, waveformColumns, stop);
}
