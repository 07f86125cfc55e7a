#pragma once

#include "PluginProcessor.h"
#include "support/TempFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace test_support
{
/** Writes a 24-bit WAV whose every channel holds generator(sampleIndex, channel). */
inline juce::File writeWav (const juce::File& file, int numSamples, double sampleRate, int numChannels,
                            const std::function<float (int, int)>& generator)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (channel, i, generator (i, channel));

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, (unsigned int) numChannels, 24, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, numSamples);
    return file;
}

/** A steady level: resampled, it stays the same level, so gains can be read straight off the output. */
inline juce::File writeConstantWav (const juce::File& file, float level, double seconds = 4.0, double sampleRate = 48000.0)
{
    return writeWav (file, (int) (seconds * sampleRate), sampleRate, 1, [level] (int, int) { return level; });
}

inline juce::File writeSineWav (const juce::File& file, double hz, float level, double seconds = 4.0, double sampleRate = 48000.0)
{
    return writeWav (file, (int) (seconds * sampleRate), sampleRate, 1,
                     [=] (int i, int) { return level * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / sampleRate); });
}

/** A library folder in the temp directory, removed again at the end of the test. */
struct TemporaryLibrary
{
    TemporaryLibrary() { root.createDirectory(); }
    ~TemporaryLibrary() { root.deleteRecursively(); }

    juce::File addSettings (const juce::String& fileName, const juce::String& text) const
    {
        auto file = root.getChildFile ("-Settings").getChildFile (fileName);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text, false, false, "\n"); // keep the line ends exactly as given
        return file;
    }

    /** An instrument folder with one constant-level sample answering every key, rooted at note 48. */
    juce::File addConstantInstrument (const juce::String& name, float level) const
    {
        auto folder = root.getChildFile (name);
        writeConstantWav (folder.getChildFile ("048-000-127.wav"), level);
        return folder;
    }

    juce::File root{uniqueTempFile ("tessivo-library")};
};

/** Sets a parameter through the host path, in real units. */
inline void setParameter (Tessivo_DorvexAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** A prepared processor with a stereo buffer and MIDI helpers. */
struct PreparedProcessor
{
    /** `beforePrepare` does what a host does between creating an instance and preparing it (a restore). */
    explicit PreparedProcessor (double rate = 48000.0, int block = 512, const juce::File& library = {},
                                const std::function<void (Tessivo_DorvexAudioProcessor&)>& beforePrepare = {})
        : sampleRate (rate), blockSize (block)
    {
        // Without a library of the test's own, an empty one: an installed library must not change results.
        processor.getLibrary().setFolder (library != juce::File() ? library : juce::File ("/nonexistent/tessivo-test-library"));
        if (beforePrepare)
            beforePrepare (processor);
        processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        buffer.setSize (2, blockSize);
    }

    /** Prepares again, as a host does before playback: settings made since take effect at once. */
    void reprepare() { processor.prepareToPlay (sampleRate, blockSize); }

    /** Renders one block, with the given MIDI at its first sample. */
    juce::AudioBuffer<float>& renderBlock (std::initializer_list<juce::MidiMessage> events = {})
    {
        juce::MidiBuffer midi;
        for (const auto& event : events)
            midi.addEvent (event, 0);
        buffer.clear();
        processor.processBlock (buffer, midi);
        return buffer;
    }

    /** Chooses an instrument as the browser does, lets the next block follow it (the one route an
        instrument change takes: the audio thread asks the change thread) and waits until it is loaded. */
    void chooseInstrument (int code)
    {
        processor.chooseInstrument (code);
        renderBlock();
        processor.waitForInstrumentChanges();
    }

    /** Renders `blocks` blocks and returns them joined. */
    juce::AudioBuffer<float> renderBlocks (int blocks, std::initializer_list<juce::MidiMessage> firstEvents = {})
    {
        juce::AudioBuffer<float> result (2, blocks * blockSize);
        for (int b = 0; b < blocks; ++b)
        {
            renderBlock (b == 0 ? firstEvents : std::initializer_list<juce::MidiMessage>{});
            for (int channel = 0; channel < 2; ++channel)
                result.copyFrom (channel, b * blockSize, buffer, channel, 0, blockSize);
        }
        return result;
    }

    Tessivo_DorvexAudioProcessor processor;
    double sampleRate;
    int blockSize;
    juce::AudioBuffer<float> buffer;
};
}
