#pragma once

#include <juce_events/juce_events.h>

#include <chrono>

namespace test_support
{
/** Lets the message thread run its timers (the parameter tree's write-back, delayed loads). */
inline void runMessageLoop (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

/** Runs the message loop until the condition holds or the time is up, and says whether it held.
    For outcomes that arrive through queued messages, whose delay a loaded machine or a sanitizer
    stretches well past what any fixed wait allows. */
template <typename Condition>
bool runMessageLoopUntil (Condition&& condition, int timeoutMilliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMilliseconds);
    while (! condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        runMessageLoop (5);
    }
    return true;
}
}
