#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

/** `tessivo-library presets`: the factory presets and the user's own (from the folder the plug-in
    saves them in), each with the sound it plays, and whether the library has that instrument. */
namespace PresetsCommand
{
/** Prints one line per preset; returns 1 when a preset's instrument is not in the library (or a user
    preset file does not read), else 0. */
int run (const juce::File& libraryFolder, std::ostream& out);
}
