#include "PluginProcessor.h"
#include "state/StateProperties.h"
#include "support/Measure.h"
#include "support/MessageLoop.h"
#include "support/SlowAudioFormat.h"
#include "support/TestAudio.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace test_support;

namespace
{
constexpr double rate = 48000.0;
constexpr int renderBlocks = 40;

juce::MemoryBlock stateOf (Tessivo_DorvexAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (Tessivo_DorvexAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::ValueTree treeOf (const juce::MemoryBlock& block)
{
    juce::MemoryInputStream stream (block, false);
    return juce::ValueTree::readFromStream (stream);
}

juce::MemoryBlock blockOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return stream.getMemoryBlock();
}

/** The state with its stored audio replaced (a void var removes it, as in a state saved before the
    audio was stored). */
juce::MemoryBlock withStoredAudio (const juce::MemoryBlock& state, const juce::var& audio)
{
    auto tree = treeOf (state);
    if (audio.isVoid())
        tree.removeProperty (StateProperties::customSampleAudio, nullptr);
    else
        tree.setProperty (StateProperties::customSampleAudio, audio, nullptr);
    return blockOf (tree);
}

/** Two seconds of 24-bit stereo: a low tone on the left, another with a little noise on the right. */
juce::File writeStereoSample (const juce::File& file, int seconds = 2)
{
    juce::Random random (11);
    return writeWav (file, seconds * (int) rate, rate, 2,
                     [&random] (int i, int channel)
                     {
                         const double phase = juce::MathConstants<double>::twoPi * i / rate;
                         return channel == 0 ? 0.5f * (float) std::sin (55.0 * phase)
                                             : 0.4f * (float) std::sin (82.0 * phase) + 0.05f * (random.nextFloat() - 0.5f);
                     });
}

/** A library in which everything is found, so that a load message can only come from the sample. */
struct QuietLibrary : TemporaryLibrary
{
    QuietLibrary()
    {
        addSettings ("Test Settings.txt", "Instruments: Seven\n-END\nSeven Settings: 7, 0,\n");
        addConstantInstrument ("Seven", 0.2f);
    }
};

/** A prepared instance on the quiet library. */
struct Host : PreparedProcessor
{
    explicit Host (const QuietLibrary& library) : PreparedProcessor (rate, 512, library.root) {}
};

/** A dropped sample, saved with root "Sample Note" 5 and a louder output. */
struct DroppedSampleState : ::testing::Test
{
    DroppedSampleState()
    {
        Host host (library);
        setParameter (host.processor, "Sample Note", 5.0f);
        setParameter (host.processor, "Gain", 2.0f);
        host.processor.loadDroppedSample (sample);
        saved = stateOf (host.processor);
    }

    ~DroppedSampleState() override
    {
        sample.deleteFile();
        moved.deleteFile();
    }

    /** Restores the state into a fresh prepared instance and plays one note through it. */
    juce::AudioBuffer<float> restoreAndPlay (const juce::MemoryBlock& state, PreparedProcessor& host)
    {
        restore (host.processor, state);
        return host.renderBlocks (renderBlocks, {juce::MidiMessage::noteOn (1, 50, 1.0f)});
    }

    QuietLibrary library;
    juce::File sample = writeStereoSample (uniqueTempFile ("tessivo-dropped", ".wav"));
    juce::File moved = uniqueTempFile ("tessivo-moved", ".wav");
    juce::MemoryBlock saved;
};

const SampleSound* soundOf (Tessivo_DorvexAudioProcessor& processor)
{
    auto& synth = processor.sampler.synth;
    return synth.getNumSounds() == 1 ? dynamic_cast<const SampleSound*> (synth.getSound (0).get()) : nullptr;
}

int sampleNoteOf (Tessivo_DorvexAudioProcessor& processor)
{
    return (int) processor.parameters.getRawParameterValue ("Sample Note")->load();
}

/** A folder of sample files in the temp directory, removed at the end of the test. */
struct SampleFolder
{
    SampleFolder() { root.createDirectory(); }
    ~SampleFolder() { root.deleteRecursively(); }
    juce::File root = uniqueTempFile ("tessivo-roots");
};

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float worst = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return worst;
}
} // namespace

TEST_F (DroppedSampleState, ADropStoresThePathBesideTheAudioAndMarksTheCustomSample)
{
    const auto tree = treeOf (saved);
    EXPECT_EQ (tree.getProperty ("Custom Sample").toString(), sample.getFullPathName());
    const auto* audio = tree.getProperty (StateProperties::customSampleAudio).getBinaryData();
    ASSERT_NE (audio, nullptr);
    auto reader = DroppedSampleAudio::decode (audio->getData(), audio->getSize());
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->lengthInSamples, 2 * (juce::int64) rate);

    Tessivo_DorvexAudioProcessor restored;
    restore (restored, saved);
    EXPECT_EQ (restored.parameters.getRawParameterValue ("ID Num")->load(), 0.0f);
    EXPECT_EQ (restored.parameters.getRawParameterValue ("Current Instrument")->load(), 1000.0f);
    EXPECT_FALSE (restored.parameters.state.hasProperty (StateProperties::customSampleAudio)) << "the live tree does not carry the audio";
}

TEST_F (DroppedSampleState, SoundsTheSameWhetherTheFileIsThereMovedOrOnlyInTheState)
{
    Host original (library);
    const auto reference = restoreAndPlay (saved, original);
    ASSERT_GT (reference.getMagnitude (0, reference.getNumSamples()), 0.05f);
    ASSERT_GT (reference.getMagnitude (1, reference.getNumSamples()), 0.05f);
    EXPECT_TRUE (original.processor.loadMessage().isEmpty()) << original.processor.loadMessage();

    struct Case
    {
        const char* name;
        bool moveFile, oldState, sounds;
    };
    const Case cases[] = {
        {"file present", false, false, true},
        {"file present, a state saved before the audio was stored", false, true, true},
        {"file moved, its audio in the state", true, false, true},
        {"file moved, a state saved before the audio was stored", true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (c.moveFile)
        {
            ASSERT_TRUE (sample.moveFileTo (moved));
        }

        Host host (library);
        const auto state = c.oldState ? withStoredAudio (saved, {}) : saved;
        const auto played = restoreAndPlay (state, host);
        EXPECT_FLOAT_EQ (host.processor.parameters.getRawParameterValue ("Gain")->load(), 2.0f) << "the rest of the state";

        if (c.sounds)
        {
            // 24-bit audio goes through FLAC unchanged but for the last step of the float conversion.
            EXPECT_LT (largestDifference (played, reference), 1.0e-5f);
            EXPECT_TRUE (host.processor.loadMessage().isEmpty()) << host.processor.loadMessage();
        }
        else
        {
            EXPECT_EQ (played.getMagnitude (0, played.getNumSamples()), 0.0f);
            EXPECT_EQ (host.processor.loadMessage(), "Sample not found: " + sample.getFullPathName());
        }

        if (c.moveFile)
        {
            ASSERT_TRUE (moved.moveFileTo (sample));
        }
    }
}

TEST_F (DroppedSampleState, AnInstanceRestoredFromTheStoredAudioSavesItAgain)
{
    sample.deleteFile();
    Tessivo_DorvexAudioProcessor first;
    restore (first, saved);
    ASSERT_EQ (first.sampler.synth.getNumSounds(), 1);

    const auto resaved = stateOf (first);
    EXPECT_EQ (treeOf (resaved).getProperty (StateProperties::customSampleAudio),
               treeOf (saved).getProperty (StateProperties::customSampleAudio));

    Host second (library);
    const auto played = restoreAndPlay (resaved, second);
    EXPECT_GT (played.getMagnitude (0, played.getNumSamples()), 0.05f);

    // The editor's root-note change drops the same path again: the file is gone, its audio plays on.
    setParameter (second.processor, "Sample Note", 3.0f);
    second.processor.loadDroppedSample (sample);
    EXPECT_EQ (second.processor.sampler.synth.getNumSounds(), 1);
    EXPECT_TRUE (second.processor.loadMessage().isEmpty()) << second.processor.loadMessage();
}

// The file was replaced on disk after the project was saved: the project plays the new file, and
// saves what it plays, so it sounds the same once the file is gone.
TEST_F (DroppedSampleState, AFileReplacedSinceTheSaveIsWhatTheNextSaveStores)
{
    ASSERT_TRUE (writeSineWav (sample, 220.0, 0.5f, 1.0).existsAsFile());
    Host reopened (library);
    const auto fromFile = restoreAndPlay (saved, reopened);
    const auto resaved = stateOf (reopened.processor);
    EXPECT_NE (treeOf (resaved).getProperty (StateProperties::customSampleAudio), treeOf (saved).getProperty (StateProperties::customSampleAudio));

    sample.deleteFile();
    Host elsewhere (library);
    const auto fromState = restoreAndPlay (resaved, elsewhere);
    EXPECT_GT (fromFile.getMagnitude (0, fromFile.getNumSamples()), 0.05f);
    EXPECT_LT (largestDifference (fromFile, fromState), 1.0e-4f) << "the moved project plays the new file's audio";
}

TEST_F (DroppedSampleState, DamagedStoredAudioLoadsNothingAndTheRestOfTheStateIsRestored)
{
    sample.deleteFile();
    const auto savedTree = treeOf (saved);
    const auto* good = savedTree.getProperty (StateProperties::customSampleAudio).getBinaryData();
    ASSERT_NE (good, nullptr);
    auto flipped = *good;
    flipped[flipped.getSize() / 2] ^= 0x20;

    struct Case
    {
        const char* name;
        juce::var audio;
    };
    const Case cases[] = {
        {"cut short", juce::var (juce::MemoryBlock (good->getData(), good->getSize() / 3))},
        {"a changed byte", juce::var (flipped)},
        {"text instead of audio", juce::var ("not audio")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Host host (library);
        const auto played = restoreAndPlay (withStoredAudio (saved, c.audio), host);
        EXPECT_EQ (host.processor.sampler.synth.getNumSounds(), 0);
        EXPECT_EQ (played.getMagnitude (0, played.getNumSamples()), 0.0f);
        EXPECT_FLOAT_EQ (host.processor.parameters.getRawParameterValue ("Gain")->load(), 2.0f);
        EXPECT_TRUE (host.processor.loadMessage().startsWith ("Sample not found: " + sample.getFullPathName()))
            << host.processor.loadMessage();
        EXPECT_FALSE (treeOf (stateOf (host.processor)).hasProperty (StateProperties::customSampleAudio))
            << "damaged audio is not saved again";
    }
}

TEST (ProcessorDroppedSample, AFileThatCannotBeReadIsSaidAndStoresNoAudio)
{
    const auto notAudio = uniqueTempFile ("tessivo-not-audio", ".wav");
    notAudio.replaceWithText ("no audio in here");
    const auto missing = uniqueTempFile ("tessivo-missing", ".wav");
    const QuietLibrary library;

    for (const auto& [file, message] : {std::pair{notAudio, "Cannot read the sample "}, std::pair{missing, "Sample not found: "}})
    {
        Host host (library);
        host.processor.loadDroppedSample (file);
        EXPECT_EQ (host.processor.sampler.synth.getNumSounds(), 0);
        EXPECT_EQ (host.processor.loadMessage(), message + file.getFullPathName());
        EXPECT_EQ (host.processor.droppedSamplePath(), file.getFullPathName()) << "the dropped sample stays the sound source";
        const auto tree = treeOf (stateOf (host.processor));
        EXPECT_EQ (tree.getProperty ("Custom Sample").toString(), file.getFullPathName());
        EXPECT_FALSE (tree.hasProperty (StateProperties::customSampleAudio));
    }
    notAudio.deleteFile();
}

// A file of a type the sampler does not read (audio inside or not) leaves the instance exactly as it was,
// the dropped sample and its stored audio included, and the load message names it.
TEST_F (DroppedSampleState, AFileOfAnotherTypeChangesNothingButTheMessage)
{
    Host host (library);
    ASSERT_TRUE (host.processor.loadDroppedSample (sample));
    const auto before = stateOf (host.processor);
    ASSERT_EQ (host.processor.sampler.synth.getNumSounds(), 1);
    const auto* sound = host.processor.sampler.synth.getSound (0).get();

    const auto renamed = uniqueTempFile ("tessivo-audio", ".m4a");
    ASSERT_TRUE (sample.copyFileTo (renamed));
    EXPECT_FALSE (host.processor.loadDroppedSample (renamed));
    renamed.deleteFile();

    EXPECT_EQ (host.processor.loadMessage(), "Cannot load " + renamed.getFileName() +
                                                 ": not an audio file this plug-in reads (wav, aiff, flac, ogg" +
                                                 (JUCE_USE_MP3AUDIOFORMAT ? ", mp3)" : ")"));
    EXPECT_EQ (stateOf (host.processor), before);
    EXPECT_EQ (host.processor.sampler.synth.getSound (0).get(), sound);
    EXPECT_EQ (host.processor.droppedSamplePath(), sample.getFullPathName());
}

TEST (ProcessorDroppedSample, TwelveSecondsOfStereoFitTheStateAndRestoreFromIt)
{
    // The figures for a full-length 48 kHz stereo sample: what the state grows by and what a restore
    // from the stored audio costs (median of several). Noise is the worst case for the size.
    struct Case
    {
        const char* name;
        std::function<float (int, int)> signal;
    };
    juce::Random random (5);
    const Case cases[] = {
        {"noise", [&random] (int, int) { return random.nextFloat() * 1.6f - 0.8f; }},
        {"tone",
         [] (int i, int channel) { return 0.7f * (float) std::sin (juce::MathConstants<double>::twoPi * (41.0 + channel) * i / rate); }},
    };
    size_t noiseSize = 0;
    for (const auto& c : cases)
    {
        const auto file = writeWav (uniqueTempFile ("tessivo-long", ".wav"), 14 * (int) rate, rate, 2, c.signal);
        Tessivo_DorvexAudioProcessor source;
        source.loadDroppedSample (file);
        const auto state = stateOf (source);
        file.deleteFile();

        std::vector<double> milliseconds;
        for (int run = 0; run < 5; ++run)
        {
            Tessivo_DorvexAudioProcessor target;
            const auto start = std::chrono::steady_clock::now();
            restore (target, state);
            milliseconds.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
            ASSERT_EQ (target.sampler.synth.getNumSounds(), 1);
        }
        std::sort (milliseconds.begin(), milliseconds.end());
        std::cout << "12 s stereo 48 kHz " << c.name << ": state " << state.getSize() << " bytes, restore from the stored audio "
                  << milliseconds[milliseconds.size() / 2] << " ms (median of 5)" << std::endl;

        const size_t pcmBytes = 12 * (size_t) rate * 2 * 3;
        EXPECT_LT (state.getSize(), DroppedSampleAudio::maximumBytes);
        if (std::string (c.name) == "noise")
        {
            noiseSize = state.getSize();
            EXPECT_GT (state.getSize(), pcmBytes * 9 / 10) << "noise hardly compresses: the whole 12 s are there, not more";
            EXPECT_LT (state.getSize(), pcmBytes * 11 / 10);
        }
        else
        {
            EXPECT_LT (state.getSize(), noiseSize / 2) << "a tone compresses";
        }
    }
}

// Automation changes the instrument while a dropped file is still being read: the change was made
// later, so it wins, and the state names the instrument that plays, not the lost drop.
TEST (ProcessorDroppedSample, ADropOvertakenByAnInstrumentChangeLeavesNoTraceInTheState)
{
    QuietLibrary library;
    library.addSettings ("Test Settings.txt", "Instruments: Seven, Other\n-END\nSeven Settings: 7, 0,\nOther Settings: 8, 0,\n");
    library.addConstantInstrument ("Other", 0.4f);
    const auto slowFile = uniqueTempFile ("tessivo-slow-drop", ".slow");
    slowFile.replaceWithText ("x");
    SlowAudioFormat::Counts reads;
    Host host (library);
    auto& processor = host.processor;
    processor.sampler.formatManager().registerFormat (new SlowAudioFormat (reads, 20), false);
    for (auto [id, value] : {std::pair{"Effects On", 0.0f}, {"Gain", 0.0f}, {"Velocity", 0.0f}, {"Release", 0.0f}})
        setParameter (processor, id, value);

    std::thread automation (
        [&]
        {
            while (reads.readsMade.load() == 0) // the drop has taken its turn and reads
                std::this_thread::yield();
            setParameter (processor, "Current Instrument", 0.0f); // Other comes first by name; Seven plays (code 1)
            host.renderBlock(); // the audio thread asks for Other while the drop reads
            processor.waitForInstrumentChanges();
        });
    const bool dropped = processor.loadDroppedSample (slowFile);
    automation.join();
    slowFile.deleteFile();

    EXPECT_FALSE (dropped);
    runMessageLoop (50); // the tree hears of the automated code and keeps "ID Num" in line
    const auto state = treeOf (stateOf (processor));
    EXPECT_TRUE (state.getProperty (StateProperties::customSample).toString().isEmpty());
    for (auto [id, value] : {std::pair{"ID Num", 8}, {"Current Instrument", 0}})
        EXPECT_EQ ((int) processor.parameters.getRawParameterValue (id)->load(), value) << id;
    host.renderBlock ({juce::MidiMessage::allNotesOff (1)});
    host.renderBlocks (3, {juce::MidiMessage::noteOn (1, 48, 1.0f)});
    EXPECT_NEAR (host.renderBlock().getSample (0, 0), 0.4f, 1.0e-3f) << "Other plays";
}

// A dropped file plays at the root it states (its sampler chunk, then its name) or else sounds, and
// "Sample Note" names that root's pitch class (0 "A" ... 11 "G#"); the line over the waveform says where
// it came from. Every file holds a tone at G (note 43) unless it is the one detected, so only the
// source under test can give the root, and "Sample Note" starts at "E" (7), which none of them has.
TEST (ProcessorDroppedSample, ADroppedFileFindsItsRootAndSaysWhereItCameFrom)
{
    struct Case
    {
        const char* fileName;
        std::optional<int> chunkRoot; // a WAV's hand-built "smpl" chunk, an AIFF's "INST" chunk
        double toneNote;              // none (0): white noise
        int sampleNote;
        const char* message; // a wildcard pattern
    };
    const Case cases[] = {
        {"bass A1.wav", 41, 43, 8, "root F from the file's sampler chunk"}, // the chunk beats the name
        {"sub C1.aif", 44, 43, 11, "root G# from the file's sampler chunk"},
        {"my sub A1.wav", std::nullopt, 43, 0, "root A from the file name"},
        {"F#0 growl.wav", std::nullopt, 43, 9, "root F# from the file name"},
        {"Bb2.aif", std::nullopt, 43, 1, "root A# from the file name"},
        {"plain sine.wav", std::nullopt, 38, 5, "root D detected (73.4 Hz)"},
        {"white noise.wav", std::nullopt, 0, 7, "root not found (*): \"Sample Note\" stays E"},
    };
    constexpr int startingNote = 7;

    const QuietLibrary library;
    const SampleFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        const auto file = folder.root.getChildFile (c.fileName);
        const auto audio =
            c.toneNote > 0.0 ? test_support::tone (test_support::frequencyOf (c.toneNote), rate, 1.5) : test_support::noise (rate, 1.5);
        juce::StringPairArray instrumentChunk;
        if (c.chunkRoot)
            instrumentChunk.set ("MidiUnityNote", juce::String (*c.chunkRoot));
        if (c.chunkRoot && file.hasFileExtension ("wav"))
            test_support::writeWavWithSmplChunk (file, *c.chunkRoot, audio, rate);
        else
            test_support::writeAudio (file, audio, rate, instrumentChunk);

        Host host (library);
        setParameter (host.processor, "Sample Note", (float) startingNote);
        ASSERT_TRUE (host.processor.loadDroppedSample (file));

        EXPECT_EQ (sampleNoteOf (host.processor), c.sampleNote);
        ASSERT_NE (soundOf (host.processor), nullptr);
        EXPECT_EQ (soundOf (host.processor)->getRootNote(), 45 + c.sampleNote) << "the sampler plays the root \"Sample Note\" names";
        EXPECT_TRUE (host.processor.rootMessage().matchesWildcard (c.message, false)) << host.processor.rootMessage();
        EXPECT_TRUE (host.processor.loadMessage().isEmpty()) << "no problem: " << host.processor.loadMessage();
    }
}

// A 55 Hz sine (A1) with nothing else to tell its root: after the drop, A3 sounds an A.
TEST (ProcessorDroppedSample, APitchOnlyFilePlaysInTuneOnceDropped)
{
    const QuietLibrary library;
    const SampleFolder folder;
    const auto file = writeSineWav (folder.root.getChildFile ("tessivo-take.wav"), 55.0, 0.5f, 2.0);
    Host host (library);
    setParameter (host.processor, "Effects On", 0.0f);
    ASSERT_EQ (sampleNoteOf (host.processor), 3) << "\"C\" before the drop";

    ASSERT_TRUE (host.processor.loadDroppedSample (file));
    const auto audio = host.renderBlocks (renderBlocks, {juce::MidiMessage::noteOn (1, 57, 1.0f)});
    EXPECT_NEAR (zeroCrossingFrequency (audio.getReadPointer (0, 2048), 8192, rate), 110.0, 0.5);
}

// Only a new drop finds the root: the user's choice of "Sample Note" retunes the sample, and a project
// that brings the sample back keeps the note it saved, file name or not, also once the window recalls
// the sample (it drops the same file again when it opens).
TEST (ProcessorDroppedSample, TheUsersSampleNoteRetunesAndARestoreKeepsIt)
{
    const QuietLibrary library;
    const SampleFolder folder;
    const auto file = test_support::writeAudio (folder.root.getChildFile ("my sub A1.wav"),
                                                test_support::tone (test_support::frequencyOf (33), rate, 1.5), rate);
    const auto chooseSampleNote = [] (Tessivo_DorvexAudioProcessor& processor, int value)
    {
        // As the window's box does: the parameter, then the retune.
        setParameter (processor, "Sample Note", (float) value);
        processor.retuneDroppedSample (value);
    };

    Host dropped (library);
    ASSERT_TRUE (dropped.processor.loadDroppedSample (file));
    ASSERT_EQ (sampleNoteOf (dropped.processor), 0) << "A";
    chooseSampleNote (dropped.processor, 5);
    ASSERT_NE (soundOf (dropped.processor), nullptr);
    EXPECT_EQ (soundOf (dropped.processor)->getRootNote(), 50);
    EXPECT_TRUE (dropped.processor.rootMessage().isEmpty()) << "the note told of the root found, which the user replaced";
    const auto saved = stateOf (dropped.processor);

    for (const bool fileThere : {true, false})
    {
        SCOPED_TRACE (fileThere ? "file there" : "file gone, its audio in the state");
        if (! fileThere)
            file.deleteFile();
        Host reopened (library);
        restore (reopened.processor, saved);
        EXPECT_EQ (sampleNoteOf (reopened.processor), 5);
        ASSERT_NE (soundOf (reopened.processor), nullptr);
        EXPECT_EQ (soundOf (reopened.processor)->getRootNote(), 50);
        EXPECT_TRUE (reopened.processor.rootMessage().isEmpty()) << "a restore finds no root";

        ASSERT_TRUE (reopened.processor.loadDroppedSample (file));
        EXPECT_EQ (sampleNoteOf (reopened.processor), 5) << "the recalled sample";
        EXPECT_EQ (soundOf (reopened.processor)->getRootNote(), 50);
        EXPECT_TRUE (reopened.processor.rootMessage().isEmpty()) << reopened.processor.rootMessage();

        chooseSampleNote (reopened.processor, 2);
        EXPECT_EQ (soundOf (reopened.processor)->getRootNote(), 47) << "the restored sample retunes";
    }
}

TEST (ProcessorDroppedSample, TenSecondsFindTheirRootByNameOrByPitchOnTheDropPath)
{
    // The figure for a 10 s 48 kHz stereo file: a drop whose name gives the root against one that
    // detects it (median of several); the difference is the detection on the drop path.
    const QuietLibrary library;
    const SampleFolder folder;
    juce::AudioBuffer<float> audio (2, 10 * (int) rate);
    for (int channel = 0; channel < 2; ++channel)
        audio.copyFrom (channel, 0, test_support::tone (test_support::frequencyOf (31), rate, 10.0, {1.0, 0.5, 0.3}, -30.0), 0, 0,
                        audio.getNumSamples());
    const auto named = test_support::writeAudio (folder.root.getChildFile ("sub G0.wav"), audio, rate);
    const auto unnamed = test_support::writeAudio (folder.root.getChildFile ("sub.wav"), audio, rate);

    std::map<juce::String, std::vector<double>> milliseconds;
    for (int run = 0; run < 5; ++run)
        for (const auto& file : {named, unnamed})
        {
            Host host (library);
            const auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE (host.processor.loadDroppedSample (file));
            milliseconds[file.getFileName()].push_back (
                std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
            EXPECT_EQ (sampleNoteOf (host.processor), 10) << "G";
            EXPECT_TRUE (host.processor.rootMessage().startsWith (file == named ? "root G from the file name" : "root G detected"))
                << host.processor.rootMessage();
        }
    for (auto& [name, times] : milliseconds)
    {
        std::sort (times.begin(), times.end());
        std::cout << "drop of 10 s stereo 48 kHz, " << name << ": " << times[times.size() / 2] << " ms (median of 5)" << std::endl;
    }
}
