#pragma once

#include "engine/SampleKeyRange.h"

#include <vector>

/** Spreading samples over the keyboard and naming them so that the plug-in maps them the same way. */
namespace KeyMap
{
constexpr int lowestNote = 0;
constexpr int highestNote = 127;

/** One range per root, in ascending root order: every key from 0 to 127 is covered, and neighbours
    split halfway between their roots (a key exactly between them goes to the upper one). The roots
    must be distinct and within 0..127. */
std::vector<SampleKeyRange> split (std::vector<int> roots);

/** "036-030-042 " followed by the rest of the name: the form the plug-in reads the range from. */
juce::String fileNameFor (const SampleKeyRange& range, const juce::String& restOfName);

/** True when the name has the fixed fields ("RRR-LLL-HHH" or "RRR-dow-CCC", three digits each, any
    separators) with the notes inside 0..127; anything else is read by the plug-in as whatever the
    leading digits of each field say. */
bool followsNaming (const juce::String& fileName);

/** "30-42 (F#1..F#2)". */
juce::String describeKeys (const SampleKeyRange& range);
} // namespace KeyMap
