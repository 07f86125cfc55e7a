/*
 * Decides which folder the instrument library is read from: a path in an environment variable
 * first, then one saved in a per-user XML settings file, then the system library folder. The
 * settings file's own location can be overridden for the whole process, guarded by a mutex.
 * chooseForUser writes or clears the saved path and saves it at once.
 */
#include "engine/LibraryLocation.h"

#include "engine/InstrumentLibrary.h"

#include <mutex>

namespace
{
std::mutex overrideMutex;
juce::File settingsFileOverride; // under overrideMutex

/** A path as the user or a script wrote it: absolute, or relative to the working folder. */
juce::File folderFromText (const juce::String& text)
{
    // Blank text means no folder, so current() falls through to the next source.
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return {};
    // A relative path is resolved against the working folder at the time of the call.
    return juce::File::getCurrentWorkingDirectory().getChildFile (trimmed);
}
} // namespace

juce::File LibraryLocation::current()
{
    // The default File stands for "not set" at each step.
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

juce::PropertiesFile::Options LibraryLocation::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Dorvex";
    options.filenameSuffix = ".settings";
    // The framework puts a Linux settings file under "~/<folderName>".
    options.folderName = ".config/Tessivo";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = -1; // saved explicitly, never from a timer
    return options;
}

juce::File LibraryLocation::userSettingsFile()
{
    {
        const std::lock_guard<std::mutex> lock (overrideMutex);
        // An empty override means none, so passing a default File to useSettingsFile brings back
        // the framework's default location.
        if (settingsFileOverride != juce::File())
            return settingsFileOverride;
    }
    return settingsOptions().getDefaultFile();
}

void LibraryLocation::useSettingsFile (const juce::File& file)
{
    const std::lock_guard<std::mutex> lock (overrideMutex);
    settingsFileOverride = file;
}

juce::File LibraryLocation::fromUserSetting()
{
    const auto file = userSettingsFile();
    // Without an existing file there is no saved setting to read.
    if (! file.existsAsFile())
        return {};
    juce::PropertiesFile settings (file, settingsOptions());
    return folderFromText (settings.getValue (settingKey));
}

bool LibraryLocation::chooseForUser (const juce::File& folder)
{
    juce::PropertiesFile settings (userSettingsFile(), settingsOptions());
    // Clearing the key makes current() fall back to the system folder unless the environment
    // variable names one.
    if (folder == juce::File())
        settings.removeValue (settingKey);
    else
        settings.setValue (settingKey, folder.getFullPathName());
    // Returns whether the write succeeded; nothing else saves, because the timer is turned off in
    // settingsOptions.
    return settings.save();
}
