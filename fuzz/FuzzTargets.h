#pragma once

#include <cstddef>
#include <cstdint>

/** One fuzz input each; they abort on a broken invariant. Shared by the libFuzzer programs and the
    regression test that replays the kept corpus. */
namespace fuzz_targets
{
void restoreState (const uint8_t* data, size_t size);
void readSettingsText (const uint8_t* data, size_t size);
/** The bytes as a dropped sample file (whatever format they look like), then a note played from it. */
void loadSample (const uint8_t* data, size_t size);

/** Deletes the processor the targets share (a new one is made on the next input). A program that
    ends with it still alive ends with its instrument-change thread running. */
void releaseProcessor();
}
