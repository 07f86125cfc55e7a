#pragma once

#include "engine/SamplerInstrument.h"
#include "support/TempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace test_support
{
/** A load stalled in its read for as long as a test needs, the way a hung drive stalls one: another
    thread drops a named pipe on the instrument, and the load waits inside, reading the pipe, until
    release() closes the pipe's other end (the load then finds no audio and ends without a sound).
    Released after `longest` at the latest, so a test that waits for it fails instead of hanging. */
class BlockedLoad
{
public:
    explicit BlockedLoad (SamplerInstrument& instrument, std::chrono::milliseconds longest = std::chrono::seconds (5))
    {
        if (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600) != 0)
            return;
        loader = std::thread ([&instrument, file = pipe] { instrument.loadCustomInst (file, 0); });

        // The write end opens without blocking only once a reader has the pipe open: the loader, which
        // opens it inside the load. It then waits in the read for bytes.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while ((writer = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK)) < 0 &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        watchdog = std::thread (
            [this, longest]
            {
                std::unique_lock<std::mutex> lock (mutex);
                if (! released.wait_for (lock, longest, [this] { return writer < 0; }))
                    closeWriter();
            });
    }

    ~BlockedLoad()
    {
        release();
        pipe.deleteFile();
    }

    /** True while the load waits inside its read. */
    bool isHolding()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return writer >= 0;
    }

    /** Lets the load end, and waits until it has. */
    void release()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            closeWriter();
        }
        released.notify_all();
        if (watchdog.joinable())
            watchdog.join();
        if (loader.joinable())
            loader.join();
    }

private:
    void closeWriter()
    {
        if (writer >= 0)
            ::close (writer);
        writer = -1;
    }

    juce::File pipe = uniqueTempFile ("tessivo-held-load", ".wav");
    std::mutex mutex;
    std::condition_variable released;
    int writer = -1;
    std::thread loader, watchdog;
};
} // namespace test_support
