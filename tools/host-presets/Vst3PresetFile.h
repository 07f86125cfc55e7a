#pragma once

#include "presets/Preset.h"

#include <juce_core/juce_core.h>

/** A .vstpreset file for the plug-in's VST3 component, in the documented container (every number
    little-endian):

        'VST3', format version 1 (int32), the component's class ID as 32 hexadecimal characters, the
        offset of the chunk list (int64); the chunks' data; the chunk list: 'List', the number of
        entries (int32), then for each chunk its ID, offset and size (4 bytes, int64, int64).

    The 'Comp' chunk is the component state exactly as the framework's VST3 wrapper writes it for the
    saved state, which a host hands to the component's setState; 'Info' holds the documented meta
    information (XML: the plug-in's name and category, the preset's name and category). There is no
    'Cont' chunk: the wrapper's edit controller keeps no state of its own and takes its values from the
    component. */
class Vst3PresetFile
{
public:
    /** The component's class ID as the header spells it: the four 32-bit words the framework's wrapper
        declares it from, in hexadecimal. */
    static juce::String componentClassId();

    /** The component state the framework's VST3 wrapper writes for a saved state: the saved state, then
        its private data (the bypass state, for a plug-in without a bypass parameter of its own) framed
        so that its reader finds it from the end. */
    static juce::MemoryBlock componentState (const juce::MemoryBlock& savedState, bool pluginHasOwnBypass);

    /** The whole file for a preset and its component state. */
    static juce::MemoryBlock fileFor (const Preset& preset, const juce::MemoryBlock& componentState);

    /** The file's name: the preset's, with what a file name cannot hold left out. */
    static juce::String fileNameFor (const Preset& preset);
};
