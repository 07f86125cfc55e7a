/*
 * Builds an instrument in a hidden, randomly named staging folder inside the library and moves it
 * into place with renames. begin must succeed before the staged paths are filled and commit is
 * called. commit records each move it makes, so rollBack can undo them. The destructor always
 * deletes the staging folder, which after a successful replace still holds the old instrument. It
 * also removes the library folder when this object created it and it is still empty.
 */
#include "LibraryTransaction.h"

#include "library/InstrumentLibrary.h"

#include <filesystem>

namespace
{
constexpr const char* stagingPrefix = ".tessivo-library-";

/** rename(2): atomic, and it replaces an existing file in one step, which juce::File::moveFileTo does not
    (it deletes the target first). */
juce::Result rename (const juce::File& from, const juce::File& to)
{
    // The error_code overload reports failure through error instead of throwing.
    std::error_code error;
    std::filesystem::rename (from.getFullPathName().toStdString(), to.getFullPathName().toStdString(), error);
    if (error)
        return juce::Result::fail ("cannot move " + from.getFullPathName() + " to " + to.getFullPathName() + ": " + error.message());
    return juce::Result::ok();
}

juce::Result createFolder (const juce::File& folder, bool& created)
{
    if (folder.isDirectory())
        return juce::Result::ok();
    auto result = folder.createDirectory();
    // created is set only when the folder was actually made, so a folder that already existed is
    // never removed by cleanup.
    created = result.wasOk();
    return result;
}
} // namespace

LibraryTransaction::LibraryTransaction (juce::File libraryFolder) : library (std::move (libraryFolder)) {}

LibraryTransaction::~LibraryTransaction()
{
    if (staging != juce::File())
        staging.deleteRecursively();
    if (createdLibrary && library.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0)
        library.deleteFile();
}

juce::Result LibraryTransaction::begin()
{
    if (auto created = createFolder (library, createdLibrary); created.failed())
        return created;

    // getNonexistentChildFile picks a name not yet used in the library, so an existing folder is
    // never reused for staging.
    const auto candidate = library.getNonexistentChildFile (stagingPrefix + juce::String::toHexString (juce::Random().nextInt()), "");
    if (auto created = candidate.createDirectory(); created.failed())
        return created;
    staging = candidate;
    return stagedInstrumentFolder().createDirectory();
}

juce::Result LibraryTransaction::commit (const juce::String& name, const juce::String& settingsFileName, bool replace)
{
    const auto target = library.getChildFile (name);
    const auto settingsFolder = InstrumentLibrary::settingsFolder (library);

    auto result = createFolder (settingsFolder, createdSettingsFolder);
    // Without replace, an existing target is left in place, and the check below then fails the
    // commit.
    if (result.wasOk() && replace && target.exists())
    {
        result = rename (target, staging.getChildFile ("replaced"));
        if (result.wasOk())
            setAsideFrom = target, setAsideFolder = staging.getChildFile ("replaced");
    }
    if (result.wasOk() && target.exists())
        result = juce::Result::fail (target.getFullPathName() + " already exists");
    if (result.wasOk())
    {
        result = rename (stagedInstrumentFolder(), target);
        if (result.wasOk())
            movedInFolder = target;
    }
    // The settings rename is the last step, so when it fails the settings file never reached the
    // settings folder, and rollBack only has the earlier moves to undo.
    if (result.wasOk() && settingsFileName.isNotEmpty())
        result = rename (stagedSettingsFile(), settingsFolder.getChildFile (settingsFileName));

    if (result.failed())
        rollBack();
    return result;
}

void LibraryTransaction::rollBack()
{
    if (movedInFolder != juce::File())
        movedInFolder.deleteRecursively();
    if (setAsideFolder != juce::File())
        rename (setAsideFolder, setAsideFrom);
    if (createdSettingsFolder)
        InstrumentLibrary::settingsFolder (library).deleteFile();
}
