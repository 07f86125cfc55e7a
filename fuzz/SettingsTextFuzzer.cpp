/*
 * Passes each libFuzzer input to readSettingsText, creating no GUI initialiser.
 */
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    fuzz_targets::readSettingsText (data, size);
    return 0;
}
