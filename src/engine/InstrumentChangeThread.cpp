#include "engine/InstrumentChangeThread.h"

namespace
{
constexpr std::uint64_t immediateFlag = 1;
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

std::uint64_t InstrumentChangeThread::request (bool immediate) noexcept
{
    const auto ticket = sampler.takeLoadTicket();
    const auto packed = ticket << 1 | (immediate ? immediateFlag : 0);

    // Two threads may request at once: the slot keeps the later ticket, whichever stores first.
    auto waiting = pending.load();
    while ((waiting >> 1) < ticket && ! pending.compare_exchange_weak (waiting, packed))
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
    auto ticket = packed >> 1;
    const bool immediate = (packed & immediateFlag) != 0;

    if (sampler.isLatestLoad (ticket) && target.wantsNewInstrument() && ! immediate && sampler.anyNoteActive())
    {
        // The sounding note fades out before its sound is replaced. A request made meanwhile does not
        // restart the wait: it is served by this load, which reads the wanted instrument afterwards.
        sampler.startQuickFade();
        juce::Thread::sleep (fadeMilliseconds);
        if (const auto newer = pending.exchange (0); newer != 0)
            ticket = newer >> 1;
    }

    if (sampler.isLatestLoad (ticket) && target.wantsNewInstrument())
        target.loadWantedInstrument (ticket);
    markDone (ticket);
}

void InstrumentChangeThread::markDone (std::uint64_t ticket)
{
    doneTicket.store (ticket);
    doneEvent.signal();
}
