/*
 * Watches a list of heartbeat counters on its own thread and reports any counter that stops
 * changing for the timeout. The thread polls every 250 ms and keeps, for each heartbeat, the last
 * count seen and when it last changed. The destructor sets stopping under the mutex and wakes the
 * thread so it can be joined.
 */
#include "SoakWatchdog.h"

#include <chrono>

SoakWatchdog::SoakWatchdog (std::vector<const Heartbeat*> watched, double timeoutSeconds,
                            std::function<void (const Heartbeat&, double)> onStall)
    : heartbeats (std::move (watched)), timeout (timeoutSeconds), stalled (std::move (onStall))
{
    thread = std::thread ([this] { run(); });
}

SoakWatchdog::~SoakWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // stopping is set under the mutex so the wait predicate reads it consistently; notify_all
        // ends the current 250 ms wait early.
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void SoakWatchdog::run()
{
    using Clock = std::chrono::steady_clock;
    std::vector<std::int64_t> lastBeats;
    // Every heartbeat counts as having changed at startup, so none can stall before a full timeout
    // has passed.
    std::vector<Clock::time_point> lastChange (heartbeats.size(), Clock::now());
    for (const auto* heartbeat : heartbeats)
        lastBeats.push_back (heartbeat->beats.load (std::memory_order_relaxed));

    std::unique_lock<std::mutex> lock (mutex);
    // wait_for returns true only once stopping is set; otherwise a check runs every 250 ms.
    while (! wake.wait_for (lock, std::chrono::milliseconds (250), [this] { return stopping; }))
    {
        const auto now = Clock::now();
        for (size_t i = 0; i < heartbeats.size(); ++i)
        {
            const auto beats = heartbeats[i]->beats.load (std::memory_order_relaxed);
            if (beats != lastBeats[i])
            {
                lastBeats[i] = beats;
                lastChange[i] = now;
                continue;
            }

            const double stillFor = std::chrono::duration<double> (now - lastChange[i]).count();
            // With a 10 s timeout, a stall is reported between 10 and about 10.25 s after the last
            // beat, and again at each later poll if the callback returns.
            if (stillFor >= timeout)
                stalled (*heartbeats[i], stillFor);
        }
    }
}
