#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

/** An audio file opened the two ways that matter here: as the plug-in opens it (the format its
    extension names) and, failing that, by trying every format on its content. A file only the second
    way reads must be converted before the plug-in can play it. */
struct SampleFile
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    bool pluginReadsIt = false;

    static SampleFile open (juce::AudioFormatManager& formats, const juce::File& file);

    /** The length in seconds; 0 without a reader. */
    double seconds() const;
};
