#pragma once

#include <juce_core/juce_core.h>

namespace test_support
{
/** A file or folder name in the temp directory that no other test process picks: ctest runs test
    programs side by side, and two of them asking for the next free name at once would get the same. */
inline juce::File uniqueTempFile (const juce::String& prefix, const juce::String& suffix = {})
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (prefix + "-" + juce::Uuid().toString() + suffix);
}
}
