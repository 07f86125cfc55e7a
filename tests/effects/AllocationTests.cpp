// Counts heap allocations made on the audio path. The replaced global operators below serve the whole
// test program but only count on a thread that has switched counting on.

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{
thread_local bool countingAllocations = false;
thread_local size_t allocationCount = 0;

void* allocate (std::size_t size)
{
    if (countingAllocations)
        ++allocationCount;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (countingAllocations)
        ++allocationCount;
    void* p = nullptr;
    if (posix_memalign (&p, juce::jmax (sizeof (void*), (std::size_t) alignment), size == 0 ? 1 : size) == 0)
        return p;
    throw std::bad_alloc();
}
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
// <new> declares the sized forms only when sized deallocation is on (not clang's default); they are
// replaced all the same, for code built with it.
#ifndef __cpp_sized_deallocation
void operator delete (void* p, std::size_t) noexcept;
void operator delete[] (void* p, std::size_t) noexcept;
void operator delete (void* p, std::size_t, std::align_val_t) noexcept;
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept;
#endif

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

namespace
{
using namespace effects_test;

/** Counts the allocations made while it is alive, on this thread. */
struct AllocationCounter
{
    AllocationCounter()
    {
        allocationCount = 0;
        countingAllocations = true;
    }
    ~AllocationCounter() { countingAllocations = false; }

    size_t count() const noexcept { return allocationCount; }
};

constexpr int maximumBlock = 512;

TEST (Allocation, CounterSeesAllocations)
{
    AllocationCounter counter;
    auto* probe = new std::vector<float> (16);
    delete probe;
    EXPECT_EQ (counter.count(), 2u);
}

// Settings changes, rebuilds, crossfades, band changes and blocks of every size up to the prepared
// maximum (and past it, which is worked through in pieces): none of it touches the heap.
TEST (Allocation, AudioPathNeverAllocates)
{
    EQ eq;
    SingleEQ mud;
    Widener widener;
    MultibandDistortion distortion;
    Saturation saturation;

    const auto spec = specFor (defaultRate, maximumBlock);
    eq.prepare (spec);
    mud.prepare (spec);
    widener.prepare (spec);
    distortion.prepare (spec);
    EQ::Bands bands;
    EQ::Modes modes{EQ::bell, EQ::bell, EQ::bell, EQ::bell};
    std::array<int, MultibandDistortion::maximumBands> distortionModes{1, 1, 1};

    std::vector<float> left (4 * maximumBlock), right (4 * maximumBlock);
    juce::Random random (5);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = right[i] = random.nextFloat() - 0.5f;

    AllocationCounter counter;
    for (int round = 0; round < 40; ++round)
    {
        modes[(size_t) (round % 4)] = 1 + round % 6;
        bands[(size_t) (round % 4)].gainDb = (float) (round % 7) - 3.0f;
        eq.setBands (bands, modes);

        mud.setCutPercent (100.0f - 1.6f * (float) round);
        widener.setWidthPercent (2.5f * (float) round);

        const int band = round % 3;
        const auto& settings = distortion.getBand (band);
        distortion.setBand (band, (float) round, settings.slope, settings.mix);
        if (round % 2 == 0)
            distortionModes[(size_t) band] = 1 + round % 4;
        distortion.setLayout (1 + round % 3, distortionModes);
        distortion.setCrossovers (100.0f + (float) round, 2000.0f - (float) round);

        saturation.setAmount ((float) (round * 2));

        const int length = round % 5 == 0 ? 3 * maximumBlock + 5 : 1 + (round * 97) % maximumBlock;
        float* channels[] = {left.data(), right.data()};
        juce::dsp::AudioBlock<float> block (channels, 2, (size_t) length);
        const juce::dsp::ProcessContextReplacing<float> context (block);
        eq.process (context);
        distortion.process (block);
        widener.process (context);
        saturation.process (block);
        mud.process (context);
    }

    EXPECT_EQ (counter.count(), 0u);
}
}
