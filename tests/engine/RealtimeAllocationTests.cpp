// Counts heap allocations made while the audio-thread paths of the sampler run. Both the C++ operators
// and the C allocator are counted, because JUCE's containers and audio buffers allocate with malloc.
// Sanitizer builds bring their own allocator, so there the counting (and the test) is left out.
#include "SamplerTestSupport.h"

#include "engine/SamplerInstrument.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define TESSIVO_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  #define TESSIVO_COUNT_ALLOCATIONS 0
 #endif
#endif
#if ! defined(TESSIVO_COUNT_ALLOCATIONS) && defined(__GLIBC__)
 #define TESSIVO_COUNT_ALLOCATIONS 1
#endif
#ifndef TESSIVO_COUNT_ALLOCATIONS
 #define TESSIVO_COUNT_ALLOCATIONS 0
#endif

namespace
{
// Only the thread doing the measured work counts: the processor's own loading thread may allocate
// at the same moment, which is allowed and must not fail the test.
std::atomic<bool> counting{false};
std::atomic<pthread_t> countedThread{};
std::atomic<int> allocations{0};

[[maybe_unused]] void noteAllocation() noexcept
{
    if (counting.load (std::memory_order_acquire) && pthread_equal (countedThread.load (std::memory_order_relaxed), pthread_self()))
        allocations.fetch_add (1, std::memory_order_relaxed);
}
}

#if TESSIVO_COUNT_ALLOCATIONS
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
// Declared by <malloc.h> alone, which this file does not include.
void* memalign (size_t alignment, size_t size);

void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void free (void* pointer) { __libc_free (pointer); }
}

void* operator new (std::size_t size)
{
    noteAllocation();
    if (void* pointer = __libc_malloc (size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size) { return operator new (size); }

// <new> declares the sized forms only when sized deallocation is on (not clang's default); they are
// replaced all the same, for code built with it.
 #ifndef __cpp_sized_deallocation
void operator delete (void* pointer, std::size_t) noexcept;
void operator delete[] (void* pointer, std::size_t) noexcept;
 #endif

void operator delete (void* pointer) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer) noexcept { __libc_free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { __libc_free (pointer); }
#endif

using namespace sampler_test;

namespace
{
constexpr double rate = 48000.0;

/** Counts the allocations made by a piece of audio-thread work. */
template <typename Work>
int allocationsDuring (Work&& work)
{
    allocations = 0;
    countedThread = pthread_self();
    counting = true;
    work();
    counting = false;
    return allocations.load();
}

struct AudioThreadRig
{
    AudioThreadRig()
    {
        instrument.bindEnvelopeSource (&attack, &decay, &sustain, &release);
        instrument.resetVoices();
        instrument.synth.setCurrentPlaybackSampleRate (rate);
        const auto folder = temp.root.getChildFile ("Sine");
        writeWav (folder.getChildFile ("048-000-127 sine.wav"), sine (55.0, rate, 48000), rate);
        writeWav (folder.getChildFile ("030-dow-010 short.wav"), sine (55.0, rate, 64), rate);
        instrument.loadInstrument (folder);
        buffer.setSize (2, 512);
        for (int i = 0; i < 16; ++i)
            midi[i].ensureSize (256);
    }

    void render (juce::MidiBuffer& events)
    {
        buffer.clear();
        instrument.synth.renderNextBlock (buffer, events, 0, buffer.getNumSamples());
    }

    std::atomic<float> attack{0.01f}, decay{0.2f}, sustain{0.7f}, release{0.1f};
    TemporaryFolder temp;
    SamplerInstrument instrument;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi[16];
};
}

TEST (RealtimeAllocation, RenderingNotesTakeoversFadesAndSettingsAllocatesNothing)
{
    if (! TESSIVO_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";

    AudioThreadRig rig;
    auto& m = rig.midi;
    m[0].addEvent (juce::MidiMessage::noteOn (1, 48, 0.9f), 0);
    m[1].addEvent (juce::MidiMessage::noteOn (1, 50, 0.5f), 100); // takeover with a tail
    m[2].addEvent (juce::MidiMessage::pitchWheel (1, 12000), 10);
    m[3].addEvent (juce::MidiMessage::noteOff (1, 50), 300);
    m[4].addEvent (juce::MidiMessage::noteOn (1, 30, 1.0f), 0); // a sample that ends at once
    m[5].addEvent (juce::MidiMessage::noteOn (1, 36, 1.0f), 0);
    for (int key = 0; key < Synthesiser::maxHeldNotes + 4; ++key)
        m[6].addEvent (juce::MidiMessage::noteOn (1, key, 1.0f), key % 512); // more keys than the list holds
    for (int key = 0; key < 128; ++key)
        m[7].addEvent (juce::MidiMessage::noteOff (1, key), key % 512);
    m[8].addEvent (juce::MidiMessage::allNotesOff (1), 5);

    const int count = allocationsDuring (
        [&]
        {
            for (int block = 0; block < 9; ++block)
            {
                rig.render (m[block]);
                rig.render (m[15]);
            }

            // What the processor's settings update and transport watch do between blocks.
            rig.attack = 0.05f;
            rig.instrument.updateADSR();
            rig.instrument.setGlide (40.0f);
            rig.instrument.setVoiceTuning (12, 60);
            rig.instrument.synth.noteOn (1, 40, 1.0f);
            rig.instrument.synth.noteOn (1, 43, 1.0f); // legato glide
            rig.render (m[15]);
            rig.render (m[15]);
            rig.instrument.applyTransportStopRelease();
            rig.render (m[15]);
            rig.instrument.synth.allNotesOff (0, false);
            rig.instrument.updateADSR();
            rig.instrument.synth.noteOn (1, 48, 1.0f);
            rig.instrument.startQuickFade();
            for (int i = 0; i < 4; ++i)
                rig.render (m[15]);
        });

    EXPECT_EQ (count, 0);
}

TEST (RealtimeAllocation, TheCounterSeesAllocationsOfBothKinds)
{
    if (! TESSIVO_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";

    EXPECT_GT (allocationsDuring ([] { juce::AudioBuffer<float> grows (2, 4096); }), 0) << "JUCE buffers use malloc";
    EXPECT_GT (allocationsDuring ([] { auto owned = std::make_unique<int> (1); }), 0);
}

namespace
{
struct SwitchablePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        return info;
    }
    bool playing = true;
};
}

TEST (RealtimeAllocation, TheWholeProcessorWithEveryStageActiveAllocatesNothingPerBlock)
{
    if (! TESSIVO_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";

    TemporaryFolder temp;
    const auto sample = temp.root.getChildFile ("tone.wav");
    writeWav (sample, sine (55.0, rate, 96000), rate);
    test_support::PreparedProcessor host (rate, 512);
    auto& processor = host.processor;
    processor.sampler.loadCustomInst (sample, 0);
    SwitchablePlayHead playHead;
    processor.setPlayHead (&playHead);

    const std::pair<const char*, float> everyStage[] = {
        {"Bands", 3},        {"Band 1 Gain", 4},   {"Band 2 Gain", -3}, {"Band 3 Gain", 2},   {"Band 4 Gain", -2},
        {"Band 1 Gain2", 3}, {"Band 2 Gain2", -4}, {"Band 3 Gain2", 5}, {"Band 4 Gain2", -1}, {"Widener", 70},
        {"Saturation", 60},  {"MudEQ", 40},        {"Legato", 30}};
    for (auto [id, value] : everyStage)
        test_support::setParameter (processor, id, value);
    processor.outputTap().setActive (true); // a window shows the spectrum: every block is copied out too
    host.renderBlocks (4);

    juce::MidiBuffer notes[4];
    for (auto& n : notes)
        n.ensureSize (256);
    notes[0].addEvent (juce::MidiMessage::noteOn (1, 40, 1.0f), 10);
    notes[1].addEvent (juce::MidiMessage::noteOn (1, 43, 0.7f), 200);
    notes[2].addEvent (juce::MidiMessage::noteOff (1, 43), 50);
    notes[3].addEvent (juce::MidiMessage::noteOn (1, 45, 0.8f), 0);

    auto renderWhileChanging = [&]
    {
        for (int block = 0; block < 24; ++block)
        {
            processor.requestSettingsUpdate(); // every block runs the whole settings update
            if (block % 7 == 3)
                processor.getEffectsChain().requestEffectsFade();
            processor.getEffectsChain().setSettingsBusy (block % 11 == 5);
            playHead.playing = block != 12;
            host.buffer.clear();
            processor.processBlock (host.buffer, notes[block % 4]);
        }
    };

    EXPECT_EQ (allocationsDuring (renderWhileChanging), 0);

    // Band count, modes, transpose and crossovers change: crossfades and rebuilds in the callback.
    const std::pair<const char*, float> changes[] = {{"Bands", 2},           {"Mode Band 1", 4}, {"Mode Band 2", 2}, {"Transpose", 5},
                                                     {"Low Crossover", 300}, {"Band 2 Mode", 3}, {"Band 3 Mode2", 6}};
    for (auto [id, value] : changes)
        test_support::setParameter (processor, id, value);
    EXPECT_EQ (allocationsDuring (renderWhileChanging), 0);
}
