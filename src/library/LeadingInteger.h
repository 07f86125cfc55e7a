#pragma once

#include <juce_core/juce_core.h>

/** Reads a whole number the way C's atoi does (leading white space, an optional sign, digits up to the
    first non-digit, 0 when there are none), except that values out of int range saturate instead of
    being undefined. File names and settings texts carry their numbers in this loose form. */
int parseLeadingInteger (const juce::String& text);
