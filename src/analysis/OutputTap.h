#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <vector>

/** A copy of the plug-in's output for the window's spectrum: while a window has the spectrum on, the
    audio thread adds each block's mono sum to a lock-free single-producer, single-consumer ring, and
    the window takes the samples out on its own time. A full ring drops the rest of a block rather than
    wait, and nothing is copied while the tap is off (no window, or the spectrum hidden).

    Threads: push on the audio thread (no allocation, no lock); setActive, pull and the counts on the
    message thread, the ring's only reader. */
class OutputTap
{
public:
    static constexpr int capacity = 16384; // a third of a second at 48 kHz: room for a late timer tick

    OutputTap();

    /** Turns the copying on or off. Turning it on first throws away what an earlier session left in the
        ring, so the reader starts from fresh samples. */
    void setActive (bool shouldCopy) noexcept;
    bool isActive() const noexcept { return active.load (std::memory_order_relaxed); }

    /** Audio thread: appends the mean of the first two channels of the block (the first channel alone
        for a mono buffer) when the tap is on; what does not fit in the ring is dropped. */
    void push (const juce::AudioBuffer<float>& block, int numSamples) noexcept;

    /** Moves up to maxSamples of the oldest samples into destination; returns how many it moved. */
    int pull (float* destination, int maxSamples) noexcept;

    /** Samples waiting in the ring. */
    int getNumReady() const noexcept { return fifo.getNumReady(); }

    /** Samples dropped because the ring was full, since the tap was last turned on. */
    int getNumDropped() const noexcept { return dropped.load (std::memory_order_relaxed); }

private:
    void write (const float* left, const float* right, int sourceOffset, int ringStart, int count) noexcept;

    juce::AbstractFifo fifo{capacity + 1}; // the framework's FIFO keeps one slot free
    std::vector<float> ring;
    std::atomic<bool> active{false};
    std::atomic<int> dropped{0};

    JUCE_DECLARE_NON_COPYABLE (OutputTap)
};
