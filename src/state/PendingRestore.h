#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <optional>

/** A saved state handed over by a host thread, to be restored on the message thread, where the
    window writes the same parameter tree. Until then it is what a save returns, so a host that saves
    right after restoring gets back what it gave.

    The host thread waits a bounded time for the message thread to restore it, so a host that renders
    right away hears the restored sound; a message thread that is busy (or waits for that host thread)
    only delays the restore. */
class PendingRestore : private juce::AsyncUpdater
{
public:
    /** How long a host thread waits for the message thread to restore its state. */
    static constexpr int waitMilliseconds = 2000;

    explicit PendingRestore (std::function<void (const juce::MemoryBlock&)> restoreOnMessageThread);
    ~PendingRestore() override;

    /** Hands the state over (any thread but the message thread) and waits until it is restored or
        waitMilliseconds have passed. A later state replaces one not restored yet. */
    void restoreSoon (const void* data, size_t size);

    /** The state handed over and not restored yet, if any (any thread). */
    std::optional<juce::MemoryBlock> getWaiting() const;

private:
    void handleAsyncUpdate() override;

    std::function<void (const juce::MemoryBlock&)> restore;
    mutable juce::CriticalSection lock;
    std::optional<juce::MemoryBlock> waiting; // under lock
    juce::uint64 handedOver = 0, restored = 0; // under lock: counts of states handed over and restored
    juce::WaitableEvent restoredEvent{true};
};
