// tessivo-render: plays a MIDI file (or the built-in demo phrase) through the instrument, offline.
#include "DemoPhrase.h"
#include "LoudnessMeter.h"
#include "EditorSnapshot.h"
#include "OfflineRenderer.h"
#include "RenderOptions.h"
#include "RenderPicture.h"
#include "parameters/ParameterTable.h"
#include "presets/PresetBank.h"

#include <iostream>

namespace
{
// Prints the message under the tool's name and returns the code, which is 1 unless another is
// given.
int fail (const juce::String& message, int code = 1)
{
    std::cerr << "tessivo-render: " << message << std::endl;
    return code;
}

bool outputIsWritable (const juce::File& file)
{
    // The folder must exist, and an existing file must be writable, while a new file needs only
    // its folder.
    return file.getParentDirectory().isDirectory() && (file.hasWriteAccess() || ! file.exists());
}

/** A preset by file (a path to an existing file), else by name among the factory and user presets. */
std::optional<Preset> findPreset (const juce::String& nameOrFile, juce::String& error)
{
    // A relative name is resolved from the working directory. Preset names are looked up only when
    // no such file exists, so a file there with a preset's name wins over the preset.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (nameOrFile);
    if (file.existsAsFile())
    {
        auto read = Preset::readFile (file);
        // On failure the problem goes into error and the empty optional is returned.
        if (! read.preset.has_value())
            error = "cannot use the preset " + file.getFullPathName() + ": " + read.problem;
        return read.preset;
    }
    PresetBank bank;
    bank.rescan();
    // indexOf is taken as negative when no entry has that name.
    if (const int index = bank.indexOf (nameOrFile); index >= 0)
        return bank.entries()[(size_t) index].preset;
    error = "no preset called \"" + nameOrFile + "\" (--list-presets lists them)";
    return std::nullopt;
}

void listPresets()
{
    PresetBank bank;
    bank.rescan();
    for (const auto& entry : bank.entries())
        std::cout << (entry.factory ? "factory" : "user") << "\t" << entry.preset.category << "\t" << entry.preset.name << std::endl;
    // Unreadable user presets are reported on stderr but do not stop the listing.
    for (const auto& problem : bank.problems())
        std::cerr << "tessivo-render: skipped " << problem << std::endl;
}

/** Prints what the instance could not find, once for each new text. */
void reportLoadMessage (const Tessivo_DorvexAudioProcessor& processor, juce::String& reported)
{
    const auto message = processor.loadMessage();
    // Prints only when the text differs from the last one seen, so the check after rendering does
    // not repeat an earlier message. An empty message resets the record, so the same text coming
    // back later prints again.
    if (message.isNotEmpty() && message != reported)
        std::cerr << "tessivo-render: " << message << std::endl;
    reported = message;
}

int run (const RenderOptions& options)
{
    juce::MidiMessageSequence sequence;
    juce::String error;
    // A default File means no MIDI file was given, so the demo phrase is used instead.
    if (options.midiFile != juce::File())
    {
        if (! loadMidiSequence (options.midiFile, sequence, error))
            return fail (error);
    }
    else
    {
        sequence = makeDemoPhrase();
    }

    // Outputs are checked before any work is done, but bench runs skip the check.
    if (! options.bench)
    {
        for (const auto& file : {options.outputFile, options.pictureFile, options.saveStateFile, options.snapshotFile})
            if (file != juce::File() && ! outputIsWritable (file))
                return fail ("cannot write " + file.getFullPathName());
    }

    // Listing presets needs no processor, so it returns before one is built.
    if (options.listPresets)
    {
        listPresets();
        return 0;
    }

    Tessivo_DorvexAudioProcessor processor;
    // The folder is set before the state, number, preset and parameters are applied.
    if (options.libraryFolder != juce::File())
        processor.getLibrary().setFolder (options.libraryFolder);
    if (options.stateFile != juce::File() && ! restoreProcessorState (processor, options.stateFile, error))
        return fail (error);
    // Applied after the state is restored, so this number replaces the one the state held.
    if (options.instrumentNumber > 0)
        if (auto* idNum = processor.parameters.getParameter (ParameterIDs::idNumber))
            idNum->setValueNotifyingHost (idNum->convertTo0to1 ((float) options.instrumentNumber));
    if (options.preset.isNotEmpty())
    {
        const auto preset = findPreset (options.preset, error);
        if (! preset.has_value())
            return fail (error);
        // A preset that loads with a problem only produces a warning.
        if (const auto problem = processor.loadPreset (*preset); problem.isNotEmpty())
            std::cerr << "tessivo-render: warning: " << problem << std::endl;
    }

    // Parameters are set in the order given, after the state and the preset, so they win over
    // both.
    for (const auto& id : options.parameterOrder)
    {
        auto* parameter = processor.parameters.getParameter (id);
        if (parameter == nullptr)
            return fail ("no parameter called \"" + id + "\"");
        // The value is snapped into the parameter's legal range before being converted to 0..1, so
        // an out-of-range value is clamped instead of refused.
        const float value = options.parameterValues[id].getFloatValue();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (parameter->getNormalisableRange().snapToLegalValue (value)));
    }

    // A snapshot drops its files on the window, as the user would; audio plays them as the sample.
    if (options.snapshotFile == juce::File())
        for (const auto& path : options.droppedFiles)
            processor.loadDroppedSample (juce::File (path));

    // The sound is captured after every setting above, so the saved preset holds them all.
    if (options.savePresetFile != juce::File())
    {
        const auto preset =
            processor.captureSound (options.savePresetFile.getFileNameWithoutExtension(), options.presetCategory, {}, options.presetNote);
        if (! options.savePresetFile.replaceWithText (preset.toXmlText(), false, false, "\n"))
            return fail ("cannot write " + options.savePresetFile.getFullPathName());
    }

    if (options.saveStateFile != juce::File())
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        if (! options.saveStateFile.replaceWithData (state.getData(), state.getSize()))
            return fail ("cannot write " + options.saveStateFile.getFullPathName());
    }

    OfflineRenderer renderer (processor, options.sampleRate, options.blockSize);
    juce::String reported;
    reportLoadMessage (processor, reported);
    // With no sounds the render is silent, which is warned about but not treated as a failure.
    if (processor.sampler.synth.getNumSounds() == 0)
        std::cerr << "tessivo-render: warning: no instrument is loaded, the result is silent" << std::endl;

    // Snapshot mode returns once the picture is written, so no audio is rendered.
    if (options.snapshotFile != juce::File())
    {
        const auto picture = snapshotEditor (processor, options.droppedFiles, options.snapshotScale, options.snapshotZoom, options.clicks, error);
        // error stays empty when the editor could not be built, hence the fallback text.
        if (! picture.isValid() || ! writePng (picture, options.snapshotFile, error))
            return fail (error.isNotEmpty() ? error : "cannot build the editor");
        std::cout << "wrote " << options.snapshotFile.getFullPathName() << " (" << picture.getWidth() << " x " << picture.getHeight() << ")"
                  << std::endl;
        return 0;
    }

    if (options.bench)
    {
        // Bench mode prints only the real-time factor and writes no audio.
        const double factor = renderer.measureRealTimeFactor (sequence, options.tailSeconds, options.benchRuns);
        std::cout << "real-time factor: " << juce::String (factor, 1) << "x (median of " << options.benchRuns << " runs, "
                  << options.sampleRate << " Hz, block " << options.blockSize << ")" << std::endl;
        return 0;
    }

    const auto audio = renderer.render (sequence, options.tailSeconds);
    reportLoadMessage (processor, reported);
    // Counts instrument changes that timed out during rendering.
    if (const int givenUp = processor.getOfflineLoadsGivenUp(); givenUp > 0)
        std::cerr << "tessivo-render: warning: " << givenUp << " instrument change(s) did not load within "
                  << Tessivo_DorvexAudioProcessor::offlineLoadWaitMilliseconds << " ms and were given up: "
                  << "the render keeps the instrument it had throughout" << std::endl;
    // The WAV is written before loudness is measured and before the picture is drawn, so a later
    // failure still leaves the audio on disk.
    if (! writeWav24 (audio, options.sampleRate, options.outputFile, error))
        return fail (error);
    if (options.measureLoudness)
    {
        const auto figures = measureLoudness (audio, options.sampleRate);
        std::cout << "loudness: " << juce::String (figures.integratedLufs, 2) << " LUFS, true peak " << juce::String (figures.truePeakDbtp, 2)
                  << " dBTP" << std::endl;
    }
    // Duration is samples divided by rate. The peak is the largest magnitude over all channels, in
    // dBFS.
    std::cout << "wrote " << options.outputFile.getFullPathName() << " (" << juce::String (audio.getNumSamples() / options.sampleRate, 2)
              << " s, peak " << juce::String (juce::Decibels::gainToDecibels (audio.getMagnitude (0, audio.getNumSamples())), 1) << " dBFS)"
              << std::endl;

    if (options.pictureFile != juce::File())
    {
        if (! writePng (drawRenderPicture (audio, options.sampleRate), options.pictureFile, error))
            return fail (error);
        std::cout << "wrote " << options.pictureFile.getFullPathName() << std::endl;
    }
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    juce::String error;
    const auto options = parseRenderOptions (args, error);
    // An empty result with no error means usage was asked for (printed to stdout, exit 0). With an
    // error, the usage goes to stderr and the exit code is 2.
    if (! options)
    {
        if (error.isEmpty())
        {
            std::cout << renderUsage();
            return 0;
        }
        std::cerr << "tessivo-render: " << error << "\n" << renderUsage();
        return 2;
    }

    // JUCE's GUI side is initialised for the whole run, which the message loop and editor
    // snapshots use.
    juce::ScopedJuceInitialiser_GUI juce;
    return run (*options);
}
