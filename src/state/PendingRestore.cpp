/*
 * A host thread stores the state under the lock, numbers it, asks for an async update and waits;
 * the message thread restores the newest state and publishes its number. A waiter returns once the
 * published number reaches its own, so a later state also releases earlier waiters.
 */
#include "state/PendingRestore.h"

PendingRestore::PendingRestore (std::function<void (const juce::MemoryBlock&)> restoreOnMessageThread)
    : restore (std::move (restoreOnMessageThread))
{
}

PendingRestore::~PendingRestore() { cancelPendingUpdate(); }

void PendingRestore::restoreSoon (const void* data, size_t size)
{
    juce::uint64 mine;
    {
        const juce::ScopedLock sl (lock);
        waiting = juce::MemoryBlock (data, size);
        mine = ++handedOver;
        restoredEvent.reset();
    }
    triggerAsyncUpdate();

    const auto giveUp = juce::Time::getMillisecondCounter() + (juce::uint32) waitMilliseconds;
    for (;;)
    {
        {
            const juce::ScopedLock sl (lock);
            if (restored >= mine)
                return;
        }
        const auto now = juce::Time::getMillisecondCounter();
        if (now >= giveUp)
            return;
        // Waits only for the time left; a signal that leaves an older number published loops back
        // to the check.
        restoredEvent.wait ((int) (giveUp - now));
    }
}

std::optional<juce::MemoryBlock> PendingRestore::getWaiting() const
{
    const juce::ScopedLock sl (lock);
    return waiting;
}

void PendingRestore::handleAsyncUpdate()
{
    // The state stays what a save returns until it is in place.
    std::optional<juce::MemoryBlock> state;
    juce::uint64 taken;
    {
        const juce::ScopedLock sl (lock);
        state = waiting;
        taken = handedOver;
    }
    if (state.has_value())
        restore (*state);

    const juce::ScopedLock sl (lock);
    // A state handed over during the restore stays waiting for the next update, instead of being
    // dropped.
    if (handedOver == taken)
        waiting.reset();
    restored = taken;
    restoredEvent.signal();
}
