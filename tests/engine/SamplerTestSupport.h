#pragma once

#include "engine/SampleSound.h"
#include "engine/SamplerInstrument.h"
#include "engine/SamplerVoice.h"
#include "engine/Synthesiser.h"

#include "support/TempFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace sampler_test
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

/** An envelope that is at full level from the first sample and stops at once: the output then shows
    the resampler alone. */
inline juce::ADSR::Parameters flatEnvelope() { return {0.0f, 0.0f, 1.0f, 0.0f}; }

inline juce::AudioBuffer<float> makeSignal (int numChannels, int numSamples, const std::function<float (int, int)>& generator)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (channel, i, generator (i, channel));
    return audio;
}

inline juce::AudioBuffer<float> sine (double hz, double sampleRate, int numSamples, float level = 1.0f)
{
    return makeSignal (1, numSamples, [=] (int i, int) { return level * (float) std::sin (twoPi * hz * i / sampleRate); });
}

inline juce::AudioBuffer<float> constant (float level, int numSamples, int numChannels = 1)
{
    return makeSignal (numChannels, numSamples, [=] (int, int) { return level; });
}

/** A WAV file in 32-bit float, so that the samples read back exactly as written. */
inline juce::File writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample = 32)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return file;
}

/** Where writeNonFiniteWav puts its non-finite samples. */
struct NonFiniteSpots
{
    static constexpr int nan = 1000;         // left channel
    static constexpr int positiveInf = 2000; // left channel
    static constexpr int negativeInf = 3000; // right channel
};

/** A stereo 32-bit float WAV of a 55 Hz sine at half scale, holding one NaN and one +Inf in the left
    channel and one -Inf in the right one (NonFiniteSpots): what a damaged or badly written float file
    hands the reader. */
inline juce::File writeNonFiniteWav (const juce::File& file, int numSamples = 48000, double sampleRate = 48000.0)
{
    auto audio = makeSignal (2, numSamples, [=] (int i, int) { return 0.5f * (float) std::sin (twoPi * 55.0 * i / sampleRate); });
    audio.setSample (0, NonFiniteSpots::nan, std::numeric_limits<float>::quiet_NaN());
    audio.setSample (0, NonFiniteSpots::positiveInf, std::numeric_limits<float>::infinity());
    audio.setSample (1, NonFiniteSpots::negativeInf, -std::numeric_limits<float>::infinity());
    return writeWav (file, audio, sampleRate, 32);
}

/** How many samples of the buffer are NaN or infinite. */
inline int countNonFinite (const juce::AudioBuffer<float>& audio)
{
    int count = 0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            count += std::isfinite (audio.getSample (channel, i)) ? 0 : 1;
    return count;
}

/** Builds a sound the way the loader does, from the audio passed through an in-memory WAV file. */
inline SampleSound::Ptr makeSound (const juce::AudioBuffer<float>& audio, double sampleRate, int rootNote,
                                   juce::ADSR::Parameters envelope = flatEnvelope(), double maxSeconds = 12.0)
{
    juce::MemoryBlock wavData;
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::MemoryOutputStream (wavData, false), sampleRate,
                                                                              (unsigned int) audio.getNumChannels(), 32, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::MemoryInputStream (wavData, false), true));
    juce::BigInteger allNotes;
    allNotes.setRange (0, 128, true);
    SampleSound::Ptr sound = new SampleSound ("test", *reader, allNotes, rootNote, 0.0, 0.4, maxSeconds);
    sound->setEnvelopeParameters (envelope);
    return sound;
}

/** Renders numSamples in calls of at most blockSize, as a host would, and returns them. */
inline juce::AudioBuffer<float> renderSynth (Synthesiser& synth, int numSamples, int blockSize = 256)
{
    juce::AudioBuffer<float> out (2, numSamples);
    out.clear();
    const juce::MidiBuffer noMidi;
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const int n = juce::jmin (blockSize, numSamples - start);
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, n);
        synth.renderNextBlock (block, noMidi, 0, n);
    }
    return out;
}

/** One synthesiser with one voice at a host rate, rendering into fresh stereo buffers. */
struct VoiceRig
{
    explicit VoiceRig (double hostRate = 48000.0)
    {
        voice = static_cast<SamplerVoice*> (synth.addVoice (new SamplerVoice()));
        synth.setCurrentPlaybackSampleRate (hostRate);
    }

    void add (SampleSound::Ptr sound) { synth.addSound (sound.get()); }

    juce::AudioBuffer<float> render (int numSamples, int blockSize = 256) { return renderSynth (synth, numSamples, blockSize); }

    Synthesiser synth;
    SamplerVoice* voice = nullptr;
};

/** Frequency from the rising zero crossings between two indices, interpolated between samples. */
inline double zeroCrossingFrequency (const float* samples, int begin, int end, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int count = 0;
    for (int i = begin + 1; i < end; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            const double at = i - 1 + samples[i - 1] / (double) (samples[i - 1] - samples[i]);
            if (first < 0.0)
                first = at;
            last = at;
            ++count;
        }
    return count > 1 ? (count - 1) * sampleRate / (last - first) : 0.0;
}

/** The largest difference between neighbouring samples: a click shows up as a large step. */
inline float maxStep (const float* samples, int begin, int end)
{
    float largest = 0.0f;
    for (int i = begin + 1; i < end; ++i)
        largest = juce::jmax (largest, std::abs (samples[i] - samples[i - 1]));
    return largest;
}

inline float peak (const float* samples, int begin, int end)
{
    float largest = 0.0f;
    for (int i = begin; i < end; ++i)
        largest = juce::jmax (largest, std::abs (samples[i]));
    return largest;
}

/** A temporary folder removed at the end of the test. */
struct TemporaryFolder
{
    TemporaryFolder() { root.createDirectory(); }
    ~TemporaryFolder() { root.deleteRecursively(); }

    juce::File root = test_support::uniqueTempFile ("tessivo-engine-test");
};

/** An instrument prepared as the processor prepares it, with its envelope read from atomics (flat by
    default), and a folder for the test's files. */
struct PreparedInstrument
{
    explicit PreparedInstrument (double sampleRate = 48000.0)
    {
        instrument.bindEnvelopeSource (&attack, &decay, &sustain, &release);
        instrument.resetVoices();
        instrument.synth.setCurrentPlaybackSampleRate (sampleRate);
        instrument.updateADSR();
    }

    std::atomic<float> attack{0.0f}, decay{0.0f}, sustain{1.0f}, release{0.0f};
    SamplerInstrument instrument;
    TemporaryFolder temp;
};
}
