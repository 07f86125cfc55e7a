#include "UserSettingsText.h"

#include "library/InstrumentLibrary.h"

namespace
{
constexpr const char* listStart = "Instruments: ";
constexpr const char* listEnd = "-END";
constexpr const char* itemSeparator = ", ";

juce::String settingsLine (const juce::String& name, int number, int group)
{
    return name + " Settings: " + juce::String (number) + ", " + juce::String (group) + ",\n";
}

/** Where a new item goes: just before the one character the reader drops ahead of "-END"; -1 when the
    reader finds no list in the text. */
int insertionPoint (const juce::String& text)
{
    const int marker = text.indexOf (listStart);
    const int end = text.indexOf (listEnd);
    if (marker < 0 || end <= marker + (int) strlen (listStart))
        return -1;
    return end - 1;
}
} // namespace

namespace UserSettingsText
{
juce::String withInstrument (const juce::String& text, const juce::String& name, int number, int group)
{
    juce::String result;
    if (const int at = insertionPoint (text); at >= 0)
    {
        const bool listIsEmpty = at == text.indexOf (listStart) + (int) strlen (listStart);
        result = text.substring (0, at) + (listIsEmpty ? juce::String() : juce::String (itemSeparator)) + name + text.substring (at);
    }
    else
    {
        // The reader takes the first "Instruments: " and the first "-END", so a list put first is the one it reads.
        result = listStart + name + "\n" + listEnd + "\n" + text;
    }

    if (result.isNotEmpty() && ! result.endsWithChar ('\n'))
        result << "\n";
    return result + settingsLine (name, number, group);
}

juce::String whyNameIsRefused (const juce::String& name)
{
    if (InstrumentLibrary::folderFor (juce::File ("/library"), name) == juce::File())
        return "it must be a plain folder name (not empty, \".\" or \"..\", no \"/\" or \"\\\")";
    if (name.startsWithChar ('.') || name.startsWithChar ('-'))
        return "a name starting with \".\" would be a hidden folder, and \"-\" is kept for \"-Settings\"";
    if (name != name.trim())
        return "it starts or ends with a space";
    if (name.contains (itemSeparator))
        return "\", \" separates the names in a settings text";
    if (name.contains (listStart) || name.contains (listEnd) || name.contains (" Settings: "))
        return "it holds words the settings text uses as markers";
    for (const auto c : name)
        if (c < 0x20 || c == 0x7f)
            return "it holds a control character";
    return {};
}
} // namespace UserSettingsText
