#pragma once

#include <juce_core/juce_core.h>

/** The notes an instrument sample answers, read from fixed character positions of its file name:
    "RRR-LLL-HHH..." (root, lowest, highest) or "RRR-dow-CCC..." (the CCC notes reaching down to the root
    from it). Each field is read like atoi, so a name outside the convention maps to whatever its
    leading digits say, usually root 0 and the range 0..0. */
struct SampleKeyRange
{
    int root = 0;
    int low = 0;
    int high = 0;

    static SampleKeyRange fromFileName (const juce::String& fileName);

    /** One bit per note from low to high, notes below 0 left out; empty when high is below low. */
    juce::BigInteger noteSet() const;
};
