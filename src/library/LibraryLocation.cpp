/*
 * Decides where the library folder lies by trying the environment variable, then the per-user
 * setting, then the system folder, and reads or writes that setting through UserSettings. A blank
 * or whitespace-only text counts as no folder, so each step falls through to the next.
 */
#include "library/LibraryLocation.h"

#include "library/InstrumentLibrary.h"
#include "library/UserSettings.h"

namespace
{
/** A path as the user or a script wrote it: absolute, or relative to the working folder. */
juce::File folderFromText (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return {};
    // A relative path is taken from the working folder, while an absolute one stands as written.
    return juce::File::getCurrentWorkingDirectory().getChildFile (trimmed);
}
} // namespace

juce::File LibraryLocation::current()
{
    if (auto folder = fromEnvironment(); folder != juce::File())
        return folder;
    if (auto folder = fromUserSetting(); folder != juce::File())
        return folder;
    return InstrumentLibrary::systemLibraryFolder();
}

juce::File LibraryLocation::fromEnvironment()
{
    return folderFromText (juce::SystemStats::getEnvironmentVariable (environmentVariable, {}));
}

juce::File LibraryLocation::userSettingsFile() { return UserSettings::file(); }

void LibraryLocation::useSettingsFile (const juce::File& file) { UserSettings::useFile (file); }

juce::File LibraryLocation::fromUserSetting()
{
    // Without a settings file there is no choice to read, and the settings are not opened.
    if (! UserSettings::file().existsAsFile())
        return {};
    return folderFromText (UserSettings::open()->getValue (settingKey));
}

juce::File LibraryLocation::overriddenChoice()
{
    const auto fromVariable = fromEnvironment();
    if (fromVariable == juce::File())
        return {};
    const auto chosen = fromUserSetting();
    // The user's choice is reported only when the environment names a different folder; an equal
    // or absent choice gives none.
    return chosen != fromVariable ? chosen : juce::File();
}

bool LibraryLocation::chooseForUser (const juce::File& folder)
{
    auto settings = UserSettings::open();
    if (folder == juce::File())
        settings->removeValue (settingKey);
    else
        settings->setValue (settingKey, folder.getFullPathName());
    // The change only lasts if save succeeds; its result is what the caller gets.
    return settings->save();
}
