#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

/** `tessivo-library list`: the library as a newly opened plug-in shows it. */
namespace ListCommand
{
int run (const juce::File& libraryFolder, std::ostream& out);
}
