#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/** The per-user settings file (on Linux ~/.config/Tessivo/Dorvex.settings): the library folder the user
    chose and the window's zoom. Each read or write opens the file afresh, so several windows and the
    tools see one another's changes; that is a file-system access, never made from the audio thread. */
class UserSettings
{
public:
    /** Where the settings are kept. */
    static juce::File file();

    /** The settings, read from the file now (empty when there is none yet); save() writes them back. */
    static std::unique_ptr<juce::PropertiesFile> open();

    /** Points the settings file somewhere else for the rest of the process (an empty File goes back to
        the user's own), so that tests never read or write the real one. */
    static void useFile (const juce::File&);

private:
    static juce::PropertiesFile::Options options();
};
