#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/** Fails the soak when a watched thread stops making progress: each watched thread beats its
    heartbeat as it works, and a heartbeat that stays still for the timeout calls onStall (which is
    expected not to return). */
class SoakWatchdog
{
public:
    struct Heartbeat
    {
        explicit Heartbeat (const char* threadName) : name (threadName) {}
        void beat() noexcept { beats.fetch_add (1, std::memory_order_relaxed); }

        const char* name;
        std::atomic<std::int64_t> beats{0};
    };

    SoakWatchdog (std::vector<const Heartbeat*> watched, double timeoutSeconds, std::function<void (const Heartbeat&, double)> onStall);
    ~SoakWatchdog();

private:
    void run();

    std::vector<const Heartbeat*> heartbeats;
    const double timeout;
    std::function<void (const Heartbeat&, double)> stalled;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};
