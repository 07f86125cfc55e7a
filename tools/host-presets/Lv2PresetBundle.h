#pragma once

#include "presets/Preset.h"

#include <juce_core/juce_core.h>

#include <vector>

/** An LV2 bundle of presets for the plug-in, which hosts list beside it and apply through the state
    extension: manifest.ttl names each preset (a pset:Preset that lv2:appliesTo the plug-in, with its
    rdfs:label) and its Turtle file, which holds the label and the full state.

    The framework's LV2 wrapper stores and restores the whole saved state as one property, the URI
    "<plug-in URI>:StateString" with an atom:String value, the state in the framework's own base64 text
    (MemoryBlock::toBase64Encoding). A preset's state:state holds exactly that property, as a plain
    Turtle literal (which an LV2 host reads as an atom:String), so a host applying the preset restores
    the state given here. */
class Lv2PresetBundle
{
public:
    explicit Lv2PresetBundle (juce::String pluginUri);

    /** Adds a preset with the saved state it restores; fails when its file name is taken already (two
        presets whose names differ only in characters a file name cannot hold). */
    juce::Result add (const Preset& preset, const juce::MemoryBlock& state);

    /** Writes manifest.ttl and the presets' files into the folder, which is emptied first. */
    juce::Result writeTo (const juce::File& bundle) const;

    /** The property the framework's LV2 wrapper keeps the state under. */
    juce::String stateProperty() const { return pluginUri + ":StateString"; }

    /** The URI that names a preset: below the plug-in's, from the preset's name. */
    juce::String presetUri (const juce::String& presetName) const;

private:
    struct Entry
    {
        juce::String uri, label, fileName, turtle;
    };

    juce::String manifest() const;
    juce::String presetTurtle (const Preset& preset, const juce::MemoryBlock& state) const;

    juce::String pluginUri;
    std::vector<Entry> entries;
};
