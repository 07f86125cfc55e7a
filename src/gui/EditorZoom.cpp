#include "gui/EditorZoom.h"

#include "library/UserSettings.h"

#include <cstdlib>

namespace EditorZoom
{
int nearestStep (int percent)
{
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
    if (! text.containsOnly ("0123456789") || text.isEmpty() || text.length() > 3)
        return defaultPercent;
    const int percent = text.getIntValue();
    return percent >= smallest && percent <= largest ? percent : defaultPercent;
}

bool remember (int percent)
{
    auto settings = UserSettings::open();
    settings->setValue (settingKey, juce::jlimit (smallest, largest, percent));
    return settings->save();
}

juce::String name (int percent) { return juce::String (percent) + " %"; }

bool fits (int percent, juce::Point<int> canvas, juce::Rectangle<int> userArea)
{
    if (userArea.isEmpty())
        return true;
    const auto width = canvas.x * percent / 100, height = canvas.y * percent / 100;
    return width <= userArea.getWidth() && height + frameAllowance <= userArea.getHeight();
}

int largestFitting (int percent, juce::Point<int> canvas, juce::Rectangle<int> userArea)
{
    if (fits (percent, canvas, userArea))
        return percent;
    int best = smallest;
    for (int step : percentages)
        if (step < percent && fits (step, canvas, userArea))
            best = step;
    return best;
}
} // namespace EditorZoom
