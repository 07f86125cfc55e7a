/*
 * Writes sample WAVs and the settings text under one root folder without overwriting anything.
 * prepare must succeed first. Each write then checks that its own target is absent, creates its
 * folder, writes the file and adds its size to the byte count that Main reports.
 */
#include "LibraryWriter.h"

namespace
{
constexpr int bitsPerSample = 24;
constexpr const char* settingsFolderName = "-Settings";
constexpr const char* settingsFileName = "Demo Settings.txt";
}

LibraryWriter::LibraryWriter (juce::File rootFolder) : root (std::move (rootFolder)) {}

juce::Result LibraryWriter::prepare()
{
    if (root.existsAsFile())
        return juce::Result::fail (root.getFullPathName() + " is a file");

    // An existing empty folder is accepted, and createDirectory returns ok for it.
    if (root.isDirectory() && root.getNumberOfChildFiles (juce::File::findFilesAndDirectories) > 0)
        return juce::Result::fail (root.getFullPathName() + " is not empty; give a new folder");

    return root.createDirectory();
}

juce::Result LibraryWriter::fileIsNew (const juce::File& file) const
{
    // FileOutputStream appends to an existing file, so this check is what keeps other files intact.
    if (file.exists())
        return juce::Result::fail (file.getFullPathName() + " already exists; not replacing it");
    return juce::Result::ok();
}

juce::Result LibraryWriter::writeSample (const juce::String& instrumentName, const juce::String& fileName,
                                         const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // Samples go into a subfolder named after the instrument.
    const auto file = root.getChildFile (instrumentName).getChildFile (fileName);
    if (auto check = fileIsNew (file); check.failed())
        return check;
    if (auto created = file.getParentDirectory().createDirectory(); created.failed())
        return created;

    // createWriterFor takes over the stream only when it returns a writer. On failure the
    // unique_ptr still deletes the stream.
    std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::FileOutputStream> (file);
    if (! static_cast<juce::FileOutputStream&> (*stream).openedOk())
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    std::unique_ptr<juce::AudioFormatWriter> writer (
        wavFormat.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));
    if (writer == nullptr)
        return juce::Result::fail ("no WAV writer for " + file.getFullPathName());
    stream.release(); // the writer owns it now

    const bool written = writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    // Destroying the writer finishes the WAV header and closes the file, which has to happen
    // before getSize reads the final size.
    writer.reset();
    if (! written)
        return juce::Result::fail ("writing " + file.getFullPathName() + " failed");

    bytesWritten += file.getSize();
    return juce::Result::ok();
}

juce::Result LibraryWriter::writeSettings (const juce::String& text)
{
    const auto file = root.getChildFile (settingsFolderName).getChildFile (settingsFileName);
    if (auto check = fileIsNew (file); check.failed())
        return check;
    if (auto created = file.getParentDirectory().createDirectory(); created.failed())
        return created;
    // Written with no byte-order mark and with LF line ends, which the settings text relies on.
    if (! file.replaceWithText (text, false, false, "\n"))
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    bytesWritten += file.getSize();
    return juce::Result::ok();
}
