#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The window's zoom steps and the one the user chose last, kept in the per-user settings so that
    every new window (and the Standalone) opens at it. The zoom multiplies whatever scale the host
    applies for the display. */
namespace EditorZoom
{
constexpr std::array<int, 5> percentages{100, 125, 150, 175, 200};
constexpr int defaultPercent = 100;
constexpr const char* settingKey = "windowZoom";

/** The step nearest to percent (ties go to the smaller). */
int nearestStep (int percent);

/** The zoom the user chose last, or 100 % when none is kept or the kept text is not a step. */
int remembered();

/** Keeps the zoom for the next windows. Returns false when the settings file cannot be written. */
bool remember (int percent);

/** "125%": how the menu and the zoom button name a step. */
juce::String name (int percent);
} // namespace EditorZoom
