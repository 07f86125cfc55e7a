#pragma once

#include "engine/SamplerInstrument.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>

/** Carries out instrument changes on a thread of its own, so that neither the audio thread nor the
    message thread reads sample files for them.

    There is one pending slot: a request made while another waits replaces it, so whatever was
    requested last is what ends up loaded. A request takes the sampler's load ticket, so a direct load
    made later (a restored state, a dropped file) wins over it too.

    When a note sounds, the change first fades it out quickly and loads after `fadeMilliseconds`;
    an immediate request (offline rendering, where the caller has faded the note itself) loads at once. */
class InstrumentChangeThread : private juce::Thread
{
public:
    static constexpr int fadeMilliseconds = 37;

    struct Target
    {
        virtual ~Target() = default;
        /** True when this instrument code names an instrument other than the one in place. */
        virtual bool namesAnotherInstrument (int instrumentCode) = 0;
        /** Loads the instrument of this code unless the ticket went stale (change thread). */
        virtual void loadInstrumentOfCode (int instrumentCode, std::uint64_t ticket) = 0;
    };

    InstrumentChangeThread (SamplerInstrument& sampler, Target& target);
    ~InstrumentChangeThread() override;

    /** Asks for the instrument of this code (0 to 8191) to be loaded. Any thread, the audio thread
        included: it takes no lock but the wake-up signal's, and allocates nothing. Returns the
        request's ticket. */
    std::uint64_t request (int instrumentCode, bool immediate) noexcept;

    /** Blocks until the request with this ticket (or a later one) has been dealt with. Only for a
        caller that may wait: the message thread, or the audio thread when rendering offline. */
    void waitUntilDone (std::uint64_t ticket);

    /** Blocks until every request made so far has been dealt with (the same limits as waitUntilDone). */
    void waitUntilIdle() { waitUntilDone (latestRequest.load()); }

private:
    void run() override;
    void carryOut (std::uint64_t packedRequest);
    void markDone (std::uint64_t ticket);

    SamplerInstrument& sampler;
    Target& target;
    std::atomic<std::uint64_t> pending{0}; // ticket, code and the immediate flag; 0 when nothing waits
    std::atomic<std::uint64_t> doneTicket{0};
    std::atomic<std::uint64_t> latestRequest{0}; // the newest ticket handed to this thread
    juce::WaitableEvent doneEvent;
};
