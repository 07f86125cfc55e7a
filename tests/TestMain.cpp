#include "library/UserSettings.h"
#include "presets/UserPresets.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE needs its message manager for parameters, timers and the plug-in hosting classes.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;

    // No test reads or writes the user's own settings (library folder, window zoom), presets or
    // favourites.
    const auto userSettings = test_support::uniqueTempFile ("tessivo-user-settings", ".settings");
    UserSettings::useFile (userSettings);
    const auto userData = test_support::uniqueTempFile ("tessivo-user-data");
    UserPresets::useFolder (userData.getChildFile ("Presets"));
    const int result = RUN_ALL_TESTS();
    userSettings.deleteFile();
    userData.deleteRecursively();
    return result;
}
