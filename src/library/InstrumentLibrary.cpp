#include "library/InstrumentLibrary.h"

#include "library/LeadingInteger.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* settingsFolderName = "-Settings";
constexpr const char* settingsPattern = "*Settings.txt*";
constexpr const char* listStart = "Instruments: ";
constexpr const char* listEnd = "-END";
constexpr const char* itemSeparator = ", ";
constexpr const char* settingsKeySuffix = " Settings: ";

/** The text between "Instruments: " and "-END"; empty when either is missing or they are out of order. */
juce::String instrumentList (const juce::String& text)
{
    const int startMarker = text.indexOf (listStart);
    if (startMarker < 0)
        return {};

    const int start = startMarker + (int) std::strlen (listStart);
    const int end = text.indexOf (listEnd);
    return end > start ? text.substring (start, end) : juce::String();
}

/** Splits at ", ". The item after the last separator loses its final character, which is meant to be
    the line break before "-END"; with a CR LF line end the CR stays in the name. */
void appendItems (const juce::String& list, std::vector<juce::String>& names)
{
    int position = 0;
    for (;;)
    {
        const int separator = list.indexOf (position, itemSeparator);
        if (separator < 0)
        {
            const int end = list.length() - 1;
            names.push_back (end > position ? list.substring (position, end) : juce::String());
            return;
        }

        names.push_back (list.substring (position, separator));
        position = separator + (int) std::strlen (itemSeparator);
    }
}

/** Reads "<number>,<one character><group>," after the key. A line without its first comma gives 0 and 0. */
void readSettingsLine (const juce::String& text, int valueStart, Instrument& instrument)
{
    const int firstComma = text.indexOf (valueStart, ",");
    if (firstComma < 0)
    {
        instrument.idNumber = 0;
        instrument.group = 0;
        return;
    }

    instrument.idNumber = parseLeadingInteger (text.substring (valueStart, firstComma));

    const int groupStart = firstComma + 2;
    const int secondComma = groupStart <= text.length() ? text.indexOf (groupStart, ",") : -1;
    instrument.group = secondComma >= 0 ? parseLeadingInteger (text.substring (groupStart, secondComma)) : 0;
}
}

namespace InstrumentLibrary
{
juce::File systemLibraryFolder()
{
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
        .getChildFile ("Application Support")
        .getChildFile ("Tessivo");
}

juce::File settingsFolder (const juce::File& libraryFolder) { return libraryFolder.getChildFile (settingsFolderName); }

std::vector<juce::File> settingsFiles (const juce::File& libraryFolder)
{
    std::vector<juce::File> files;
    const auto folder = settingsFolder (libraryFolder);
    if (! folder.isDirectory())
        return files;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, settingsPattern, juce::File::findFiles))
        files.push_back (entry.getFile());
    return files;
}

std::vector<juce::String> readSettingsTexts (const juce::File& libraryFolder)
{
    std::vector<juce::String> texts;
    for (const auto& file : settingsFiles (libraryFolder))
        texts.push_back (file.loadFileAsString());
    return texts;
}

std::vector<Instrument> parseInstruments (const std::vector<juce::String>& settingsTexts)
{
    std::vector<juce::String> names;
    for (const auto& text : settingsTexts)
        if (const auto list = instrumentList (text); list.isNotEmpty())
            appendItems (list, names);

    // Plain code-point order, so "Bass 10" comes before "Bass 2" and "Zed" before "alpha".
    std::sort (names.begin(), names.end());

    std::vector<Instrument> instruments;
    for (const auto& name : names)
        if (name.isNotEmpty())
            instruments.push_back ({name, (int) instruments.size(), -1, 0});

    // A plain substring search: a key can match inside a longer name's line ("Sub" in "Deep Sub").
    for (auto& instrument : instruments)
    {
        const auto key = instrument.name + settingsKeySuffix;
        for (const auto& text : settingsTexts)
            if (const int keyStart = text.indexOf (key); keyStart >= 0)
                readSettingsLine (text, keyStart + key.length(), instrument);
    }

    return instruments;
}

const Instrument* findByIdNumber (const std::vector<Instrument>& instruments, int idNumber)
{
    for (auto& instrument : instruments)
        if (instrument.idNumber == idNumber)
            return &instrument;
    return nullptr;
}

juce::File folderFor (const juce::File& libraryFolder, const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.containsAnyOf ("/\\"))
        return {};
    return libraryFolder.getChildFile (name);
}

juce::Array<juce::File> sampleFilesIn (const juce::File& instrumentFolder)
{
    juce::Array<juce::File> files;
    if (instrumentFolder.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (instrumentFolder, false, "*", juce::File::findFiles))
            if (! entry.isHidden())
                files.add (entry.getFile());
    return files;
}
}
