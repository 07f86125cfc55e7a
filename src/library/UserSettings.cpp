/*
 * Builds the per-user settings file's options and resolves its path, which a process-wide override
 * under a mutex can replace. open reads a fresh properties object from that path on every call.
 */
#include "library/UserSettings.h"

#include <mutex>

namespace
{
std::mutex overrideMutex;
juce::File fileOverride; // under overrideMutex
} // namespace

juce::PropertiesFile::Options UserSettings::options()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Dorvex";
    options.filenameSuffix = ".settings";
    // The framework puts a Linux settings file under "~/<folderName>".
    options.folderName = ".config/Tessivo";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // A negative delay turns off the save timer, so changes reach disk only when the caller saves.
    options.millisecondsBeforeSaving = -1; // saved explicitly, never from a timer
    return options;
}

juce::File UserSettings::file()
{
    {
        const std::lock_guard<std::mutex> lock (overrideMutex);
        // An empty override means none is set, so the platform default path from the options is
        // used.
        if (fileOverride != juce::File())
            return fileOverride;
    }
    return options().getDefaultFile();
}

std::unique_ptr<juce::PropertiesFile> UserSettings::open() { return std::make_unique<juce::PropertiesFile> (file(), options()); }

void UserSettings::useFile (const juce::File& newFile)
{
    const std::lock_guard<std::mutex> lock (overrideMutex);
    fileOverride = newFile;
}
