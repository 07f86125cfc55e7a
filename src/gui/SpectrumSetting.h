#pragma once

/** Whether the EQ graph shows the output's spectrum, kept in the per-user settings so that every new
    window opens with the user's last choice. On unless the user turned it off. Message thread (each
    call reads or writes the settings file). */
namespace SpectrumSetting
{
constexpr const char* settingKey = "showSpectrum";

/** The choice kept, or on when none is. */
bool isOn();

/** Keeps the choice for the next windows. Returns false when the settings file cannot be written. */
bool keep (bool on);
} // namespace SpectrumSetting
