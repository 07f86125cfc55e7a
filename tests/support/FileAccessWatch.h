#pragma once

#include <atomic>

namespace test_support
{
/** Counts file-system calls (open, stat, opendir, access) made while `watching` is set.
    Defined by interposing the C library calls in the test program; unavailable under sanitizers,
    whose runtimes interpose the same calls. */
struct FileAccessWatch
{
    static bool available();
    static std::atomic<bool> watching;
    static std::atomic<int> calls;
};
}
