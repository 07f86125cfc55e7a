#pragma once

#include <cstddef>

/** Checks a saved-state block before the framework's value-tree reader sees it.

    That reader trusts the counts it finds: a damaged block that claims billions of children, array
    elements or binary bytes makes it allocate gigabytes, and deep nesting exhausts the stack. This walk
    follows the same encoding without building anything and refuses blocks whose counts or sizes could
    not fit in the bytes that are actually there, or that nest deeper than any saved state does. A
    binary value (the dropped sample's audio) larger than any the processor writes refuses the block
    too; what such a value holds is checked only when it is decoded (DroppedSampleAudio::decode). */
class StateBlockCheck
{
public:
    static constexpr int maximumDepth = 32;
    static constexpr size_t maximumBinaryBytes = 16 * 1024 * 1024;

    static bool isSafeToRead (const void* data, size_t size);
};
