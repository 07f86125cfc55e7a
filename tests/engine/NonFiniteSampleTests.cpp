// A float file holding NaN or infinity: the values are replaced by 0 when the file is read, so the
// voice, the effects and the host only ever see finite samples, and the waveform view shows none.
#include "SamplerTestSupport.h"

#include "engine/SamplerInstrument.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace sampler_test;

namespace
{
constexpr double rate = 48000.0;

/** A prepared instrument with what these tests ask of it. */
struct InstrumentRig : PreparedInstrument
{
    // Prepares the instrument at 48 kHz, the same rate the tests use to turn seconds into sample
    // counts.
    InstrumentRig() : PreparedInstrument (rate) {}

    /** Plays each note for `seconds` (at its root, below and above it, so the interpolator reads across
        the bad samples at several speeds) and counts the non-finite samples of everything rendered. */
    int nonFiniteWhilePlaying (std::initializer_list<int> notes, double seconds = 1.0)
    {
        int count = 0;
        for (const int note : notes)
        {
            instrument.synth.noteOn (1, note, 1.0f);
            count += countNonFinite (renderSynth (instrument.synth, (int) (seconds * rate)));
            // The half second after the note-off is counted as well, so any tail is checked too.
            instrument.synth.noteOff (1, note, 0.0f, true);
            count += countNonFinite (renderSynth (instrument.synth, (int) (0.5 * rate)));
        }
        return count;
    }
};

SampleSound* onlySound (SamplerInstrument& instrument)
{
    // Returns null unless the instrument holds exactly one sound and that sound is a SampleSound.
    // This lets the ASSERTs below also catch a failed or duplicated load.
    return instrument.synth.getNumSounds() == 1 ? dynamic_cast<SampleSound*> (instrument.synth.getSound (0).get()) : nullptr;
}

/** The non-finite values in what the waveform view shows, or -1 when it shows nothing. */
int nonFiniteInView (const SamplerInstrument& instrument)
{
    const auto overview = instrument.getWaveformOverview();
    // Returning -1 keeps a missing or empty view apart from a clean one, so a view that shows
    // nothing cannot pass the checks for 0.
    if (overview == nullptr || overview->getBuckets().empty())
        return -1;
    int count = 0;
    for (const auto& bucket : overview->getBuckets())
        for (const float value : {bucket.first, bucket.minimum, bucket.maximum})
            count += std::isfinite (value) ? 0 : 1;
    return count;
}
} // namespace

TEST (NonFiniteSamples, TheFixtureReallyHoldsANaNAndInfinities)
{
    TemporaryFolder temp;
    const auto file = writeNonFiniteWav (temp.root.getChildFile ("bad.wav"));
    juce::WavAudioFormat wav;
    // release hands the stream over to the reader; passing true means the stream is also deleted
    // if the reader cannot be created.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    // Only float data can hold NaN or infinity.
    EXPECT_TRUE (reader->usesFloatingPointData);
    juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
    ASSERT_TRUE (reader->read (&audio, 0, audio.getNumSamples(), 0, true, true));
    // The raw reader passes the bad values through unchanged, so the later tests start from real
    // non-finite input; exactly three such values are present.
    EXPECT_TRUE (std::isnan (audio.getSample (0, NonFiniteSpots::nan)));
    EXPECT_EQ (audio.getSample (0, NonFiniteSpots::positiveInf), std::numeric_limits<float>::infinity());
    EXPECT_EQ (audio.getSample (1, NonFiniteSpots::negativeInf), -std::numeric_limits<float>::infinity());
    EXPECT_EQ (countNonFinite (audio), 3);
}

TEST (NonFiniteSamples, ASoundReplacesNaNAndInfinityWithZeroAndKeepsEveryOtherSample)
{
    TemporaryFolder temp;
    const auto file = writeNonFiniteWav (temp.root.getChildFile ("bad.wav"));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    juce::BigInteger allNotes;
    allNotes.setRange (0, 128, true);
    // The sound is built straight from the reader with every note from 0 to 127 mapped. This
    // checks the replacement in the sound itself, apart from any instrument loading.
    const SampleSound sound ("bad", *reader, allNotes, 48, 0.0, 0.4, 12.0);

    const auto& data = sound.getAudioData();
    ASSERT_EQ (data.getNumChannels(), 2);
    EXPECT_EQ (countNonFinite (data), 0);
    EXPECT_EQ (data.getSample (0, NonFiniteSpots::nan), 0.0f);
    EXPECT_EQ (data.getSample (0, NonFiniteSpots::positiveInf), 0.0f);
    EXPECT_EQ (data.getSample (1, NonFiniteSpots::negativeInf), 0.0f);

    // Rereading the same reader gives the untouched values to compare against, over the sound's
    // length.
    juce::AudioBuffer<float> original (2, sound.getLength());
    reader->read (&original, 0, original.getNumSamples(), 0, true, true);
    int changed = 0;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < sound.getLength(); ++i)
            if (std::isfinite (original.getSample (channel, i)))
                changed += data.getSample (channel, i) != original.getSample (channel, i) ? 1 : 0;
    EXPECT_EQ (changed, 0) << "finite samples are kept as they are";
}

TEST (NonFiniteSamples, ADroppedSamplePlaysOnlyFiniteValuesAndTheViewShowsNone)
{
    InstrumentRig rig;
    // Loads through the custom-sample path; the next test loads the same kind of file from an
    // instrument folder instead.
    rig.instrument.loadCustomInst (writeNonFiniteWav (rig.temp.root.getChildFile ("dropped.wav")), 0);
    ASSERT_NE (onlySound (rig.instrument), nullptr);

    EXPECT_EQ (rig.nonFiniteWhilePlaying ({48, 36, 43, 55, 60, 72}), 0);
    EXPECT_EQ (nonFiniteInView (rig.instrument), 0);
}

TEST (NonFiniteSamples, AnInstrumentFolderFilePlaysOnlyFiniteValuesAndTheViewShowsNone)
{
    InstrumentRig rig;
    const auto folder = rig.temp.root.getChildFile ("Bad Floats");
    writeNonFiniteWav (folder.getChildFile ("048-000-127 bad.wav"));
    rig.instrument.loadInstrument (folder);
    ASSERT_NE (onlySound (rig.instrument), nullptr);

    EXPECT_EQ (rig.nonFiniteWhilePlaying ({48, 36, 43, 55, 60, 72}), 0);
    EXPECT_EQ (nonFiniteInView (rig.instrument), 0);
}

TEST (NonFiniteSamples, TheHostGetsOnlyFiniteSamplesWithTheEffectsOnOrOff)
{
    TemporaryFolder temp;
    const auto file = writeNonFiniteWav (temp.root.getChildFile ("dropped.wav"));
    // The host's output is checked both with the effects chain in the signal path and without it.
    for (const bool effectsOn : {true, false})
    {
        SCOPED_TRACE (effectsOn ? "effects on" : "effects off");
        test_support::PreparedProcessor rig;
        test_support::setParameter (rig.processor, "Effects On", effectsOn ? 1.0f : 0.0f);
        rig.reprepare();
        rig.processor.sampler.loadCustomInst (file, 0);

        int count = 0;
        for (const int note : {48, 36, 60})
        {
            // Renders 100 blocks with the note held, then 50 blocks after its note-off, so any
            // release tail is counted as well.
            count += countNonFinite (rig.renderBlocks (100, {juce::MidiMessage::noteOn (1, note, 1.0f)}));
            count += countNonFinite (rig.renderBlocks (50, {juce::MidiMessage::noteOff (1, note)}));
        }
        EXPECT_EQ (count, 0);
    }
}
