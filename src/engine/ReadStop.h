#pragma once

#include <functional>

/** Asked between files and between chunks of a file while samples are read: true when the reading is
    no longer wanted (its instance is closing, or a later request replaced it). Empty: read to the end. */
using ReadStop = std::function<bool()>;

inline bool readShouldStop (const ReadStop& stop) { return stop && stop(); }
