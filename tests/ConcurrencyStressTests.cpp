// Renders on one thread while the message thread does everything a host and a user can do at once.
#include "PluginProcessor.h"
#include "support/MessageLoop.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace test_support;

namespace
{
// Rate and block size for both the render thread and the processors it drives.
constexpr double stressRate = 48000.0;
constexpr int stressBlock = 256;

// Tallies of each kind of message-thread operation, printed so a run shows how the random mix
// fell.
struct OperationCounts
{
    int validStates = 0, truncatedStates = 0, randomStates = 0, defaults = 0, instrumentChanges = 0, customLoads = 0, unreadableLoads = 0,
        parameterChanges = 0;
    int total() const
    {
        return validStates + truncatedStates + randomStates + defaults + instrumentChanges + customLoads + unreadableLoads +
               parameterChanges;
    }
};

/** Plays notes block after block until told to stop, as a host's audio thread would. */
class RenderThread
{
public:
    // Holds the processor by reference, so the processor must outlive the thread; the destructor's
    // stop() joins it.
    explicit RenderThread (Tessivo_DorvexAudioProcessor& p) : processor (p) {}
    ~RenderThread() { stop(); }

    void start()
    {
        // run() loops on the new thread until stop() clears `running`.
        thread = std::thread ([this] { run(); });
    }

    void stop()
    {
        // Clearing the flag ends the loop after the block in progress, and join waits for it; a
        // second call finds the thread no longer joinable and returns.
        running = false;
        if (thread.joinable())
            thread.join();
    }

    std::atomic<int> blocks{0};
    std::atomic<bool> sawNonFinite{false};

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, stressBlock);
        juce::MidiBuffer midi;
        // Reserves the buffer's space once, so adding up to three events a block need not grow it.
        midi.ensureSize (256);
        // A fixed seed, so notes and offsets follow the same sequence in each run.
        juce::Random random (7);
        while (running)
        {
            midi.clear();
            // Every 8th block starts a note at a random offset, the block five later sends all
            // notes off, and every 64th block moves the pitch wheel.
            if (blocks % 8 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 30 + random.nextInt (24), 0.3f + 0.7f * random.nextFloat()),
                               random.nextInt (stressBlock));
            if (blocks % 8 == 5)
                midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
            if (blocks % 64 == 63)
                midi.addEvent (juce::MidiMessage::pitchWheel (1, random.nextInt (16384)), 0);
            // No inputs are configured, so each block starts from silence.
            buffer.clear();
            processor.processBlock (buffer, midi);
            // Any non-finite sample sets the flag, which the test reads after the thread has
            // stopped.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < stressBlock; ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        sawNonFinite = true;
            ++blocks;
        }
    }

    Tessivo_DorvexAudioProcessor& processor;
    std::atomic<bool> running{true};
    std::thread thread;
};

// The processor's saved state as bytes, as a host would store it.
juce::MemoryBlock stateOf (Tessivo_DorvexAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
}

TEST (ConcurrencyStress, MessageThreadChangesEverythingWhileTheAudioThreadRenders)
{
    TemporaryLibrary library;
    library.addSettings ("Stress Settings.txt",
                         "Instruments: One, Two, Seven\n-END\nOne Settings: 1, 0,\nTwo Settings: 2, 1,\nSeven Settings: 7, 2,\n");
    library.addConstantInstrument ("One", 0.2f);
    library.addConstantInstrument ("Two", 0.3f);
    library.addConstantInstrument ("Seven", 0.4f);
    // A real sample for custom loads, and a file with a .wav name but text inside for loads that
    // must fail.
    const auto customSample = writeSineWav (library.root.getChildFile ("dropped.wav"), 55.0, 0.5f, 1.0);
    const auto notAudio = library.root.getChildFile ("not-audio.wav");
    notAudio.replaceWithText ("this is not a sound");

    Tessivo_DorvexAudioProcessor processor;
    processor.getLibrary().setFolder (library.root);
    // Two outputs, no inputs, prepared as a host would before rendering.
    processor.setPlayConfigDetails (0, 2, stressRate, stressBlock);
    processor.prepareToPlay (stressRate, stressBlock);

    std::vector<juce::MemoryBlock> validStates;
    {
        // States made by a separate processor with every parameter random, so each restore changes
        // everything.
        Tessivo_DorvexAudioProcessor other;
        juce::Random random (3);
        for (int i = 0; i < 8; ++i)
        {
            for (auto* parameter : other.getParameters())
                parameter->setValueNotifyingHost (random.nextFloat());
            // i % 3 cycles ID Num through 0, 1 and 7: i = 0 gives 0, i = 1 gives 1, i = 2 gives 7.
            setParameter (other, "ID Num", (float) (i % 3 == 0 ? 0 : (i % 3 == 1 ? 1 : 7)));
            // Each state names the dropped sample, so restoring it also loads a custom sample.
            other.parameters.state.setProperty ("Custom Sample", customSample.getFullPathName(), nullptr);
            validStates.push_back (stateOf (other));
        }
    }

    RenderThread renderer (processor);
    renderer.start();

    OperationCounts counts;
    juce::Random random (11);
    const auto& parameters = processor.getParameters();
    // A fixed amount of work rather than a time: a slow sanitizer build does the same operations.
    constexpr int operations = 150;
    for (int operation = 0; operation < operations; ++operation)
    {
        const auto& state = validStates[(size_t) random.nextInt ((int) validStates.size())];
        // Cases 0 to 6 each take about an eighth of the operations, and the remaining eighth goes
        // to parameter bursts.
        switch (random.nextInt (8))
        {
            case 0:
                processor.setStateInformation (state.getData(), (int) state.getSize());
                ++counts.validStates;
                break;
            case 1:
                // A prefix of a valid state, anywhere from empty to one byte short of the whole.
                processor.setStateInformation (state.getData(), random.nextInt ((int) state.getSize()));
                ++counts.truncatedStates;
                break;
            case 2:
            {
                // 1 to 400 random bytes.
                juce::MemoryBlock noise ((size_t) random.nextInt (400) + 1);
                random.fillBitsRandomly (noise.getData(), noise.getSize());
                processor.setStateInformation (noise.getData(), (int) noise.getSize());
                ++counts.randomStates;
                break;
            }
            case 3:
                // loadDefault bracketed as one bulk change on the chain.
                processor.getEffectsChain().beginBulkChange();
                processor.loadDefault();
                processor.getEffectsChain().endBulkChange();
                ++counts.defaults;
                break;
            case 4:
                // chooseInstrument gets 0, 100 or 200, and ID Num gets any of 0 to 7.
                processor.chooseInstrument (random.nextInt (3) * 100);
                setParameter (processor, "ID Num", (float) random.nextInt (8));
                ++counts.instrumentChanges;
                break;
            case 5:
                // Offsets from -3 to 8, the range rootOffset gives for Sample Note values 0 to 11.
                processor.sampler.loadCustomInst (customSample, random.nextInt (12) - 3);
                ++counts.customLoads;
                break;
            case 6:
                processor.sampler.loadCustomInst (notAudio, 0);
                ++counts.unreadableLoads;
                break;
            default:
                for (int i = 0; i < 8; ++i)
                    parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
                ++counts.parameterChanges;
                break;
        }
        runMessageLoop (1); // the parameter tree's write-back and the delayed instrument loads
    }

    // Lets pending message-thread work finish while the renderer still runs, then stops it.
    runMessageLoop (100);
    renderer.stop();
    std::cout << "stress: " << counts.total() << " operations (" << counts.validStates << " valid, " << counts.truncatedStates
              << " truncated and " << counts.randomStates << " random states, " << counts.defaults << " defaults, "
              << counts.instrumentChanges << " instrument changes, " << counts.customLoads << " custom and " << counts.unreadableLoads
              << " unreadable loads, " << counts.parameterChanges << " parameter bursts) against " << renderer.blocks.load()
              << " rendered blocks" << std::endl;

    EXPECT_FALSE (renderer.sawNonFinite.load());
    // More than 100 blocks show that rendering went on alongside the operations.
    EXPECT_GT (renderer.blocks.load(), 100);

    // Afterwards the engine still plays correctly: defaults, dry path, instrument 1 at its known level.
    processor.loadDefault();
    setParameter (processor, "Effects On", 0.0f);
    setParameter (processor, "Gain", 0.0f);
    setParameter (processor, "Velocity", 0.0f);
    setParameter (processor, "Widener", 0.0f);
    setParameter (processor, "ID Num", 1.0f);
    // Prepared again after the settings above, so they are in force from the first block.
    processor.prepareToPlay (stressRate, stressBlock);
    // Exactly one sound: the instrument for ID Num 1.
    ASSERT_EQ (processor.sampler.synth.getNumSounds(), 1);

    juce::AudioBuffer<float> buffer (2, stressBlock);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    // Forty blocks after all notes off let any voice from the stress run end.
    for (int i = 0; i < 40; ++i)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        midi.clear();
    }
    midi.addEvent (juce::MidiMessage::noteOn (1, 48, 1.0f), 0);
    for (int i = 0; i < 4; ++i)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        midi.clear();
    }
    // Instrument One's constant 0.2 at 0 dB gain on the dry path, in both channels.
    EXPECT_NEAR (buffer.getSample (0, 100), 0.2f, 2.0e-3f);
    EXPECT_NEAR (buffer.getSample (1, 100), 0.2f, 2.0e-3f);
}

// A host that restores on a thread of its own while the window keeps writing the parameter tree (a
// browser pick, "ID Num" kept in line) and the audio thread renders: the restore happens on the
// message thread, so the sanitizer builds see no tree used by two threads.
TEST (ConcurrencyStress, AHostThreadRestoresWhileTheWindowWritesTheTree)
{
    TemporaryLibrary library;
    library.addSettings ("Restore Settings.txt", "Instruments: One, Two\n-END\nOne Settings: 1, 0,\nTwo Settings: 2, 0,\n");
    library.addConstantInstrument ("One", 0.2f);
    library.addConstantInstrument ("Two", 0.3f);

    // A prepared host whose library folder is the temporary library.
    PreparedProcessor host (stressRate, stressBlock, library.root);
    auto& processor = host.processor;
    setParameter (processor, "Attack", 0.25f);
    const auto saved = stateOf (processor);
    // Changed after saving, so only a restore brings 0.25 back.
    setParameter (processor, "Attack", 0.0f);

    RenderThread renderer (processor);
    renderer.start();
    std::atomic<bool> restoring{true};
    std::atomic<int> picks{0};
    // The host thread restores 100 times; on every tenth restore it waits, up to 1 s, until the
    // message thread makes another pick.
    std::thread hostThread (
        [&]
        {
            for (int i = 0; i < 100; ++i)
            {
                processor.setStateInformation (saved.getData(), (int) saved.getSize());
                // Every few restores the window gets a turn, however the threads are scheduled.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (1);
                for (const int seen = picks.load(); i % 10 == 0 && picks.load() == seen && std::chrono::steady_clock::now() < deadline;)
                    std::this_thread::yield();
            }
            restoring = false;
        });

    // The message thread keeps picking instruments 0 and 1 and running the loop, where the host
    // thread's restores are carried out, until restoring ends.
    for (; restoring.load(); ++picks)
    {
        processor.chooseInstrument (picks % 2);
        runMessageLoop (1);
    }
    hostThread.join();
    renderer.stop();

    EXPECT_GE (picks.load(), 5) << "the window wrote the tree between restores";
    EXPECT_FALSE (renderer.sawNonFinite.load());
    // The last restore leaves Attack at 0.25, even with picks interleaved.
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("Attack")->load(), 0.25f, 1.0e-6f) << "the restored state is in place";
}
