/*
 * Tests DroppedSampleAudio. Its encode must turn audio into FLAC that decodes back to within one
 * 24-bit step, keeping channel count, rate and the requested length. It must produce nothing for
 * audio it cannot store. Its decode must refuse damaged, foreign, oversized or out-of-range
 * blocks. Its keep, audioFor and forget must hand a kept block back only for the exact path it was
 * kept under.
 */
#include "state/DroppedSampleAudio.h"

#include <gtest/gtest.h>

namespace
{
// 1 / 2^23 is about 1.19e-7.
constexpr double quantisationStep = 1.0 / (1 << 23); // one step of 24-bit audio

juce::AudioBuffer<float> makeAudio (int channels, int numSamples, double rate, bool noise)
{
    juce::AudioBuffer<float> audio (channels, numSamples);
    // A fixed seed makes the noise the same on every run, so failures can be repeated.
    juce::Random random (7);
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            // The tone is 55 Hz on channel 0 and 85 Hz on channel 1 at amplitude 0.6; noise is
            // uniform between -0.8 and 0.8.
            const double tone = 0.6 * std::sin (juce::MathConstants<double>::twoPi * (55.0 + 30.0 * channel) * i / rate);
            audio.setSample (channel, i, noise ? random.nextFloat() * 1.6f - 0.8f : (float) tone);
        }
    return audio;
}

juce::AudioBuffer<float> readAll (juce::AudioFormatReader& reader)
{
    juce::AudioBuffer<float> audio ((int) reader.numChannels, (int) reader.lengthInSamples);
    // Both channel flags are true, so channels are read as the file stores them.
    reader.read (&audio, 0, (int) reader.lengthInSamples, 0, true, true);
    return audio;
}

/** FLAC written straight through the framework, with any channel count and length. */
juce::MemoryBlock flacOf (int channels, double seconds, double rate)
{
    juce::MemoryBlock flac;
    const auto audio = makeAudio (channels, (int) (seconds * rate), rate, false);
    {
        juce::FlacAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::MemoryOutputStream (flac, false), rate, (unsigned int) channels, 24, {}, 5));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }
    return flac;
}
} // namespace

TEST (DroppedSampleAudio, KeepsMonoAndStereoWithinOneStepOf24BitAudio)
{
    struct Case
    {
        int channels;
        double rate;
        bool noise;
    };
    for (const auto c : {Case{1, 44100.0, false}, Case{2, 48000.0, false}, Case{2, 96000.0, true}})
    {
        SCOPED_TRACE (juce::String (c.channels) + " channel(s) at " + juce::String (c.rate) + (c.noise ? " Hz, noise" : " Hz, tone"));
        // Each buffer holds exactly one second: its sample count equals the rate.
        const auto original = makeAudio (c.channels, (int) c.rate, c.rate, c.noise);
        // A few samples more than are encoded: only the length asked for is kept.
        const auto flac = DroppedSampleAudio::encode (original, original.getNumSamples() - 10, c.rate);
        ASSERT_GT (flac.getSize(), 0u);

        auto reader = DroppedSampleAudio::decode (flac.getData(), flac.getSize());
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ ((int) reader->numChannels, c.channels);
        // Exact equality: the rate must come back unchanged, not rounded.
        EXPECT_EQ (reader->sampleRate, c.rate);
        ASSERT_EQ (reader->lengthInSamples, original.getNumSamples() - 10);

        const auto decoded = readAll (*reader);
        double worst = 0.0;
        for (int channel = 0; channel < c.channels; ++channel)
            for (int i = 0; i < decoded.getNumSamples(); ++i)
                worst = std::max (worst, (double) std::abs (decoded.getSample (channel, i) - original.getSample (channel, i)));
        // The worst error over all channels and samples may be at most one 24-bit step.
        EXPECT_LE (worst, quantisationStep);
    }
}

TEST (DroppedSampleAudio, KeepsNothingThatCannotBeStored)
{
    const auto stereo = makeAudio (2, 1000, 48000.0, false);
    EXPECT_EQ (DroppedSampleAudio::encode (stereo, 0, 48000.0).getSize(), 0u) << "no samples";
    EXPECT_EQ (DroppedSampleAudio::encode (juce::AudioBuffer<float>(), 100, 48000.0).getSize(), 0u) << "no channels";
    // An encode that cannot be stored yields an empty block instead of failing.
    EXPECT_EQ (DroppedSampleAudio::encode (stereo, 1000, 2'000'000.0).getSize(), 0u) << "a rate FLAC cannot carry";
}

TEST (DroppedSampleAudio, RefusesBlocksThatAreDamagedOrClaimTooMuch)
{
    const auto good = DroppedSampleAudio::encode (makeAudio (2, 48000, 48000.0, false), 48000, 48000.0);
    ASSERT_NE (DroppedSampleAudio::decode (good.getData(), good.getSize()), nullptr);

    auto flipped = good;
    // XOR with 0x5a is certain to change the middle byte, which lies inside the encoded audio.
    flipped[(size_t) flipped.getSize() / 2] ^= 0x5a;
    auto garbage = juce::MemoryBlock (4096);
    juce::Random (3).fillBitsRandomly (garbage.getData(), garbage.getSize());

    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };
    const Case cases[] = {
        {"empty", {}},
        {"cut in half", juce::MemoryBlock (good.getData(), good.getSize() / 2)},
        {"only its header", juce::MemoryBlock (good.getData(), 42)},
        {"a byte changed inside the audio", flipped},
        {"not FLAC at all", garbage},
        {"three channels", flacOf (3, 0.5, 48000.0)},
        {"longer than the sampler keeps", flacOf (1, DroppedSampleAudio::maximumSeconds + 0.5, 8000.0)},
        {"at a rate no sample has", flacOf (1, 1.0, 400.0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ (DroppedSampleAudio::decode (c.block.getData(), c.block.getSize()), nullptr) << c.name;

    // The size passed is larger than the data behind the pointer, so decode must reject it on the
    // size alone without reading the bytes.
    EXPECT_EQ (DroppedSampleAudio::decode (good.getData(), DroppedSampleAudio::maximumBytes + 1), nullptr)
        << "larger than any block the processor writes: not even looked at";
}

TEST (DroppedSampleAudio, HandsOutTheBlockOnlyForThePathItWasMadeFor)
{
    DroppedSampleAudio kept;
    EXPECT_EQ (kept.audioFor ("/samples/a.wav"), nullptr);

    // The kept block's contents are not checked here; only the path decides what audioFor returns.
    kept.keep ("/samples/a.wav", juce::MemoryBlock ("flac", 4));
    ASSERT_NE (kept.audioFor ("/samples/a.wav"), nullptr);
    EXPECT_EQ (kept.audioFor ("/samples/a.wav")->getSize(), 4u);
    EXPECT_EQ (kept.audioFor ("/samples/b.wav"), nullptr);
    EXPECT_EQ (kept.audioFor (""), nullptr);

    // Keeping an empty block for a path leaves audioFor returning null for it.
    kept.keep ("/samples/b.wav", {});
    EXPECT_EQ (kept.audioFor ("/samples/b.wav"), nullptr) << "an empty block is no audio";
    kept.keep ("/samples/a.wav", juce::MemoryBlock ("flac", 4));
    // forget drops whatever was kept, whichever path it was kept under.
    kept.forget();
    EXPECT_EQ (kept.audioFor ("/samples/a.wav"), nullptr);
}
