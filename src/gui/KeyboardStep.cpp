/*
 * Maps a key to a new normalised value. Home and End jump to the ends, the arrows and page keys
 * step, and every other key gives nothing so the key can go elsewhere.
 */
#include "gui/KeyboardStep.h"

namespace KeyboardStep
{
namespace
{
/** How many steps a key moves (negative: down), or nothing. */
std::optional<int> stepsOf (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        return 1;
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        return -1;
    if (code == juce::KeyPress::pageUpKey)
        return pageSteps;
    if (code == juce::KeyPress::pageDownKey)
        return -pageSteps;
    return std::nullopt;
}

// Parameters with 2 to 1000 values step one value at a time. Any larger count, such as the huge
// step count JUCE reports for a continuous parameter, steps by fractions instead.
bool isDiscrete (int numSteps) { return numSteps >= 2 && numSteps <= 1000; }
} // namespace

std::optional<float> after (float normalised, int numSteps, const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    // Keys with these modifiers are left alone so shortcuts still reach the host or the window.
    if (modifiers.isCtrlDown() || modifiers.isAltDown() || modifiers.isCommandDown())
        return std::nullopt;
    if (key.getKeyCode() == juce::KeyPress::homeKey)
        return 0.0f;
    if (key.getKeyCode() == juce::KeyPress::endKey)
        return 1.0f;
    const auto steps = stepsOf (key);
    if (! steps.has_value())
        return std::nullopt;

    if (isDiscrete (numSteps))
    {
        // A value at a time, whatever shift says: there is nothing between two choices.
        const int last = numSteps - 1;
        // With 5 values and 0.5 the index is 2. Page Up adds 10, which clamps to 4 and gives 1.0.
        const int index = juce::jlimit (0, last, juce::roundToInt (normalised * (float) last) + *steps);
        return (float) index / (float) last;
    }
    const float step = continuousStep * (modifiers.isShiftDown() ? fineFactor : 1.0f);
    // A shift-arrow moves 0.001 and Page Down moves -0.1, clamped to 0..1.
    return juce::jlimit (0.0f, 1.0f, normalised + step * (float) *steps);
}
} // namespace KeyboardStep
