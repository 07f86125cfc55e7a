#pragma once

#include "support/TempFiles.h"
#include "support/TestSignals.h"

#include "AddCommand.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace library_tool_test
{
using test_support::frequencyOf;
using test_support::noise;
using test_support::tone;
using test_support::writeAudio;

/** A folder in the temp directory, removed at the end of the test. */
struct TemporaryFolder
{
    TemporaryFolder() { root.createDirectory(); }
    ~TemporaryFolder()
    {
        root.setReadOnly (false, true);
        root.deleteRecursively();
    }

    juce::File root{test_support::uniqueTempFile ("tessivo-tool")};
};

/** Every file under a folder with its bytes, to show that a refused command changed nothing. */
inline std::map<juce::String, juce::MemoryBlock> snapshot (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        juce::MemoryBlock bytes;
        if (entry.getFile().existsAsFile())
            entry.getFile().loadFileAsData (bytes);
        files[entry.getFile().getRelativePathFrom (folder) + (entry.isDirectory() ? "/" : "")] = bytes;
    }
    return files;
}

/** Runs `add` in-process and keeps what it printed. */
struct AddRun
{
    int exitCode = -1;
    std::string out, err;
};

inline AddRun runAdd (AddCommand::Options options)
{
    std::ostringstream out, err;
    AddRun run;
    run.exitCode = AddCommand (std::move (options), out, err).run();
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline AddCommand::Options addOptions (const juce::File& library, const juce::String& name, const juce::Array<juce::File>& files)
{
    AddCommand::Options options;
    options.library = library;
    options.name = name;
    for (const auto& file : files)
        options.files.add (file.getFullPathName());
    return options;
}
} // namespace library_tool_test
