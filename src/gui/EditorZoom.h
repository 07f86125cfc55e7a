#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The window's zoom: its menu's steps, any size between the smallest and the largest step that a drag
    of the window's corner gives, and the zoom the user chose last, kept in the per-user settings so that
    every new window (and the Standalone) opens at it. The zoom multiplies whatever scale the host applies
    for the display. */
namespace EditorZoom
{
constexpr std::array<int, 5> percentages{100, 125, 150, 175, 200};
constexpr int defaultPercent = 100;
constexpr int smallest = percentages.front(), largest = percentages.back();
constexpr const char* settingKey = "windowZoom";
/** Room left on the display for the host's title bar and frame around the window (logical pixels). */
constexpr int frameAllowance = 64;

/** The step nearest to percent (ties go to the smaller). */
int nearestStep (int percent);

/** The zoom the user chose last (a step, or a size the corner gave), or 100 % when none is kept or the
    kept text is no zoom. */
int remembered();

/** Keeps the zoom for the next windows. Returns false when the settings file cannot be written. */
bool remember (int percent);

/** "125 %": how the menu and the zoom button name a zoom. */
juce::String name (int percent);

/** Whether a window of `canvas` size at this zoom, with a host's frame around it, fits the display's
    user area. An empty area is no display known: everything fits. */
bool fits (int percent, juce::Point<int> canvas, juce::Rectangle<int> userArea);

/** `percent` when it fits, else the largest step that does (the smallest step when none does). */
int largestFitting (int percent, juce::Point<int> canvas, juce::Rectangle<int> userArea);
} // namespace EditorZoom
