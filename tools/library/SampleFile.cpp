#include "SampleFile.h"

#include "engine/SampleFileLimits.h"

namespace
{
constexpr const char* unityNoteKey = "MidiUnityNote"; // JUCE's key for both the WAV and the AIFF chunk
}

SampleFile SampleFile::open (juce::AudioFormatManager& formats, const juce::File& file)
{
    SampleFile sample;
    if (! file.existsAsFile())
        return sample;

    sample.reader.reset (formats.createReaderFor (file));
    sample.pluginReadsIt = sample.reader != nullptr;
    if (sample.reader == nullptr)
        sample.reader.reset (formats.createReaderFor (file.createInputStream()));

    // A header that claims what no real audio has is refused, as the plug-in refuses it.
    if (sample.reader != nullptr && ! SampleFileLimits::isPlausible (*sample.reader))
    {
        sample.reader.reset();
        sample.pluginReadsIt = false;
    }
    return sample;
}

double SampleFile::seconds() const
{
    if (reader == nullptr || reader->sampleRate <= 0.0)
        return 0.0;
    return (double) SampleFileLimits::readableLength (*reader) / reader->sampleRate;
}

juce::AudioBuffer<float> SampleFile::readAudio (double maxSeconds) const
{
    const auto limit = (juce::int64) (maxSeconds * reader->sampleRate);
    const int length = (int) juce::jlimit ((juce::int64) 0, limit, SampleFileLimits::readableLength (*reader));
    juce::AudioBuffer<float> audio ((int) reader->numChannels, length);
    audio.clear();
    reader->read (&audio, 0, length, 0, true, true);
    return audio;
}

std::optional<int> SampleFile::metadataRoot() const
{
    if (reader == nullptr || ! reader->metadataValues.containsKey (unityNoteKey))
        return std::nullopt;

    const int note = reader->metadataValues[unityNoteKey].getIntValue();
    if (note < 0 || note > 127)
        return std::nullopt;
    return note;
}
