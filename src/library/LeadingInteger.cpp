/*
 * Reads text's leading integer with strtoll and clamps it into int range.
 */
#include "library/LeadingInteger.h"

#include <cstdlib>

int parseLeadingInteger (const juce::String& text)
{
    const auto value = std::strtoll (text.toRawUTF8(), nullptr, 10);
    return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(), (long long) std::numeric_limits<int>::max(), value);
}
