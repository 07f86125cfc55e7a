#pragma once

#include "presets/Preset.h"

/** The name of a preset's file in a host preset folder: the preset's name without the characters a file
    name cannot hold, and without the runs of spaces their removal leaves. */
inline juce::String hostPresetFileName (const Preset& preset, const juce::String& extension)
{
    auto words = juce::StringArray::fromTokens (juce::File::createLegalFileName (preset.name), " ", "");
    words.removeEmptyStrings();
    return words.joinIntoString (" ") + extension;
}
