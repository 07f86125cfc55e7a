#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Writes the library's files under one root folder and never replaces a file that is already there:
    the root must be new or empty, and every single write checks again. */
class LibraryWriter
{
public:
    explicit LibraryWriter (juce::File rootFolder);

    /** Creates the root folder; fails when it exists and holds anything. */
    juce::Result prepare();

    juce::Result writeSample (const juce::String& instrumentName, const juce::String& fileName, const juce::AudioBuffer<float>& audio,
                              double sampleRate);
    juce::Result writeSettings (const juce::String& text);

    juce::int64 getBytesWritten() const noexcept { return bytesWritten; }

private:
    juce::Result fileIsNew (const juce::File& file) const;

    juce::File root;
    juce::WavAudioFormat wavFormat;
    juce::int64 bytesWritten = 0;
};
