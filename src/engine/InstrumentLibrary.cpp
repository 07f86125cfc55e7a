/*
 * Looks up instruments by id number and maps an instrument name to a folder inside the library
 * folder, refusing names that could point elsewhere.
 */
#include "engine/InstrumentLibrary.h"

namespace InstrumentLibrary
{
std::vector<juce::String> readSettingsTexts (const juce::File&) { return {}; }
std::vector<Instrument> parseInstruments (const std::vector<juce::String>&) { return {}; }

// A linear scan: when ids repeat, the first match wins, and the pointer is only as valid as the
// vector.
const Instrument* findByIdNumber (const std::vector<Instrument>& instruments, int idNumber)
{
    for (auto& instrument : instruments)
        if (instrument.idNumber == idNumber)
            return &instrument;
    return nullptr;
}

juce::File folderFor (const juce::File& libraryFolder, const juce::String& name)
{
    // An empty name, ".", "..", or any name with a slash or backslash gets the default File
    // instead of a child path.
    if (name.isEmpty() || name == "." || name == ".." || name.containsAnyOf ("/\\"))
        return {};
    return libraryFolder.getChildFile (name);
}
}
