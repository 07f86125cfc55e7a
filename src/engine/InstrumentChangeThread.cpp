#include "engine/InstrumentChangeThread.h"

#include <chrono>

namespace
{
// A request packs into one atomic word: the ticket above the code above the immediate flag.
constexpr std::uint64_t immediateFlag = 1;
constexpr int codeBits = 13;
constexpr std::uint64_t codeMask = (std::uint64_t (1) << codeBits) - 1;
constexpr int ticketShift = codeBits + 1;

std::uint64_t ticketOf (std::uint64_t packed) noexcept { return packed >> ticketShift; }
int codeOf (std::uint64_t packed) noexcept { return (int) ((packed >> 1) & codeMask); }

juce::uint32 now() noexcept { return juce::Time::getMillisecondCounter(); }
} // namespace

/** What the thread and its owner share. The thread keeps it alive as long as it runs, so a thread
    still stuck in a read when its owner has gone touches only this. */
struct InstrumentChangeThread::Shared
{
    std::mutex ownerLock;                 // held while the thread uses the sampler or the target
    SamplerInstrument* sampler = nullptr; // under ownerLock; none once the owner has gone
    Target* target = nullptr;             // under ownerLock
    std::shared_ptr<juce::AudioFormatManager> formats;

    std::atomic<std::uint64_t> pending{0}; // ticket, code and the immediate flag; 0 when nothing waits
    std::atomic<std::uint64_t> doneTicket{0};
    std::atomic<std::uint64_t> latestRequest{0};   // the newest ticket handed to this thread
    std::atomic<std::uint64_t> cancelledTicket{0}; // requests up to this one are given up
    std::atomic<bool> exitRequested{false};
    enum class Life { running, finished, leftRunning };
    std::atomic<Life> life{Life::running};
    juce::WaitableEvent wake, doneEvent, finishedEvent;
    juce::uint32 fadeEndsAt = 0; // thread only: when the fade started for the change under way is over

    /** The request with this ticket is no longer wanted: the owner is closing, a later request waits,
        or it was cancelled. */
    bool isGivenUp (std::uint64_t ticket) const noexcept
    {
        return exitRequested.load() || pending.load() != 0 || cancelledTicket.load() >= ticket;
    }

    void markDone (std::uint64_t ticket)
    {
        doneTicket.store (ticket);
        doneEvent.signal();
    }
};

InstrumentChangeThread::InstrumentChangeThread (SamplerInstrument& samplerToLoad, Target& targetToAsk)
    : sampler (samplerToLoad), shared (std::make_shared<Shared>())
{
    shared->sampler = &samplerToLoad;
    shared->target = &targetToAsk;
    shared->formats = samplerToLoad.getSharedFormats();
    thread = std::thread (run, shared);
}

InstrumentChangeThread::~InstrumentChangeThread()
{
    {
        // Waits only for an install or a quick look at the target, never for a read.
        const std::lock_guard<std::mutex> owner (shared->ownerLock);
        shared->sampler = nullptr;
        shared->target = nullptr;
    }
    shared->exitRequested = true;
    shared->wake.signal();

    shared->finishedEvent.wait (stopWaitMilliseconds);
    ++threadsLeftRunning;
    auto running = Shared::Life::running;
    if (shared->life.compare_exchange_strong (running, Shared::Life::leftRunning))
    {
        thread.detach(); // stuck in a drive: it ends by itself once the read returns
        return;
    }
    --threadsLeftRunning;
    thread.join();
}

std::uint64_t InstrumentChangeThread::request (int instrumentCode, bool immediate) noexcept
{
    jassert (instrumentCode >= 0 && (std::uint64_t) instrumentCode <= codeMask);
    auto& s = *shared;
    const auto ticket = sampler.takeLoadTicket();
    const auto packed = ticket << ticketShift | ((std::uint64_t) instrumentCode & codeMask) << 1 | (immediate ? immediateFlag : 0);

    // Two threads may request at once: the slot keeps the later ticket, whichever stores first.
    auto waiting = s.pending.load();
    while (ticketOf (waiting) < ticket && ! s.pending.compare_exchange_weak (waiting, packed))
    {
    }
    for (auto latest = s.latestRequest.load(); latest < ticket && ! s.latestRequest.compare_exchange_weak (latest, ticket);)
    {
    }
    s.wake.signal();
    return ticket;
}

bool InstrumentChangeThread::waitUntilDone (std::uint64_t ticket, int timeoutMs)
{
    const auto giveUp = now() + (juce::uint32) juce::jmax (0, timeoutMs);
    while (shared->doneTicket.load() < ticket)
    {
        if (now() >= giveUp)
            return false;
        shared->doneEvent.wait (5);
    }
    return true;
}

bool InstrumentChangeThread::waitUntilIdle (int timeoutMs) { return waitUntilDone (shared->latestRequest.load(), timeoutMs); }

bool InstrumentChangeThread::cancel (std::uint64_t ticket)
{
    // Under the owner lock no install is half done: either it happened already or it never will.
    const std::lock_guard<std::mutex> owner (shared->ownerLock);
    if (shared->doneTicket.load() >= ticket)
        return false;
    for (auto cancelled = shared->cancelledTicket.load(); cancelled < ticket && ! shared->cancelledTicket.compare_exchange_weak (cancelled, ticket);)
    {
    }
    return true;
}

void InstrumentChangeThread::run (std::shared_ptr<Shared> shared)
{
    auto& s = *shared;
    while (! s.exitRequested.load())
    {
        if (const auto packed = s.pending.exchange (0); packed != 0)
            carryOut (s, packed);
        else
            s.wake.wait (-1);
    }
    if (s.life.exchange (Shared::Life::finished) == Shared::Life::leftRunning)
        --threadsLeftRunning;
    s.finishedEvent.signal();
}

void InstrumentChangeThread::carryOut (Shared& s, std::uint64_t packed)
{
    const auto ticket = ticketOf (packed);
    const bool immediate = (packed & immediateFlag) != 0;
    juce::File folder;
    {
        const std::lock_guard<std::mutex> owner (s.ownerLock);
        if (s.sampler == nullptr || ! s.sampler->isLatestLoad (ticket) || s.cancelledTicket.load() >= ticket)
            return s.markDone (ticket);
        s.target->instrumentRequested (codeOf (packed));
        folder = s.target->folderToLoad (codeOf (packed));
        if (folder == juce::File())
            return s.markDone (ticket);

        // The sounding note fades out while the files are read. A request made during the fade does
        // not restart it: its sounds go in when this fade is over.
        if (! immediate && s.sampler->anyNoteActive())
        {
            if ((juce::int32) (s.fadeEndsAt - now()) <= 0)
                s.fadeEndsAt = now() + (juce::uint32) fadeMilliseconds;
            s.sampler->startQuickFade();
        }
    }

    auto read = SampleReading::readFolder (*s.formats, folder, [&s, ticket] { return s.isGivenUp (ticket); });
    if (read.stopped)
        return s.markDone (ticket); // a later request, if any, takes over

    if (! immediate)
        while ((juce::int32) (s.fadeEndsAt - now()) > 0 && ! s.isGivenUp (ticket))
            s.wake.wait ((int) (s.fadeEndsAt - now()));

    const std::lock_guard<std::mutex> owner (s.ownerLock);
    if (s.sampler != nullptr && ! s.isGivenUp (ticket) && s.target->stillWants (codeOf (packed)))
        s.sampler->install (read, ticket, folder);
    s.markDone (ticket);
}
