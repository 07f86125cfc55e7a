/*
 * Tests how the library folder is decided: the user's settings file sits in the user's
 * configuration folder, a folder the user chooses is kept there until the choice is removed, an
 * environment variable wins over that choice and a relative value in it is read from the working
 * folder, and the system library folder is the fallback. WithoutVariable keeps the variable out of
 * the process for one test and puts back what was there before.
 */
#include "library/InstrumentLibrary.h"
#include "library/LibraryLocation.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
/** Removes the variable for one scope and puts back what was there. */
struct WithoutVariable
{
    WithoutVariable()
    {
        // previous stays empty when the variable was not set, so the destructor leaves it unset.
        if (const char* old = std::getenv (LibraryLocation::environmentVariable))
            previous = old;
        unsetenv (LibraryLocation::environmentVariable);
    }
    ~WithoutVariable()
    {
        if (previous.has_value())
            setenv (LibraryLocation::environmentVariable, previous->c_str(), 1);
    }
    std::optional<std::string> previous;
};
} // namespace

TEST (LibraryLocation, TheUserSettingLivesInTheUsersConfigurationFolder)
{
    const auto testFile = LibraryLocation::userSettingsFile();
    // The user's own path is switched in only long enough to read its name, and the test file is
    // put back straight after.
    LibraryLocation::useSettingsFile ({});
    const auto usersOwn = LibraryLocation::userSettingsFile(); // only named here, never read or written
    LibraryLocation::useSettingsFile (testFile);

    EXPECT_EQ (usersOwn, juce::File ("~/.config/Tessivo/Dorvex.settings"));
    EXPECT_NE (testFile, usersOwn) << "the test programs keep a settings file of their own";
}

TEST (LibraryLocation, AChoiceIsKeptUntilItIsRemovedAndARelativeVariableFollowsTheWorkingFolder)
{
    const WithoutVariable noVariable;
    const auto folder = test_support::uniqueTempFile ("tessivo-chosen");
    EXPECT_EQ (LibraryLocation::current(), InstrumentLibrary::systemLibraryFolder());

    ASSERT_TRUE (LibraryLocation::chooseForUser (folder));
    EXPECT_EQ (LibraryLocation::fromUserSetting(), folder);
    // The choice is kept even though the folder has not been created.
    EXPECT_EQ (LibraryLocation::current(), folder) << "a folder that does not exist yet is still the user's choice";

    // The choice made above is still in place here, so this shows the variable taking precedence
    // over it.
    setenv (LibraryLocation::environmentVariable, "relative/library", 1);
    EXPECT_EQ (LibraryLocation::current(), juce::File::getCurrentWorkingDirectory().getChildFile ("relative/library"));
    unsetenv (LibraryLocation::environmentVariable);

    // Choosing an empty File removes the kept choice, and current() falls back to the system
    // folder.
    ASSERT_TRUE (LibraryLocation::chooseForUser ({}));
    EXPECT_EQ (LibraryLocation::fromUserSetting(), juce::File());
    EXPECT_EQ (LibraryLocation::current(), InstrumentLibrary::systemLibraryFolder());
}
