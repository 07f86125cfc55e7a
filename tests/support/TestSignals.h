#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <vector>

namespace test_support
{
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
            value +=
                harmonics[k] * std::sin (juce::MathConstants<double>::twoPi * hz * (double) (k + 1) * i / sampleRate + 0.3 * (double) k);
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

/** A 16-bit mono WAV built byte by byte with a "smpl" chunk, as samplers write it (not by the
    framework's writer, whose reader reads it back). */
inline juce::File writeWavWithSmplChunk (const juce::File& file, int unityNote, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    juce::MemoryOutputStream data;
    for (int i = 0; i < audio.getNumSamples(); ++i)
        data.writeShort ((short) juce::roundToInt (audio.getSample (0, i) * 32767.0f));

    juce::MemoryOutputStream smpl;
    const juce::uint32 fields[] = {0, 0, (juce::uint32) (1.0e9 / sampleRate), (juce::uint32) unityNote, 0, 0, 0, 0, 0};
    for (const auto field : fields)
        smpl.writeInt ((int) field);

    juce::MemoryOutputStream wav;
    wav.write ("RIFF", 4);
    wav.writeInt ((int) (4 + 8 + 16 + 8 + smpl.getDataSize() + 8 + data.getDataSize()));
    wav.write ("WAVEfmt ", 8);
    wav.writeInt (16);
    wav.writeShort (1); // PCM
    wav.writeShort (1); // mono
    wav.writeInt ((int) sampleRate);
    wav.writeInt ((int) sampleRate * 2); // bytes per second
    wav.writeShort (2);                  // block align
    wav.writeShort (16);
    wav.write ("smpl", 4);
    wav.writeInt ((int) smpl.getDataSize());
    wav << smpl.getMemoryBlock();
    wav.write ("data", 4);
    wav.writeInt ((int) data.getDataSize());
    wav << data.getMemoryBlock();

    file.getParentDirectory().createDirectory();
    file.replaceWithData (wav.getData(), wav.getDataSize());
    return file;
}
} // namespace test_support
