#pragma once

#include <juce_events/juce_events.h>

namespace test_support
{
/** Lets the message thread run its timers (the parameter tree's write-back, delayed loads). */
inline void runMessageLoop (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
}
