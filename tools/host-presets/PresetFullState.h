#pragma once

#include "presets/Preset.h"

#include <juce_core/juce_core.h>

/** The saved state a host restores for a preset: the preset loaded into a new instance, as that
    instance's getStateInformation gives it.

    The instance reads no library while it does this (TESSIVO_LIBRARY names a folder that does not
    exist), so the state is the same on every build machine, whatever library it has installed. A
    library instrument is kept by the number the preset names, as loading the preset where the library
    has it would set it: the host's instance loads it from the user's library when it restores. */
class PresetFullState
{
public:
    /** Fills `state`, or says why the preset gives none (a dropped sample that cannot be played). */
    static juce::Result of (const Preset& preset, juce::MemoryBlock& state);
};
