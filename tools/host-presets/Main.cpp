// tessivo-make-host-presets: writes presets as hosts list them, an LV2 preset bundle and .vstpreset
// files, from the factory bank compiled into the plug-in or from the preset files given.
#include "Lv2PresetBundle.h"
#include "PluginProcessor.h"
#include "PresetFullState.h"
#include "Vst3PresetFile.h"
#include "presets/PresetBank.h"

#include <iostream>

namespace
{
constexpr const char* usage = "usage: tessivo-make-host-presets [--lv2 <bundle-folder>] [--vst3 <folder>] [--names] [preset.xml ...]\n"
                              "Writes every factory preset (or every preset file given) as an LV2 preset bundle (manifest.ttl and\n"
                              "one .ttl file each) and as .vstpreset files. Both folders are emptied first. --names prints the\n"
                              "presets' names, one a line.\n";

// Prints the message to the error stream after the tool's name and returns the exit code for main
// to return, 1 unless another is given.
int fail (const juce::String& message, int code = 1)
{
    std::cerr << "tessivo-make-host-presets: " << message << std::endl;
    return code;
}

// An empty File in lv2Bundle or vst3Folder means that output was not asked for; an empty
// presetFiles means the factory bank.
struct Options
{
    juce::File lv2Bundle, vst3Folder;
    bool printNames = false;
    juce::Array<juce::File> presetFiles;
};

// Returns nothing, which main answers with the usage text and exit code 2, for an unknown option
// or when neither an output nor --names is asked for; paths are taken relative to the working
// directory.
std::optional<Options> parse (const juce::StringArray& arguments)
{
    Options options;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        // A --lv2 or --vst3 with nothing after it reaches the startsWith test and is refused;
        // given twice, the later folder wins.
        if ((argument == "--lv2" || argument == "--vst3") && i + 1 < arguments.size())
            (argument == "--lv2" ? options.lv2Bundle : options.vst3Folder) = cwd.getChildFile (arguments[++i]);
        else if (argument == "--names")
            options.printNames = true;
        else if (argument.startsWith ("-"))
            return std::nullopt;
        else
            options.presetFiles.add (cwd.getChildFile (argument));
    }
    if (options.lv2Bundle == juce::File() && options.vst3Folder == juce::File() && ! options.printNames)
        return std::nullopt;
    return options;
}

juce::Result readPresets (const Options& options, std::vector<Preset>& presets)
{
    // Without files the whole factory bank is used; otherwise the files are read in the order
    // given, and the first that cannot be read ends the run with its problem.
    if (options.presetFiles.isEmpty())
    {
        presets = PresetBank::factoryPresets();
        return presets.empty() ? juce::Result::fail ("the factory bank is empty") : juce::Result::ok();
    }
    for (const auto& file : options.presetFiles)
    {
        auto read = Preset::readFile (file);
        if (! read.preset.has_value())
            return juce::Result::fail ("cannot use the preset " + file.getFullPathName() + ": " + read.problem);
        presets.push_back (std::move (*read.preset));
    }
    return juce::Result::ok();
}

juce::Result replaceFolder (const juce::File& folder)
{
    if (folder.exists() && ! folder.deleteRecursively())
        return juce::Result::fail ("cannot replace " + folder.getFullPathName());
    return folder.createDirectory();
}

juce::Result writeVst3Presets (const juce::File& folder, const std::vector<Preset>& presets, const std::vector<juce::MemoryBlock>& states)
{
    if (auto replaced = replaceFolder (folder); replaced.failed())
        return replaced;
    // A fresh processor tells whether the plug-in has a bypass parameter of its own, which decides
    // whether each component state carries the wrapper's bypass entry.
    const bool ownBypass = Tessivo_DorvexAudioProcessor().getBypassParameter() != nullptr;
    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto file = folder.getChildFile (Vst3PresetFile::fileNameFor (presets[i]));
        // The folder was just emptied, so an existing file can only have come from an earlier
        // preset of this run with the same file name.
        if (file.exists())
            return juce::Result::fail ("two presets would share the file " + file.getFileName());
        const auto bytes = Vst3PresetFile::fileFor (presets[i], Vst3PresetFile::componentState (states[i], ownBypass));
        if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
            return juce::Result::fail ("cannot write " + file.getFullPathName());
    }
    return juce::Result::ok();
}

juce::Result writeLv2Bundle (const juce::File& bundle, const std::vector<Preset>& presets, const std::vector<juce::MemoryBlock>& states)
{
    Lv2PresetBundle lv2 (JucePlugin_LV2URI);
    // Every preset is added before anything is written, so a name clash is found while the bundle
    // folder is still untouched.
    for (size_t i = 0; i < presets.size(); ++i)
        if (auto added = lv2.add (presets[i], states[i]); added.failed())
            return added;
    return lv2.writeTo (bundle);
}

int run (const Options& options)
{
    std::vector<Preset> presets;
    if (auto read = readPresets (options, presets); read.failed())
        return fail (read.getErrorMessage());

    // Names are printed before any state is made, so --names alone never creates a processor
    // instance.
    if (options.printNames)
        for (const auto& preset : presets)
            std::cout << preset.name << std::endl;
    if (options.lv2Bundle == juce::File() && options.vst3Folder == juce::File())
        return 0;

    // One state per preset, at the same index, made once and used by both writers; the first
    // preset whose state cannot be made ends the run.
    std::vector<juce::MemoryBlock> states (presets.size());
    for (size_t i = 0; i < presets.size(); ++i)
        if (auto made = PresetFullState::of (presets[i], states[i]); made.failed())
            return fail ("\"" + presets[i].name + "\": " + made.getErrorMessage());

    // The LV2 bundle comes first; a failure there stops the run before the VST3 folder is touched.
    if (options.lv2Bundle != juce::File())
    {
        if (auto written = writeLv2Bundle (options.lv2Bundle, presets, states); written.failed())
            return fail (written.getErrorMessage());
        // Progress goes to the error stream, so standard output holds only the names.
        std::cerr << "wrote " << presets.size() << " LV2 presets into " << options.lv2Bundle.getFullPathName() << std::endl;
    }
    if (options.vst3Folder != juce::File())
    {
        if (auto written = writeVst3Presets (options.vst3Folder, presets, states); written.failed())
            return fail (written.getErrorMessage());
        std::cerr << "wrote " << presets.size() << " VST3 presets into " << options.vst3Folder.getFullPathName() << std::endl;
    }
    return 0;
}
}

int main (int argc, char** argv)
{
    juce::StringArray arguments;
    // argv[0] is skipped; each argument is read as UTF-8.
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));
    const auto options = parse (arguments);
    if (! options.has_value())
    {
        std::cerr << usage;
        return 2;
    }

    // The instance that gives each preset its state sends change messages.
    juce::ScopedJuceInitialiser_GUI juce;
    return run (*options);
}
