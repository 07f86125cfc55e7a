#pragma once

#include "tuning/RootChoice.h"

#include <juce_core/juce_core.h>

/** How `add` reports the root it found for a file. */
namespace RootDescription
{
/** "root 36 (C2) from the file name", "root 36 (C2), detected 65.43 Hz, confidence 0.97 (1.2 cents)",
    "no root: no steady pitch found; give it with --root". */
juce::String of (const RootChoice& choice);
} // namespace RootDescription
