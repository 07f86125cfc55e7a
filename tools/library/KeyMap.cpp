/*
 * Turns sample roots into key ranges that cover the whole keyboard, and writes and checks the
 * fixed "RRR-LLL-HHH" file-name fields that those ranges are read back from.
 */
#include "KeyMap.h"

#include "tuning/NoteName.h"

#include <algorithm>

namespace
{
bool isThreeDigits (const juce::String& field) { return field.length() == 3 && field.containsOnly ("0123456789"); }

bool inKeyboard (int note) { return note >= KeyMap::lowestNote && note <= KeyMap::highestNote; }
} // namespace

namespace KeyMap
{
std::vector<SampleKeyRange> split (std::vector<int> roots)
{
    std::sort (roots.begin(), roots.end());
    std::vector<SampleKeyRange> ranges;
    for (size_t i = 0; i < roots.size(); ++i)
    {
        SampleKeyRange range;
        range.root = roots[i];
        // Sorting first lets each range start right after the previous one ends, so the ranges
        // leave no gap and never overlap; the first range starts at lowestNote.
        range.low = ranges.empty() ? lowestNote : ranges.back().high + 1;
        // Integer halving: roots 36 and 49 give (36+49)/2 = 42, so the lower range ends at 42 and
        // the upper one starts at 43; the last range runs to highestNote.
        range.high = i + 1 == roots.size() ? highestNote : (roots[i] + roots[i + 1]) / 2;
        ranges.push_back (range);
    }
    return ranges;
}

juce::String fileNameFor (const SampleKeyRange& range, const juce::String& restOfName)
{
    // %03d pads each number to three digits, so root 36 with keys 30..42 gives "036-030-042 "
    // ahead of the rest of the name.
    return juce::String::formatted ("%03d-%03d-%03d ", range.root, range.low, range.high) + restOfName;
}

bool followsNaming (const juce::String& fileName)
{
    // The fields sit at fixed offsets 0-2, 4-6 and 8-10; the characters at 3 and 7 are not
    // checked.
    const auto root = fileName.substring (0, 3), second = fileName.substring (4, 7), third = fileName.substring (8, 11);
    if (! isThreeDigits (root) || ! (isThreeDigits (second) || second == "dow") || ! isThreeDigits (third))
        return false;

    const auto range = SampleKeyRange::fromFileName (fileName);
    return inKeyboard (range.root) && inKeyboard (range.low) && inKeyboard (range.high) && range.low <= range.high;
}

juce::String describeKeys (const SampleKeyRange& range)
{
    return juce::String (range.low) + "-" + juce::String (range.high) + " (" + NoteName::format (range.low) + ".." +
           NoteName::format (range.high) + ")";
}
} // namespace KeyMap
