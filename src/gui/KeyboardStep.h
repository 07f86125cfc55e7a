#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** What the keys do to a focused control's parameter, in the parameter's normalised range: the arrows
    move by a step (up and right raise it), with shift by a tenth of one; Page Up and Page Down by ten
    steps; Home and End go to the ends. A continuous parameter steps by a hundredth of its range, one
    with a few values by one value. */
namespace KeyboardStep
{
constexpr float continuousStep = 0.01f;
constexpr float fineFactor = 0.1f;
constexpr int pageSteps = 10;

/** The normalised value after `key`, or nothing when the key is no step (other keys, or with ctrl,
    alt or command held). `numSteps` is the parameter's number of values. */
std::optional<float> after (float normalised, int numSteps, const juce::KeyPress& key);
} // namespace KeyboardStep
