#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Where the sample library lies, decided the same way by the plug-in and both tools:

    1. the folder the environment variable TESSIVO_LIBRARY names, when it is set and not empty;
    2. else the folder the user chose, kept in a per-user settings file (on Linux
       ~/.config/Tessivo/Dorvex.settings);
    3. else the system library (InstrumentLibrary::systemLibraryFolder).

    A tool's own command-line option wins over all three. Reading and writing the settings file takes
    a file-system access: never from the audio thread. */
class LibraryLocation
{
public:
    static constexpr const char* environmentVariable = "TESSIVO_LIBRARY";
    static constexpr const char* settingKey = "libraryFolder";

    /** The library folder by the rule above. */
    static juce::File current();

    /** The folder the environment variable names, or none. */
    static juce::File fromEnvironment();

    /** The folder the per-user setting names, or none. */
    static juce::File fromUserSetting();

    /** The folder chosen in the window when TESSIVO_LIBRARY is set and names another folder, which then
        wins; none otherwise. Reads the settings file: not from the audio thread. */
    static juce::File overriddenChoice();

    /** Keeps the folder as the per-user setting (an empty File removes it). Returns false when the
        settings file cannot be written. */
    static bool chooseForUser (const juce::File& folder);

    /** Where the per-user setting is kept (UserSettings::file). */
    static juce::File userSettingsFile();

    /** Points the per-user settings file somewhere else for the rest of the process (an empty File
        goes back to the user's own), so that tests never read or write the real one. */
    static void useSettingsFile (const juce::File& file);
};
