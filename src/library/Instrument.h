#pragma once

#include <juce_core/juce_core.h>

/** One instrument of the sample library: its folder name, its place in the sorted list, the number that
    reloads it ("ID Num") and the browser group it is listed in. */
struct Instrument
{
    juce::String name;
    int listIndex = -1;
    int idNumber = -1;
    int group = 0;
};
