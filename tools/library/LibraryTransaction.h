#pragma once

#include <juce_core/juce_core.h>

/** Writes an instrument into the library without ever leaving it half-written: everything is built in a
    hidden staging folder inside the library (so the final moves are renames on one file system) and
    moved into place at the end; a failure on the way puts back what was there and removes what was new. */
class LibraryTransaction
{
public:
    explicit LibraryTransaction (juce::File libraryFolder);
    ~LibraryTransaction();

    /** Creates the staging folder (and the library folder when it is missing). */
    juce::Result begin();

    /** The folder to fill with the instrument's samples before commit. */
    juce::File stagedInstrumentFolder() const { return staging.getChildFile ("instrument"); }

    /** The file to write the new settings text into before commit. */
    juce::File stagedSettingsFile() const { return staging.getChildFile ("settings.txt"); }

    /** Moves the instrument folder to libraryFolder/name (replacing one that is there when replace is
        set) and the settings text to libraryFolder/"-Settings"/settingsFileName (none when that is empty). */
    juce::Result commit (const juce::String& name, const juce::String& settingsFileName, bool replace);

private:
    void rollBack();

    juce::File library, staging;
    bool createdLibrary = false, createdSettingsFolder = false;
    juce::File movedInFolder, setAsideFolder, setAsideFrom;
};
