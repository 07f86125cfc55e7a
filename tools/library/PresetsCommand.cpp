/*
 * Lists every preset the PresetBank finds, the factory ones and the user's, each with what it
 * plays. It counts as problems the presets whose instrument the library lacks and the user files
 * that did not read. The library is read through LibraryView so its names are the ones the plug-in
 * sees. The exit code is 1 when any problem was found.
 */
#include "PresetsCommand.h"

#include "LibraryView.h"
#include "presets/PresetBank.h"
#include "presets/UserPresets.h"

namespace
{
/** What a preset plays, and whether the library has it (by folder name, as a load finds it). */
juce::String describeSource (const Preset::Source& source, const LibraryView& view, bool& missing)
{
    if (source.kind == Preset::Source::Kind::sample)
    {
        // A sample preset never counts as missing, even when its file is gone.
        missing = false;
        // Only an absolute path to an existing file counts as present, so a relative path is
        // reported as gone.
        const bool fileThere = juce::File::isAbsolutePath (source.samplePath) && juce::File (source.samplePath).existsAsFile();
        return "sample " + source.samplePath.quoted() +
               (fileThere ? juce::String() : source.audio.isEmpty() ? juce::String (" (gone)") : juce::String (" (gone; its audio is kept)"));
    }
    // The match is on the exact record name against folderName, and the preset's idNumber plays no
    // part in it.
    missing = std::none_of (view.entries.begin(), view.entries.end(),
                            [&] (const auto& entry) { return entry.record.name == source.folderName; });
    return "instrument " + source.folderName.quoted() + " (number " + juce::String (source.idNumber) + ")" +
           (missing ? " not in the library" : "");
}
} // namespace

namespace PresetsCommand
{
int run (const juce::File& libraryFolder, std::ostream& out)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto view = LibraryView::read (libraryFolder, formats);
    PresetBank bank;
    bank.rescan();

    // The user count is whatever the bank holds beyond the factory list.
    out << "Presets: " << PresetBank::factoryPresets().size() << " factory, " << (bank.entries().size() - PresetBank::factoryPresets().size())
        << " of the user's in " << UserPresets::folder().getFullPathName() << "\n";
    int problems = 0;
    for (const auto& entry : bank.entries())
    {
        bool missing = false;
        const auto source = describeSource (entry.preset.source, view, missing);
        out << "  " << (entry.factory ? "factory" : "user   ") << "  " << entry.preset.category.paddedRight (' ', 12) << "  "
            << entry.preset.name.quoted().paddedRight (' ', 22) << "  " << source << "\n";
        problems += missing ? 1 : 0;
    }
    for (const auto& problem : bank.problems())
    {
        out << "  not read: " << problem << "\n";
        ++problems;
    }
    return problems > 0 ? 1 : 0;
}
}
