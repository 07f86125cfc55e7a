#pragma once

#include <juce_core/juce_core.h>

/** The settings text the tool keeps for the user's own instruments, in the form the plug-in's reader
    expects: one "Instruments: " list closed by a line break and "-END", and one
    "NAME Settings: NUMBER, GROUP," line per instrument, with plain line feeds. */
namespace UserSettingsText
{
constexpr const char* fileName = "User Settings.txt";

/** The text with the name added to its list (a list is put first when the text has none the reader
    can find) and the settings line appended. Other content is left as it was. */
juce::String withInstrument (const juce::String& text, const juce::String& name, int number, int group);

/** Why a name cannot be an instrument name of the library, or empty when it can. */
juce::String whyNameIsRefused (const juce::String& name);
} // namespace UserSettingsText
