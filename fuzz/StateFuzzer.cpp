/*
 * Feeds each libFuzzer input to restoreState, with the framework initialised once.
 */
#include "FuzzTargets.h"

#include <juce_events/juce_events.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static juce::ScopedJuceInitialiser_GUI juce;
    fuzz_targets::restoreState (data, size);
    return 0;
}
