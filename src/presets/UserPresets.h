#pragma once

#include "presets/Preset.h"

#include <juce_core/juce_core.h>

#include <vector>

/** The user's own presets on disk: one folder per category under
    $XDG_DATA_HOME/Tessivo/Dorvex/Presets (by default ~/.local/share/Tessivo/Dorvex/Presets), one file
    per preset. Files are written atomically (a temporary file renamed over the target), so a crash
    never leaves half a preset; a file copied there by hand is found by the next scan.

    Every call touches the file system: message thread or a tool, never the audio thread. */
namespace UserPresets
{
/** Where the user's presets are kept (the tests' folder while one is set). */
juce::File folder();

/** Points the user's presets somewhere else for the rest of the process (an empty File goes back to the
    user's own), so that tests never read or write the real ones. */
void useFolder (const juce::File& folder);

/** The folder of the per-user data beside the presets (the favourites). */
juce::File dataFolder();

struct Entry
{
    juce::File file;
    Preset preset;
};

/** Every preset file under the folder, sorted by category and name. A file that does not read as a
    preset is left out and its refusal added to `problems` (when given). */
std::vector<Entry> scan (juce::StringArray* problems = nullptr);

/** The file a preset of this name and category is saved as. Characters a file name cannot hold are
    replaced; an empty category is "User". */
juce::File fileFor (const juce::String& name, const juce::String& category);

/** Writes the preset to fileFor (its name, its category), replacing a file of the same name. */
juce::Result save (const Preset& preset);

/** Gives the preset in `file` a new name (its header and its file name). Refuses a name another preset
    of its category already has. */
juce::Result rename (const juce::File& file, const juce::String& newName);

/** Deletes a preset file; refuses a file outside the user's folder. */
juce::Result remove (const juce::File& file);
}
