// tessivo-make-library <output-folder>: writes the synthesised demo sample library into a new folder.
#include "DemoInstruments.h"
#include "LibraryWriter.h"

#include <iostream>

namespace
{
// Prints the message under the tool's name and returns exit code 1. Wrong usage returns 2 instead.
int fail (const juce::String& message)
{
    std::cerr << "tessivo-make-library: " << message << std::endl;
    return 1;
}

// Renders and writes each sample of one instrument in key order, stopping at the first failed
// write.
juce::Result writeInstrument (LibraryWriter& writer, const DemoInstrument& instrument)
{
    for (const auto& sample : DemoInstruments::samplesOf (instrument))
    {
        const auto audio = DemoInstruments::render (instrument, sample.root);
        if (auto result = writer.writeSample (instrument.name, sample.fileName, audio, instrument.sampleRate); result.failed())
            return result;
    }
    return juce::Result::ok();
}
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: tessivo-make-library <output-folder>\n"
                     "Writes the demo instruments and \"-Settings/Demo Settings.txt\" into a new or empty folder.\n";
        return 2;
    }

    // A relative argument resolves against the working directory, and an absolute one is used as
    // given.
    const auto root = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    LibraryWriter writer (root);
    if (auto prepared = writer.prepare(); prepared.failed())
        return fail (prepared.getErrorMessage());

    const auto instruments = DemoInstruments::all();
    // Any failure ends the run and leaves the files already written. Because prepare refuses a
    // non-empty folder, a new run then needs a new folder.
    for (const auto& instrument : instruments)
    {
        if (auto result = writeInstrument (writer, instrument); result.failed())
            return fail (result.getErrorMessage());
        std::cout << "wrote " << instrument.name << " (number " << instrument.idNumber << ", group " << instrument.group << ")\n";
    }

    // The settings text is written last, only after every instrument's samples have been written.
    if (auto result = writer.writeSettings (DemoInstruments::settingsText (instruments)); result.failed())
        return fail (result.getErrorMessage());

    std::cout << "demo library in " << root.getFullPathName() << ": " << juce::File::descriptionOfSizeInBytes (writer.getBytesWritten())
              << std::endl;
    return 0;
}
