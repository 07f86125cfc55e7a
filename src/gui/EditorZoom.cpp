/*
 * Reads and writes the zoom setting, always snapping or checking it against the menu's steps.
 */
#include "gui/EditorZoom.h"

#include "library/UserSettings.h"

#include <cstdlib>

namespace EditorZoom
{
int nearestStep (int percent)
{
    // Strict "<" keeps the earlier step when two are equally near. For example, 140 gives 150.
    int best = percentages.front();
    for (int step : percentages)
        if (std::abs (step - percent) < std::abs (best - percent))
            best = step;
    return best;
}

int remembered()
{
    if (! UserSettings::file().existsAsFile())
        return defaultPercent;
    const auto text = UserSettings::open()->getValue (settingKey).trim();
    // Rejects signs, decimals and empty text, so "-5" or "1.5" opens at 100 %.
    if (! text.containsOnly ("0123456789") || text.isEmpty())
        return defaultPercent;
    const int percent = text.getIntValue();
    // Only an exact step is accepted: a kept 130 gives 100 %.
    return nearestStep (percent) == percent ? percent : defaultPercent;
}

bool remember (int percent)
{
    auto settings = UserSettings::open();
    // Stored as its nearest step, so 130 is kept as 125.
    settings->setValue (settingKey, nearestStep (percent));
    return settings->save();
}

juce::String name (int percent) { return juce::String (percent) + " %"; }
} // namespace EditorZoom
