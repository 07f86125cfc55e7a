#pragma once

#include "support/TempFiles.h"

#include "AddCommand.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace library_tool_test
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

inline double frequencyOf (double note) { return 440.0 * std::pow (2.0, (note - 69.0) / 12.0); }

/** A tone with the given harmonic amplitudes (1-based) and white noise at noiseDb below the tone's RMS. */
inline juce::AudioBuffer<float> tone (double hz, double sampleRate, double seconds, std::vector<double> harmonics = {1.0},
                                      double noiseDb = -200.0, float level = 0.5f)
{
    const int length = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> audio (1, length);
    double toneSquares = 0.0;
    for (size_t k = 0; k < harmonics.size(); ++k)
        toneSquares += harmonics[k] * harmonics[k] / 2.0;

    juce::Random random (1234);
    const double noiseRms = std::sqrt (toneSquares) * std::pow (10.0, noiseDb / 20.0);
    const double uniformToRms = std::sqrt (3.0); // a uniform value in -1..1 has RMS 1/sqrt(3)
    double peak = 0.0;
    for (int i = 0; i < length; ++i)
    {
        double value = 0.0;
        for (size_t k = 0; k < harmonics.size(); ++k)
            value += harmonics[k] * std::sin (twoPi * hz * (double) (k + 1) * i / sampleRate + 0.3 * (double) k);
        value += noiseRms * uniformToRms * (2.0 * random.nextDouble() - 1.0);
        audio.setSample (0, i, (float) value);
        peak = std::max (peak, std::abs (value));
    }
    audio.applyGain (level / (float) peak);
    return audio;
}

/** Uniform white noise: nothing a pitch detector should be sure of. */
inline juce::AudioBuffer<float> noise (double sampleRate, double seconds, float level = 0.5f)
{
    juce::AudioBuffer<float> audio (1, (int) (seconds * sampleRate));
    juce::Random random (99);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, level * (random.nextFloat() * 2.0f - 1.0f));
    return audio;
}

/** Writes audio as a 24-bit file of the format the extension names, with optional metadata. */
inline juce::File writeAudio (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate,
                              const juce::StringPairArray& metadata = {})
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension (file.getFileExtension());
    jassert (format != nullptr);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (new juce::FileOutputStream (file), sampleRate, (unsigned int) audio.getNumChannels(), 24, metadata, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return file;
}

/** A folder in the temp directory, removed at the end of the test. */
struct TemporaryFolder
{
    TemporaryFolder() { root.createDirectory(); }
    ~TemporaryFolder()
    {
        root.setReadOnly (false, true);
        root.deleteRecursively();
    }

    juce::File root{test_support::uniqueTempFile ("tessivo-tool")};
};

/** Every file under a folder with its bytes, to show that a refused command changed nothing. */
inline std::map<juce::String, juce::MemoryBlock> snapshot (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        juce::MemoryBlock bytes;
        if (entry.getFile().existsAsFile())
            entry.getFile().loadFileAsData (bytes);
        files[entry.getFile().getRelativePathFrom (folder) + (entry.isDirectory() ? "/" : "")] = bytes;
    }
    return files;
}

/** Runs `add` in-process and keeps what it printed. */
struct AddRun
{
    int exitCode = -1;
    std::string out, err;
};

inline AddRun runAdd (AddCommand::Options options)
{
    std::ostringstream out, err;
    AddRun run;
    run.exitCode = AddCommand (std::move (options), out, err).run();
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline AddCommand::Options addOptions (const juce::File& library, const juce::String& name, const juce::Array<juce::File>& files)
{
    AddCommand::Options options;
    options.library = library;
    options.name = name;
    for (const auto& file : files)
        options.files.add (file.getFullPathName());
    return options;
}
} // namespace library_tool_test
