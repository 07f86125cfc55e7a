/*
 * Counts file-system calls for tests by defining open, open64, opendir, stat, stat64 and access
 * with C linkage in the test program, so calls that resolve to these names reach them first. Each
 * one bumps the shared counter through noteCall and then passes its arguments unchanged to the
 * next definition of the same name, found with dlsym. Under address or thread sanitizers none of
 * them are defined and available() reports false.
 */
#include "support/FileAccessWatch.h"

#include <cstdarg>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::atomic<bool> test_support::FileAccessWatch::watching{false};
std::atomic<int> test_support::FileAccessWatch::calls{0};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtimes define these same calls, so nothing is counted here and tests must check
// available() first.
bool test_support::FileAccessWatch::available() { return false; }
#else
bool test_support::FileAccessWatch::available() { return true; }

namespace
{
void noteCall()
{
    // Calls made while watching is false leave the counter untouched, so a test sets watching,
    // acts, and reads calls.
    if (test_support::FileAccessWatch::watching.load())
        ++test_support::FileAccessWatch::calls;
}

template <typename Function>
Function next (const char* name)
{
    // RTLD_NEXT finds the next definition after this program's, which is the C library's, not
    // these wrappers again.
    return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
}
}

extern "C"
{
int open (const char* path, int flags, ...)
{
    noteCall();
    va_list args;
    va_start (args, flags);
    // The mode argument is passed only when a file may be created, so it is read from the variable
    // arguments only for O_CREAT or O_TMPFILE.
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t) va_arg (args, int) : 0;
    va_end (args);
    // The real function is looked up once, on the first call, and kept in the static for every
    // later call.
    static auto real = next<int (*) (const char*, int, ...)> ("open");
    return real (path, flags, mode);
}

int open64 (const char* path, int flags, ...)
{
    noteCall();
    va_list args;
    va_start (args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t) va_arg (args, int) : 0;
    va_end (args);
    static auto real = next<int (*) (const char*, int, ...)> ("open64");
    return real (path, flags, mode);
}

DIR* opendir (const char* path)
{
    noteCall();
    static auto real = next<DIR* (*) (const char*)> ("opendir");
    return real (path);
}

int stat (const char* path, struct stat* result) noexcept
{
    noteCall();
    static auto real = next<int (*) (const char*, struct stat*)> ("stat");
    return real (path, result);
}

int stat64 (const char* path, struct stat64* result) noexcept
{
    noteCall();
    static auto real = next<int (*) (const char*, struct stat64*)> ("stat64");
    return real (path, result);
}

int access (const char* path, int mode) noexcept
{
    noteCall();
    static auto real = next<int (*) (const char*, int)> ("access");
    return real (path, mode);
}
}
#endif
