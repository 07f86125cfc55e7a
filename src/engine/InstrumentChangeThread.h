#pragma once

#include "engine/SampleReading.h"
#include "engine/SamplerInstrument.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

/** Carries out instrument changes on a thread of its own, so that neither the audio thread nor the
    message thread reads sample files for them.

    There is one pending slot: a request made while another waits replaces it, so whatever was
    requested last is what ends up loaded, and a read under way stops as soon as a later request comes.
    A request takes the sampler's load ticket, so a direct load made later (a restored state, a dropped
    file) wins over it too.

    When a note sounds, the change fades it out quickly and reads the files meanwhile; the new sounds go
    in no sooner than `fadeMilliseconds` after the fade began. An immediate request (offline rendering,
    where the caller has faded the note itself) goes in as soon as it is read.

    Closing never waits long: the destructor lets go of the sampler and its owner, asks the thread to
    stop and waits at most `stopWaitMilliseconds`. A read stops between files and chunks; one stuck in
    the drive finishes later on the thread, which then touches nothing but what it owns, and ends. */
class InstrumentChangeThread
{
public:
    static constexpr int fadeMilliseconds = 37;
    static constexpr int stopWaitMilliseconds = 200;

    struct Target
    {
        virtual ~Target() = default;
        /** The folder to read for this instrument code, or none when the code names no instrument or
            the one in place. Change thread, while the target lives. */
        /** Hears of each request as the thread takes it up, whether it loads anything or not. Change
            thread, while the target lives. */
        virtual void instrumentRequested (int instrumentCode) = 0;
        virtual juce::File folderToLoad (int instrumentCode) = 0;
        /** Whether the instrument of this code is still wanted when its files have been read (a restore
            may have decided otherwise meanwhile). Change thread, while the target lives. */
        virtual bool stillWants (int instrumentCode) = 0;
    };

    InstrumentChangeThread (SamplerInstrument& sampler, Target& target);
    ~InstrumentChangeThread();

    /** Asks for the instrument of this code (0 to 8191) to be loaded. Any thread, the audio thread
        included: it takes no lock but the wake-up signal's, and allocates nothing. Returns the
        request's ticket. */
    std::uint64_t request (int instrumentCode, bool immediate) noexcept;

    /** Blocks until the request with this ticket (or a later one) has been dealt with, or for at most
        timeoutMs; returns whether it was. Only for a caller that may wait: the message thread, or the
        audio thread when rendering offline. */
    bool waitUntilDone (std::uint64_t ticket, int timeoutMs);

    /** Gives up the request with this ticket: it stops reading and is never installed. Returns false
        when it was too late: the request had been dealt with already. Waits at most for an install. */
    bool cancel (std::uint64_t ticket);

    /** Blocks until every request made so far has been dealt with (the same limits as waitUntilDone). */
    static constexpr int idleWaitMilliseconds = 30000; // longer than any load that is not stuck
    bool waitUntilIdle (int timeoutMs = idleWaitMilliseconds);

    /** How many threads their destructors left to end by themselves, stuck in a read (tests). */
    static int getNumThreadsLeftRunning() noexcept { return threadsLeftRunning.load(); }

private:
    struct Shared;
    static void run (std::shared_ptr<Shared> shared);
    static void carryOut (Shared& shared, std::uint64_t packedRequest);

    SamplerInstrument& sampler;
    std::shared_ptr<Shared> shared;
    std::thread thread;
    static inline std::atomic<int> threadsLeftRunning{0};
};
