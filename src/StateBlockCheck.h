#pragma once

#include <cstddef>

/** Checks a saved-state block before the framework's value-tree reader sees it.

    That reader trusts the counts it finds: a damaged block that claims billions of children, array
    elements or binary bytes makes it allocate gigabytes, and deep nesting exhausts the stack. This walk
    follows the same encoding without building anything and refuses blocks whose counts or sizes could
    not fit in the bytes that are actually there, or that nest deeper than any saved state does. */
class StateBlockCheck
{
public:
    static constexpr int maximumDepth = 32;

    static bool isSafeToRead (const void* data, size_t size);
};
