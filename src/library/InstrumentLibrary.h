#pragma once

#include "library/Instrument.h"

#include <vector>

/** Reading of the sample library's settings texts into instrument records. */
namespace InstrumentLibrary
{
/** The library every plug-in instance reads unless told otherwise: "Application Support/Tessivo" in
        the platform's common application-data location. */
juce::File systemLibraryFolder();

/** libraryFolder/"-Settings", where the settings texts live. */
juce::File settingsFolder (const juce::File& libraryFolder);

/** The settings texts, in the order the directory iterator yields them. */
std::vector<juce::File> settingsFiles (const juce::File& libraryFolder);

/** The contents of every file matching "*Settings.txt*" directly inside libraryFolder/"-Settings". */
std::vector<juce::String> readSettingsTexts (const juce::File& libraryFolder);

/** Every listed instrument, sorted by name, with its number and group from the settings lines. */
std::vector<Instrument> parseInstruments (const std::vector<juce::String>& settingsTexts);

/** The first record with this number, or nullptr. */
const Instrument* findByIdNumber (const std::vector<Instrument>& instruments, int idNumber);

/** The instrument's folder, or an invalid File when the name could lead outside the library
        (a path separator, "." or "..", or an empty name): only direct children of the library load. */
juce::File folderFor (const juce::File& libraryFolder, const juce::String& name);

/** The files an instrument folder loads from, in the directory iterator's order: every file directly
        inside it that is not hidden. */
juce::Array<juce::File> sampleFilesIn (const juce::File& instrumentFolder);
}
