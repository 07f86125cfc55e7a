/*
 * Carries a mono copy of the output from the audio thread to the message thread through a
 * juce::AbstractFifo that hands out index ranges into a plain float vector. push asks the FIFO for
 * up to two contiguous ranges and lets write fill them with the averaged channels. pull copies the
 * same kind of ranges out. Overflow is only counted, in an atomic that setActive resets.
 */
#include "analysis/OutputTap.h"

// One slot more than capacity, matching the FIFO's size, so every index it hands out fits.
OutputTap::OutputTap() : ring ((size_t) capacity + 1, 0.0f) {}

void OutputTap::setActive (bool shouldCopy) noexcept
{
    if (shouldCopy && ! isActive())
    {
        // Only the reader moves the read position, so this is safe while the audio thread writes.
        fifo.finishedRead (fifo.getNumReady());
        dropped.store (0, std::memory_order_relaxed);
    }
    active.store (shouldCopy, std::memory_order_relaxed);
}

void OutputTap::push (const juce::AudioBuffer<float>& block, int numSamples) noexcept
{
    if (! isActive() || numSamples <= 0 || block.getNumChannels() == 0)
        return;

    const float* left = block.getReadPointer (0);
    const float* right = block.getNumChannels() > 1 ? block.getReadPointer (1) : left;
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // The free space may wrap past the ring's end, giving two ranges, and may be smaller than
    // numSamples when the ring is full.
    fifo.prepareToWrite (numSamples, start1, size1, start2, size2);
    write (left, right, 0, start1, size1);
    write (left, right, size1, start2, size2);
    fifo.finishedWrite (size1 + size2);

    // Example: 512 samples with 300 free slots counts 212 as dropped.
    if (const int lost = numSamples - size1 - size2; lost > 0)
        dropped.fetch_add (lost, std::memory_order_relaxed);
}

void OutputTap::write (const float* left, const float* right, int sourceOffset, int ringStart, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        ring[(size_t) (ringStart + i)] = 0.5f * (left[sourceOffset + i] + right[sourceOffset + i]);
}

int OutputTap::pull (float* destination, int maxSamples) noexcept
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // A negative request becomes 0, so nothing is read.
    fifo.prepareToRead (juce::jmax (0, maxSamples), start1, size1, start2, size2);
    std::copy_n (ring.data() + start1, size1, destination);
    std::copy_n (ring.data() + start2, size2, destination + size1);
    fifo.finishedRead (size1 + size2);
    return size1 + size2;
}
