/*
 * Opens an audio file first the way the plug-in does, by the format its extension names, and then
 * by trying every format on its content. A reader whose header fails the plug-in's plausibility
 * check is dropped.
 */
#include "SampleFile.h"

#include "engine/SampleFileLimits.h"

SampleFile SampleFile::open (juce::AudioFormatManager& formats, const juce::File& file)
{
    SampleFile sample;
    if (! file.existsAsFile())
        return sample;

    sample.reader.reset (formats.createReaderFor (file));
    // Only the first, extension-based attempt counts as the plug-in reading the file.
    sample.pluginReadsIt = sample.reader != nullptr;
    if (sample.reader == nullptr)
        sample.reader.reset (formats.createReaderFor (file.createInputStream()));

    // A header that claims what no real audio has is refused, as the plug-in refuses it.
    if (sample.reader != nullptr && ! SampleFileLimits::isPlausible (*sample.reader))
    {
        sample.reader.reset();
        // A refused header clears both the reader and the plug-in flag, so the file counts as
        // unreadable either way.
        sample.pluginReadsIt = false;
    }
    return sample;
}

double SampleFile::seconds() const
{
    if (reader == nullptr || reader->sampleRate <= 0.0)
        return 0.0;
    // Uses readableLength rather than the header's length, so the seconds match what is actually
    // read.
    return (double) SampleFileLimits::readableLength (*reader) / reader->sampleRate;
}
