/*
 * Exercises SamplerInstrument end to end: folders and single files written to a temporary folder
 * are loaded, notes are rendered through its synthesiser, and the audio, the sounds and the
 * waveform overview are checked. InstrumentRig wraps a PreparedInstrument whose envelope comes
 * from atomics that tests set before calling updateADSR. The load tests cover key ranges from
 * names, the length cap, channel use, and unreadable or lying files. The envelope, legato and
 * quick-fade tests drive notes directly. The last two check that replaced sounds wait in a retired
 * list until no voice plays them, and that loads run while another thread renders.
 */
#include "SamplerTestSupport.h"

#include "engine/SamplerInstrument.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

using namespace sampler_test;

namespace
{
// Host rate and the default rate of written files, so a note at its root reads the file one to
// one.
constexpr double rate = 48000.0;

/** A prepared instrument with what these tests ask of it. */
struct InstrumentRig : PreparedInstrument
{
    InstrumentRig() : PreparedInstrument (rate) {}

    // Voice 0 cast to SamplerVoice so the legato test can read its glide time.
    SamplerVoice& voice() { return *static_cast<SamplerVoice*> (instrument.synth.getVoice (0)); }

    juce::AudioBuffer<float> render (int numSamples, int blockSize = 256) { return renderSynth (instrument.synth, numSamples, blockSize); }

    // Returns the first sound, in the synthesiser's order, whose note set holds the note, or
    // nullptr when none does.
    SampleSound* soundAnswering (int note)
    {
        for (int i = 0; i < instrument.synth.getNumSounds(); ++i)
            if (auto* sound = dynamic_cast<SampleSound*> (instrument.synth.getSound (i).get());
                sound != nullptr && sound->appliesToNote (note))
                return sound;
        return nullptr;
    }

    // Plays the note for 12000 samples (0.25 s), cuts it with no tail so the next call starts
    // silent, and measures only from sample 2000 on, past the onset.
    double playedFrequency (int note)
    {
        instrument.synth.noteOn (1, note, 1.0f);
        const auto out = render (12000);
        instrument.synth.allNotesOff (0, false);
        return zeroCrossingFrequency (out.getReadPointer (0), 2000, 12000, rate);
    }
};

// A 0.8-level sine of seconds × sampleRate frames in 24-bit, e.g. 48000 frames for the default
// second.
juce::File writeSine (const juce::File& file, double hz, double seconds = 1.0, double sampleRate = rate)
{
    return writeWav (file, sine (hz, sampleRate, (int) (seconds * sampleRate), 0.8f), sampleRate, 24);
}

/** How many samples the waveform view shows: 0 before anything was shown. */
juce::int64 shownLength (const SamplerInstrument& instrument)
{
    const auto overview = instrument.getWaveformOverview();
    // No overview exists before the first load, which this reports as zero.
    return overview != nullptr ? overview->getSourceLength() : 0;
}
}

//==============================================================================
TEST (SampleLoading, EachFileAnswersTheNotesItsNameGivesAndHiddenFilesAreNotListed)
{
    InstrumentRig rig;
    const auto folder = rig.temp.root.getChildFile ("Two Ranges");
    writeSine (folder.getChildFile ("040-dow-005 low.wav"), 100.0);
    writeSine (folder.getChildFile ("050-045-055 high.wav"), 200.0);
    writeSine (folder.getChildFile (".060-060-060 hidden.wav"), 300.0);
    // The text file stays in the listing (three entries) but is not readable audio, so only the
    // two wav files become sounds.
    folder.getChildFile ("070-070-070 notes.txt").replaceWithText ("not audio");

    rig.instrument.loadInstrument (folder);

    EXPECT_EQ (rig.instrument.sampleFiles.size(), 3);
    for (const auto& file : rig.instrument.sampleFiles)
        EXPECT_FALSE (file.getFileName().startsWithChar ('.'));
    ASSERT_EQ (rig.instrument.synth.getNumSounds(), 2);

    // From the names: "040-dow-005" answers 36..40 with root 40, "050-045-055" answers 45..55 with
    // root 50, and nothing answers 60 because the hidden file is not loaded.
    for (int note = 30; note <= 75; ++note)
    {
        SCOPED_TRACE (note);
        auto* sound = rig.soundAnswering (note);
        if (note >= 36 && note <= 40)
            EXPECT_TRUE (sound != nullptr && sound->getRootNote() == 40);
        else if (note >= 45 && note <= 55)
            EXPECT_TRUE (sound != nullptr && sound->getRootNote() == 50);
        else
            EXPECT_EQ (sound, nullptr);
    }

    EXPECT_NEAR (rig.playedFrequency (40), 100.0, 0.1) << "unshifted at its root";
    // Two semitones below root 40 gives 100 × 2^(-2/12) ≈ 89.09 Hz; note 55 is five above root 50,
    // 200 × 2^(5/12) ≈ 266.97 Hz, checked with a wider tolerance.
    EXPECT_NEAR (rig.playedFrequency (38), 100.0 * std::pow (2.0, -2.0 / 12.0), 0.1);
    EXPECT_NEAR (rig.playedFrequency (55), 200.0 * std::pow (2.0, 5.0 / 12.0), 0.2);
}

TEST (SampleLoading, ALongFileIsCutTo12SecondsWhileTheWaveformShowsAllOfItsFirstChannel)
{
    constexpr double sourceRate = 8000.0;
    InstrumentRig rig;
    const auto folder = rig.temp.root.getChildFile ("Long");
    // 20 s at 8 kHz is 160000 frames; channel 0 is a ramp repeating every 100 samples and channel
    // 1 is silent, so buckets that mixed in the second channel would show other minima.
    const auto audio =
        makeSignal (2, (int) (20 * sourceRate), [] (int i, int channel) { return channel == 0 ? (float) (i % 100) / 100.0f : 0.0f; });
    writeWav (folder.getChildFile ("048-000-127 long.wav"), audio, sourceRate);

    rig.instrument.loadInstrument (folder);

    auto* sound = rig.soundAnswering (48);
    ASSERT_NE (sound, nullptr);
    // The sound keeps 12 × 8000 = 96000 frames, and its buffer holds extraSamples more after them.
    EXPECT_EQ (sound->getLength(), (int) (12 * sourceRate));
    EXPECT_EQ (sound->getAudioData().getNumSamples(), sound->getLength() + SampleSound::extraSamples);
    const auto overview = rig.instrument.getWaveformOverview();
    ASSERT_NE (overview, nullptr);
    ASSERT_EQ (overview->getSourceLength(), audio.getNumSamples());
    const int step = (int) overview->getSamplesPerBucket();
    // Buckets split the whole 160000 frames, not the cut length, over waveformColumns.
    ASSERT_EQ (step, audio.getNumSamples() / SamplerInstrument::waveformColumns);
    for (const int bucket : {0, 1, 200, 313})
    {
        SCOPED_TRACE (bucket);
        // jmin keeps the checked span inside the signal when the last bucket is shorter than a
        // step; each bucket records its first sample, minimum and maximum.
        const auto range = audio.findMinMax (0, bucket * step, juce::jmin (step, audio.getNumSamples() - bucket * step));
        EXPECT_FLOAT_EQ (overview->getBuckets()[(size_t) bucket].first, audio.getSample (0, bucket * step));
        EXPECT_FLOAT_EQ (overview->getBuckets()[(size_t) bucket].minimum, range.getStart());
        EXPECT_FLOAT_EQ (overview->getBuckets()[(size_t) bucket].maximum, range.getEnd());
    }
}

TEST (SampleLoading, AMonoFilePlaysOnBothSidesAndAThreeChannelFileUsesItsFirstTwo)
{
    struct Case
    {
        int channels;
        float expectedLeft, expectedRight;
    };
    // Channel n carries 0.25 × (n + 1): mono gives 0.25 on both sides, stereo 0.25 and 0.5, and a
    // third channel's 0.75 is never heard.
    for (const auto& c : {Case{1, 0.25f, 0.25f}, Case{2, 0.25f, 0.5f}, Case{3, 0.25f, 0.5f}})
    {
        SCOPED_TRACE (c.channels);
        InstrumentRig rig;
        const auto folder = rig.temp.root.getChildFile ("Channels");
        writeWav (folder.getChildFile ("048-000-127 levels.wav"),
                  makeSignal (c.channels, 48000, [] (int, int channel) { return 0.25f * (float) (channel + 1); }), rate);

        rig.instrument.loadInstrument (folder);
        rig.instrument.synth.noteOn (1, 48, 1.0f);
        const auto out = rig.render (1000);
        // Note 48 is the root, the file is at the host rate and the envelope is flat, so sample
        // 500 is the file's level to within float error.
        EXPECT_NEAR (out.getSample (0, 500), c.expectedLeft, 1.0e-6);
        EXPECT_NEAR (out.getSample (1, 500), c.expectedRight, 1.0e-6);
    }
}

TEST (SampleLoading, ACustomSampleAnswersEveryKeyWithItsRootAt48PlusTheSampleNote)
{
    struct Case
    {
        int sampleNote, root;
    };
    // The root is 48 plus the sample note: -3 gives 45 and 8 gives 56, while the sound answers
    // every key from 0 to 127.
    for (const auto& c : {Case{0, 48}, Case{-3, 45}, Case{8, 56}})
    {
        SCOPED_TRACE (c.sampleNote);
        InstrumentRig rig;
        const auto file = writeSine (rig.temp.root.getChildFile ("dropped anything.wav"), 110.0);

        rig.instrument.loadCustomInst (file, c.sampleNote);

        ASSERT_EQ (rig.instrument.synth.getNumSounds(), 1);
        auto* sound = rig.soundAnswering (0);
        ASSERT_NE (sound, nullptr);
        EXPECT_TRUE (sound->appliesToNote (127));
        EXPECT_EQ (sound->getRootNote(), c.root);
        EXPECT_TRUE (rig.instrument.sampleFiles.isEmpty());
        EXPECT_NEAR (rig.playedFrequency (c.root), 110.0, 0.1);
    }
}

TEST (SampleLoading, BadInputLoadsNothingAndStaysSilentWithoutCrashing)
{
    InstrumentRig rig;
    const auto good = rig.temp.root.getChildFile ("Good");
    // A good load first gives the view something to keep, so each bad load below can be checked
    // against that same overview pointer.
    writeSine (good.getChildFile ("048-000-127 good.wav"), 100.0);
    rig.instrument.loadInstrument (good);
    ASSERT_EQ (rig.instrument.synth.getNumSounds(), 1);
    const auto shown = rig.instrument.getWaveformOverview();
    ASSERT_NE (shown, nullptr);

    const auto junk = rig.temp.root.getChildFile ("Junk");
    junk.getChildFile ("048-000-127 text.wav").replaceWithText ("RIFF but not really a wave file");
    junk.getChildFile ("049-000-127 empty.wav").create();
    // 4096 bytes, each the first byte of the loop counter, saved as an .aif that holds no valid
    // format.
    juce::MemoryBlock noise;
    for (int i = 0; i < 4096; ++i)
        noise.append (&i, 1);
    junk.getChildFile ("050-000-127 bytes.aif").replaceWithData (noise.getData(), noise.getSize());

    const auto notAFolder = rig.temp.root.getChildFile ("plain file");
    notAFolder.replaceWithText ("x");

    // Each case must leave zero sounds: a missing folder, a folder of only unreadable files, a
    // plain file, and a default File with no path.
    for (const auto& folder : {rig.temp.root.getChildFile ("Missing"), junk, notAFolder, juce::File()})
    {
        SCOPED_TRACE (folder.getFullPathName());
        rig.instrument.loadInstrument (folder);
        EXPECT_EQ (rig.instrument.synth.getNumSounds(), 0);
        EXPECT_EQ (rig.instrument.getWaveformOverview(), shown) << "the view keeps the last sample";

        // With no sounds the note on finds nothing to play, so the block stays silent and no note
        // counts as active.
        rig.instrument.synth.noteOn (1, 48, 1.0f);
        const auto out = rig.render (1024);
        EXPECT_EQ (out.getMagnitude (0, 1024), 0.0f);
        EXPECT_FALSE (rig.instrument.anyNoteActive());
    }

    // A missing single file also loads nothing.
    rig.instrument.loadCustomInst (rig.temp.root.getChildFile ("gone.wav"), 0);
    EXPECT_EQ (rig.instrument.synth.getNumSounds(), 0);
}

namespace
{
/** A PCM WAV file whose header claims `claimedDataBytes` of data at `claimedRate`, followed by
    `actualDataBytes` of a steady signal: what a damaged or hostile file looks like to the reader. */
juce::File writeWavWithClaims (const juce::File& file, juce::uint32 claimedRate, juce::uint32 claimedDataBytes, int actualDataBytes)
{
    juce::MemoryOutputStream out;
    constexpr juce::uint16 channels = 1, bits = 16;
    out.write ("RIFF", 4);
    // The RIFF size counts the 36 header bytes after the 8-byte RIFF header plus the data;
    // 0xfffffff0 + 36 exceeds 32 bits, so it is clamped to 0xffffffff.
    out.writeInt ((int) juce::jmin ((juce::uint64) claimedDataBytes + 36, (juce::uint64) 0xffffffffu));
    out.write ("WAVEfmt ", 8);
    // A 16-byte fmt chunk with format 1 (integer PCM), one channel and 16 bits.
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort ((short) channels);
    out.writeInt ((int) claimedRate);
    // Byte rate and block align follow from the claims: at 48000 Hz, 96000 bytes per second and 2
    // bytes per frame.
    out.writeInt ((int) (claimedRate * channels * bits / 8));
    out.writeShort ((short) (channels * bits / 8));
    out.writeShort ((short) bits);
    out.write ("data", 4);
    // The data size written is the claim, not what follows it.
    out.writeInt ((int) claimedDataBytes);
    // actualDataBytes / 2 frames of 8000, about 0.244 of full scale, which the render check below
    // expects to exceed 0.1.
    for (int i = 0; i < actualDataBytes / 2; ++i)
        out.writeShort (8000);
    file.getParentDirectory().createDirectory();
    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}
} // namespace

TEST (SampleLoading, AHeaderClaimingMoreThanTheFileHoldsLoadsOnlyWhatIsThereOrNothing)
{
    struct Case
    {
        const char* name;
        juce::uint32 claimedRate, claimedDataBytes;
        int actualDataBytes;
        int expectedLength; // 0: refused like an unreadable file
    };
    // Frames are two bytes, so 2048 bytes give 1024 frames and 48000 bytes give 24000, half a
    // second at 48 kHz; the first two cases are refused outright.
    const Case cases[] = {
        {"2 GHz rate and a 4 GB data chunk in 2 kB", 2000000000u, 0xfffffff0u, 2048, 0},
        {"a rate no audio has", 10u, 20000u, 20000, 0},
        {"4 GB claimed at 48 kHz, 2 kB there", 48000u, 0xfffffff0u, 2048, 1024},
        {"a truncated recording: 10 s claimed, 0.5 s there", 48000u, 960000u, 48000, 24000},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        InstrumentRig rig;
        const auto file =
            writeWavWithClaims (rig.temp.root.getChildFile ("damaged.wav"), c.claimedRate, c.claimedDataBytes, c.actualDataBytes);

        rig.instrument.loadCustomInst (file, 0);
        if (c.expectedLength == 0)
        {
            EXPECT_EQ (rig.instrument.synth.getNumSounds(), 0);
            EXPECT_EQ (shownLength (rig.instrument), 0);
            continue;
        }

        // The file's size bounds the length; its few header bytes may count as frames too.
        ASSERT_EQ (rig.instrument.synth.getNumSounds(), 1);
        const int length = rig.soundAnswering (48)->getLength();
        EXPECT_GE (length, c.expectedLength);
        // For 2048 data bytes the file is 44 + 2048 = 2092 bytes, so the length may run up to 1046
        // frames.
        EXPECT_LE (length, (int) file.getSize() / 2);
        EXPECT_EQ (shownLength (rig.instrument), length) << "the view has the same cap";
        rig.instrument.synth.noteOn (1, 48, 1.0f);
        EXPECT_GT (rig.render (512).getMagnitude (0, 512), 0.1f);
    }
}

//==============================================================================
TEST (SamplerEnvelope, ALoadGivesTheNewSoundsTheCurrentEnvelope)
{
    InstrumentRig rig;
    // The atomics are set and applied before any sound exists, so the load itself must hand the
    // current envelope to the new sound.
    rig.attack = 0.2f;
    rig.decay = 1.5f;
    rig.sustain = 0.6f;
    rig.release = 3.0f;
    rig.instrument.updateADSR();

    const auto folder = rig.temp.root.getChildFile ("Any");
    writeSine (folder.getChildFile ("048-000-127 a.wav"), 100.0);
    rig.instrument.loadInstrument (folder);

    const auto& envelope = rig.soundAnswering (48)->getEnvelopeParameters();
    EXPECT_FLOAT_EQ (envelope.attack, 0.2f);
    EXPECT_FLOAT_EQ (envelope.decay, 1.5f);
    EXPECT_FLOAT_EQ (envelope.sustain, 0.6f);
    EXPECT_FLOAT_EQ (envelope.release, 3.0f);
}

TEST (SamplerEnvelope, AnAttackChangeIsHeardFromTheNextNoteOnly)
{
    InstrumentRig rig;
    const auto folder = rig.temp.root.getChildFile ("Level");
    writeWav (folder.getChildFile ("048-000-127 level.wav"), constant (0.5f, 96000), rate);
    rig.instrument.loadInstrument (folder);

    rig.instrument.synth.noteOn (1, 48, 1.0f);
    rig.render (512);
    // The new attack arrives while a note sounds; that note's envelope is already set, so the next
    // block stays at the file's 0.5.
    rig.attack = 0.1f;
    rig.instrument.updateADSR();
    EXPECT_NEAR (rig.render (512).getSample (0, 100), 0.5f, 1.0e-6) << "the sounding note keeps its envelope";

    rig.instrument.synth.noteOn (1, 48, 1.0f);
    const auto out = rig.render (6000);
    // 0.1 s at 48 kHz is 4800 samples; sample 2399 is the 2400th, half way, so 0.5 × 0.5 = 0.25.
    EXPECT_NEAR (out.getSample (0, 2399), 0.25f, 0.01f) << "half way through a 0.1 s attack (the old note's tail is over)";
}

TEST (SamplerEnvelope, WithNoSoundsUpdateOnlyRecordsTheValues)
{
    InstrumentRig rig;
    rig.attack = 0.3f;
    rig.release = 1.25f;
    rig.instrument.updateADSR();
    // With no sounds the applied values and adsrParameters still take the new settings.
    EXPECT_FLOAT_EQ (rig.instrument.appliedAttack, 0.3f);
    EXPECT_FLOAT_EQ (rig.instrument.appliedRelease, 1.25f);
    EXPECT_FLOAT_EQ (rig.instrument.adsrParameters.release, 1.25f);
}

TEST (SamplerEnvelope, ATransportStopReleasesEveryNoteIn10msUntilTheEnvelopeIsRestored)
{
    InstrumentRig rig;
    rig.release = 2.0f;
    rig.instrument.updateADSR();
    const auto folder = rig.temp.root.getChildFile ("Level");
    writeWav (folder.getChildFile ("048-000-127 level.wav"), constant (0.5f, 5 * 48000), rate);
    rig.instrument.loadInstrument (folder);

    // Already releasing with the user's 2 s, then the transport stops.
    rig.instrument.synth.noteOn (1, 48, 1.0f);
    rig.render (1024);
    rig.instrument.synth.noteOff (1, 48, 0.0f, true);
    rig.render (1024);
    rig.instrument.applyTransportStopRelease();
    // The stop swaps in a 0.01 s release, and the next block shows it cutting short the note
    // already releasing.
    EXPECT_FLOAT_EQ (rig.instrument.adsrParameters.release, 0.01f);

    const auto out = rig.render (1024);
    // Only 1024 of the 2 s release's 96000 samples have passed before the stop, so the first
    // sample is still near 0.5.
    EXPECT_GT (out.getSample (0, 0), 0.4f);
    EXPECT_EQ (out.getSample (0, 500), 0.0f) << "0.01 s is 480 samples";

    // updateADSR brings back the user's 2 s on both the sound and the applied value.
    rig.instrument.updateADSR();
    EXPECT_FLOAT_EQ (rig.soundAnswering (48)->getEnvelopeParameters().release, 2.0f);
    EXPECT_FLOAT_EQ (rig.instrument.appliedRelease, 2.0f);
}

TEST (SamplerLegato, LegatoTimeIsTruncatedBeforeItSwitchesLegatoOn)
{
    struct Case
    {
        float legato;
        bool on;
        double glide;
    };
    // setGlide truncates first: 0.7 becomes 0 and leaves legato off, while 100.9 becomes 100 and
    // 1.0 stays 1, both turning it on; when on, the voice's glide time is that truncated value.
    for (const auto& c : {Case{0.7f, false, 30.0}, Case{100.9f, true, 100.0}, Case{1.0f, true, 1.0}})
    {
        SCOPED_TRACE (c.legato);
        InstrumentRig rig;
        rig.instrument.setGlide (c.legato);
        EXPECT_EQ (rig.instrument.getGlide(), (float) (int) c.legato);
        EXPECT_EQ (rig.instrument.synth.monoLegato, c.on);
        EXPECT_EQ (rig.voice().glideTime, c.glide);
    }
}

TEST (SamplerInstrumentNotes, AQuickFadeEndsTheSoundingNoteSoTheInstrumentCanChange)
{
    InstrumentRig rig;
    const auto folder = rig.temp.root.getChildFile ("Any");
    writeSine (folder.getChildFile ("048-000-127 a.wav"), 100.0);
    rig.instrument.loadInstrument (folder);

    EXPECT_FALSE (rig.instrument.anyNoteActive());
    rig.instrument.synth.noteOn (1, 48, 1.0f);
    EXPECT_TRUE (rig.instrument.anyNoteActive());

    // The quick fade finishes within 1000 samples, so the last 100 are silent and no note is left
    // active.
    rig.instrument.startQuickFade();
    const auto out = rig.render (1100);
    EXPECT_FALSE (rig.instrument.anyNoteActive());
    EXPECT_EQ (out.getMagnitude (1000, 100), 0.0f);
}

//==============================================================================
TEST (SamplerSoundHandOver, AReplacedSoundIsFreedOnTheLoadingSideAsSoonAsNoVoicePlaysIt)
{
    InstrumentRig rig;
    const auto first = rig.temp.root.getChildFile ("First");
    const auto second = rig.temp.root.getChildFile ("Second");
    writeSine (first.getChildFile ("048-000-127 a.wav"), 100.0);
    writeSine (second.getChildFile ("048-000-127 b.wav"), 200.0);

    // Nothing plays: what a load replaces goes at once, so reloads (every prepare) never pile up.
    for (int load = 0; load < 4; ++load)
    {
        rig.instrument.loadInstrument (load % 2 == 0 ? first : second);
        EXPECT_EQ (rig.instrument.getNumRetiredSounds(), 0);
    }

    rig.instrument.synth.noteOn (1, 48, 1.0f);
    rig.render (1024);
    // This sound is now playing on a voice; the reload replaces it in the synthesiser while the
    // voice keeps playing the old one.
    auto* old = rig.soundAnswering (48);
    rig.instrument.loadInstrument (first);
    EXPECT_NE (rig.soundAnswering (48), old);
    EXPECT_EQ (rig.instrument.getNumRetiredSounds(), 1) << "the sounding note plays on from its own sound";
    rig.render (256);

    // When the voice lets go (on the audio thread) the loader still holds the sound, so it is not
    // deleted there, but on the message thread soon after.
    rig.instrument.synth.allNotesOff (0, false);
    EXPECT_EQ (old->getReferenceCount(), 1) << "only the retired list holds it";
    // Polls the message loop in 10 ms steps for up to 2 s until the retired sound is gone.
    for (int waited = 0; waited < 2000 && rig.instrument.getNumRetiredSounds() > 0; waited += 10)
        test_support::runMessageLoop (10);
    EXPECT_EQ (rig.instrument.getNumRetiredSounds(), 0);
}

TEST (SamplerThreads, LoadingOnOneThreadWhileAnotherRendersIsSafe)
{
    InstrumentRig rig;
    const auto many = rig.temp.root.getChildFile ("Many");
    // Six 0.2 s files with neighbouring ranges: i = 0 gives 030-025-034, i = 5 gives 080-075-084.
    for (int i = 0; i < 6; ++i)
        writeSine (many.getChildFile (juce::String::formatted ("%03d-%03d-%03d s.wav", 30 + i * 10, 25 + i * 10, 34 + i * 10)), 60.0 + i,
                   0.2);
    const auto single = rig.temp.root.getChildFile ("Single");
    writeSine (single.getChildFile ("048-000-127 one.wav"), 110.0, 0.3);
    const auto dropped = writeSine (rig.temp.root.getChildFile ("dropped.wav"), 90.0, 0.1);

    // The audio thread renders until every load is done, and the loads start once it renders, so
    // the two always overlap.
    constexpr int totalLoads = 40, minimumBlocks = 400;
    std::atomic<int> loadsDone{0}, blocksDone{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> block (2, 256);
            juce::MidiBuffer midi;
            // Keeps rendering until every load is done and at least 400 blocks have run.
            for (int i = 0; loadsDone < totalLoads || i < minimumBlocks; ++i)
            {
                midi.clear();
                // Notes step by 7 through 30..89, so some fall in the loaded ranges and some in
                // none; every third block also ends its note at sample 250.
                const int note = 30 + (i * 7) % 60;
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), i % 200);
                if (i % 3 == 0)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), 250);
                block.clear();
                // Glide and envelope changes every 50 blocks and a transport stop every 97 run on
                // the rendering thread, alongside the loads.
                if (i % 50 == 0)
                {
                    rig.instrument.setGlide ((float) (i % 100));
                    rig.instrument.updateADSR();
                }
                if (i % 97 == 0)
                    rig.instrument.applyTransportStopRelease();
                rig.instrument.synth.renderNextBlock (block, midi, 0, 256);
                ++blocksDone;
            }
        });

    while (blocksDone == 0)
        std::this_thread::yield();

    for (int load = 0; load < totalLoads; ++load)
    {
        // The loads cycle through a six-sound folder, a one-sound folder, a single file, and a
        // missing folder that leaves no sounds.
        switch (load % 4)
        {
            case 0: rig.instrument.loadInstrument (many); break;
            case 1: rig.instrument.loadInstrument (single); break;
            case 2: rig.instrument.loadCustomInst (dropped, 0); break;
            default: rig.instrument.loadInstrument (rig.temp.root.getChildFile ("Missing")); break;
        }
        if (rig.instrument.anyNoteActive())
            rig.instrument.startQuickFade();
        ++loadsDone;
    }
    audio.join();

    // A final load after the join shows the instrument still builds all six sounds.
    rig.instrument.loadInstrument (many);
    EXPECT_GE (blocksDone.load(), minimumBlocks);
    EXPECT_EQ (rig.instrument.synth.getNumSounds(), 6);
}
