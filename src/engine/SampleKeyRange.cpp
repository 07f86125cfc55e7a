/*
 * Reads a sample's root note and note range from three-character fields of its file name, then
 * turns that range into a set of note bits.
 */
#include "engine/SampleKeyRange.h"

#include "library/LeadingInteger.h"

namespace
{
// The fields start at characters 0, 4 and 8, so one separator character lies between each pair.
constexpr int rootStart = 0, fieldLength = 3, lowStart = 4, highStart = 8;
constexpr const char* downwardMarker = "dow";

juce::String field (const juce::String& name, int start) { return name.substring (start, start + fieldLength); }
}

SampleKeyRange SampleKeyRange::fromFileName (const juce::String& fileName)
{
    SampleKeyRange range;
    range.root = parseLeadingInteger (field (fileName, rootStart));

    if (field (fileName, lowStart) == downwardMarker)
    {
        const int count = parseLeadingInteger (field (fileName, highStart));
        // For example, "060-dow-005" gives root 60 and the five notes 56 to 60.
        range.low = range.root - count + 1;
        range.high = range.root;
    }
    else
    {
        range.low = parseLeadingInteger (field (fileName, lowStart));
        range.high = parseLeadingInteger (field (fileName, highStart));
    }

    return range;
}

juce::BigInteger SampleKeyRange::noteSet() const
{
    juce::BigInteger notes;
    // Negative notes are left out; a range that lies wholly below 0, or is reversed, gives an
    // empty set.
    const int first = juce::jmax (0, low);
    if (high >= first)
        notes.setRange (first, high - first + 1, true);
    return notes;
}
