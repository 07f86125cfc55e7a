#include "engine/SampleReading.h"

#include "engine/SampleFileLimits.h"
#include "engine/SampleKeyRange.h"
#include "library/InstrumentLibrary.h"

#include <atomic>
#include <optional>
#include <thread>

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

    std::vector<Zone> zones ((size_t) result.files.size());
    for (size_t i = 0; i < zones.size(); ++i)
        zones[i].file = result.files[(int) i];
    readZones (formats, zones, stop);

    Zone* shown = nullptr;
    juce::StringArray unreadable;
    for (auto& zone : zones)
    {
        if (zone.stopped || (zone.sound != nullptr && zone.sound->wasStopped()))
        {
            result.stopped = true;
            return result;
        }
        if (zone.reader == nullptr)
        {
            unreadable.add (zone.file.getFileName());
            continue;
        }
        if (zone.sound != nullptr)
            result.sounds.add (zone.sound);
        shown = &zone;
    }

    // Only the last file of the folder is shown.
    if (shown != nullptr)
    {
        result.waveform = waveformOf (*shown->reader, shown->sound.get(), stop);
        result.stopped = result.waveform == nullptr;
    }

    result.problem = describeFolderProblem (folder, result.files.size(), unreadable);
    return result;
}

void SampleReading::readZones (juce::AudioFormatManager& formats, std::vector<Zone>& zones, const ReadStop& stop)
{
    std::atomic<size_t> next{0};
    const auto work = [&]
    {
        for (auto i = next++; i < zones.size(); i = next++)
        {
            auto& zone = zones[i];
            // A file is opened only when its turn comes, so a stopped read leaves the rest unopened.
            if (readShouldStop (stop))
            {
                zone.stopped = true;
                continue;
            }
            zone.reader = createReader (formats, zone.file);
            if (zone.reader == nullptr)
                continue;
            const auto range = SampleKeyRange::fromFileName (zone.file.getFileName());
            zone.sound = readSound (*zone.reader, range.noteSet(), range.root, stop);
        }
    };

    // Two files at once: page faults and format conversion keep one core busy per file, and the
    // machines this runs on have at least two.
    std::optional<std::thread> helper;
    if (zones.size() > 1)
        helper.emplace (work);
    work();
    if (helper)
        helper->join();
}

std::shared_ptr<const WaveformOverview> SampleReading::waveformOf (juce::AudioFormatReader& reader, const SampleSound* sound, const ReadStop& stop)
{
    // A sound that holds the whole file already has the view's samples; only a file longer than a
    // sound keeps is read again.
    const auto length = waveformLength (reader);
    if (sound != nullptr && sound->getLength() == length && sound->getAudioData().getNumChannels() > 0)
        return WaveformOverview::fromSamples (sound->getAudioData().getReadPointer (0), length, waveformColumns);
    return WaveformOverview::read (reader, length, waveformColumns, stop);
}

SampleReading::Result SampleReading::readCustom (std::unique_ptr<juce::AudioFormatReader> reader, int sampleNote,
                                                 const juce::String& problem, const ReadStop& stop, const RootPicker& pickRoot)
{
    Result result;
    result.problem = problem;
    if (reader == nullptr)
        return result;

    juce::BigInteger allNotes;
    allNotes.setRange (0, numMidiNotes, true);
    auto sound = readSound (*reader, allNotes, sampleNote + customRootOffset, stop);
    if (sound != nullptr && ! sound->wasStopped() && pickRoot)
        if (const auto picked = pickRoot (*reader, *sound))
            sound->setRootNote (*picked + customRootOffset);
    result.waveform = waveformOf (*reader, sound != nullptr && ! sound->wasStopped() ? sound.get() : nullptr, stop);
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

juce::int64 SampleReading::waveformLength (const juce::AudioFormatReader& reader)
{
    return juce::jlimit ((juce::int64) 0, maxWaveformSamples, SampleFileLimits::readableLength (reader));
}
