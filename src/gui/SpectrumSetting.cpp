/*
 * Reads and writes the spectrum choice in the user settings file, taking a missing file or key as
 * on.
 */
#include "gui/SpectrumSetting.h"

#include "library/UserSettings.h"

namespace SpectrumSetting
{
bool isOn()
{
    if (! UserSettings::file().existsAsFile())
        return true;
    return UserSettings::open()->getBoolValue (settingKey, true);
}

bool keep (bool on)
{
    auto settings = UserSettings::open();
    settings->setValue (settingKey, on);
    return settings->save();
}
} // namespace SpectrumSetting
