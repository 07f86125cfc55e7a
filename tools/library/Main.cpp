// tessivo-library: makes library instruments from audio files, lists the library as the plug-in reads
// it, and checks it for everything the plug-in would ignore or misread.
#include "AddCommand.h"
#include "LibraryChecker.h"
#include "ListCommand.h"
#include "PresetsCommand.h"

#include "library/InstrumentLibrary.h"
#include "library/LibraryLocation.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace
{
// An empty --library falls back to the folder LibraryLocation picks. Any other path is taken
// relative to the working directory.
juce::File resolve (const std::string& path)
{
    if (path.empty())
        return LibraryLocation::current(); // the folder the plug-in reads
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

void addLibraryOption (CLI::App& command, std::string& library)
{
    // The help text spells out the lookup order and includes the system library's actual path,
    // which is computed when the option is added.
    command.add_option ("--library", library,
                        std::string ("the library folder (default: the folder in $") + LibraryLocation::environmentVariable +
                            ", else the one chosen in the plug-in window, else the system library, " +
                            InstrumentLibrary::systemLibraryFolder().getFullPathName().toStdString() + ")");
}
} // namespace

int main (int argc, char* argv[])
{
    CLI::App app{"Makes, lists and checks the instruments of the Tessivo Dorvex sample library.", "tessivo-library"};
    // Exactly one subcommand must be given, and CLI11 rejects none or several.
    app.require_subcommand (1);

    // Every subcommand's options write into these shared variables, and only the values of the
    // subcommand that was parsed are read below.
    std::string library, name;
    std::vector<std::string> files, roots;
    // -1 and 0 lie outside the ranges the checks allow, so they can only mean the option was not
    // given, and AddCommand's own defaults are kept (see the tests further down).
    int group = -1, number = 0;
    bool replace = false;

    auto* add = app.add_subcommand ("add", "make the instrument NAME from audio files (WAV, AIFF, FLAC, Ogg)");
    add->add_option ("NAME", name, "the instrument's name, also its folder name")->required();
    add->add_option ("FILE", files, "the samples, one per root note")->required();
    add->add_option ("--group", group, "the browser group (default 0)")->check (CLI::Range (0, 2));
    add->add_option ("--number", number, "the instrument number (default: the next free one)")
        ->check (CLI::Range (1, AddCommand::highestNumber));
    add->add_option ("--root", roots, "the root of a file whose pitch is not found: FILE=NOTE, or NOTE with one file (36, C2, F#1)");
    add->add_flag ("--replace", replace, "replace the samples of an instrument that exists");
    addLibraryOption (*add, library);

    auto* list = app.add_subcommand ("list", "print the library as the plug-in reads it");
    addLibraryOption (*list, library);

    auto* check = app.add_subcommand ("check", "report everything the plug-in would ignore or misread");
    addLibraryOption (*check, library);

    auto* presets = app.add_subcommand ("presets", "list the factory presets and your own (from $XDG_DATA_HOME/Tessivo/Dorvex/Presets, "
                                                   "by default ~/.local/share/Tessivo/Dorvex/Presets) with the instrument each plays");
    addLibraryOption (*presets, library);

    // On a parse error or --help, the macro returns from main with CLI11's exit code.
    CLI11_PARSE (app, argc, argv);

    if (add->parsed())
    {
        AddCommand::Options options;
        options.name = juce::String::fromUTF8 (name.c_str());
        for (const auto& file : files)
            options.files.add (juce::String::fromUTF8 (file.c_str()));
        for (const auto& root : roots)
            options.roots.add (juce::String::fromUTF8 (root.c_str()));
        if (group >= 0)
            options.group = group;
        if (number > 0)
            options.number = number;
        options.replace = replace;
        options.library = resolve (library);
        return AddCommand (options, std::cout, std::cerr).run();
    }
    if (list->parsed())
        return ListCommand::run (resolve (library), std::cout);
    if (presets->parsed())
        return PresetsCommand::run (resolve (library), std::cout);
    // One subcommand is required and add, list and presets are handled above, so only check
    // reaches here.
    return LibraryChecker::run (resolve (library), std::cout);
}
