#include "engine/InstrumentChangeThread.h"

namespace
{
// A request packs into one atomic word: the ticket above the code above the immediate flag.
constexpr std::uint64_t immediateFlag = 1;
constexpr int codeBits = 13;
constexpr std::uint64_t codeMask = (std::uint64_t (1) << codeBits) - 1;
constexpr int ticketShift = codeBits + 1;

std::uint64_t ticketOf (std::uint64_t packed) noexcept { return packed >> ticketShift; }
int codeOf (std::uint64_t packed) noexcept { return (int) ((packed >> 1) & codeMask); }
constexpr int stopTimeoutMs = 4000;
constexpr int offlineWaitLimitMs = 30000; // a load that never ends must not hang an export for ever
}

InstrumentChangeThread::InstrumentChangeThread (SamplerInstrument& samplerToLoad, Target& targetToAsk)
    : juce::Thread ("Instrument change"), sampler (samplerToLoad), target (targetToAsk)
{
    startThread();
}

InstrumentChangeThread::~InstrumentChangeThread()
{
    signalThreadShouldExit();
    notify();
    stopThread (stopTimeoutMs);
}

std::uint64_t InstrumentChangeThread::request (int instrumentCode, bool immediate) noexcept
{
    jassert (instrumentCode >= 0 && (std::uint64_t) instrumentCode <= codeMask);
    const auto ticket = sampler.takeLoadTicket();
    const auto packed = ticket << ticketShift | ((std::uint64_t) instrumentCode & codeMask) << 1 | (immediate ? immediateFlag : 0);

    // Two threads may request at once: the slot keeps the later ticket, whichever stores first.
    auto waiting = pending.load();
    while (ticketOf (waiting) < ticket && ! pending.compare_exchange_weak (waiting, packed))
    {
    }
    for (auto latest = latestRequest.load(); latest < ticket && ! latestRequest.compare_exchange_weak (latest, ticket);)
    {
    }
    notify();
    return ticket;
}

void InstrumentChangeThread::waitUntilDone (std::uint64_t ticket)
{
    const auto giveUp = juce::Time::getMillisecondCounter() + (juce::uint32) offlineWaitLimitMs;
    while (doneTicket.load() < ticket && juce::Time::getMillisecondCounter() < giveUp)
        doneEvent.wait (5);
}

void InstrumentChangeThread::run()
{
    while (! threadShouldExit())
    {
        wait (-1);
        while (! threadShouldExit())
        {
            const auto packed = pending.exchange (0);
            if (packed == 0)
                break;
            carryOut (packed);
        }
    }
}

void InstrumentChangeThread::carryOut (std::uint64_t packed)
{
    const bool immediate = (packed & immediateFlag) != 0;
    const auto wanted = [this] (std::uint64_t request)
    { return sampler.isLatestLoad (ticketOf (request)) && target.namesAnotherInstrument (codeOf (request)); };

    if (! immediate && wanted (packed) && sampler.anyNoteActive())
    {
        // The sounding note fades out before its sound is replaced. A request made meanwhile does not
        // restart the wait: this load serves it instead.
        sampler.startQuickFade();
        juce::Thread::sleep (fadeMilliseconds);
        if (const auto newer = pending.exchange (0); newer != 0)
            packed = newer;
    }

    if (wanted (packed))
        target.loadInstrumentOfCode (codeOf (packed), ticketOf (packed));
    markDone (ticketOf (packed));
}

void InstrumentChangeThread::markDone (std::uint64_t ticket)
{
    doneTicket.store (ticket);
    doneEvent.signal();
}
