/*
 * Keeps the user's presets as files, one folder per category, under the per-user data folder or
 * under a folder set for tests. Each file name comes from safeFileName, and every write goes
 * through writeAtomically. scan reads every preset file below the folder, however deep, and sorts
 * by the category and name read from each file rather than by its path. rename and remove work on
 * files that scan returned.
 */
#include "presets/UserPresets.h"

#include <algorithm>

namespace
{
juce::File& folderForTests()
{
    // Empty until useFolder sets it. An empty File means the user's real folder is used.
    static juce::File folder;
    return folder;
}

juce::File userDataHome()
{
    // The XDG base directory rule: an absolute $XDG_DATA_HOME, else ~/.local/share.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // A relative or unset value is ignored.
    if (juce::File::isAbsolutePath (fromEnvironment))
        return juce::File (fromEnvironment);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
}

juce::String safeFileName (const juce::String& text)
{
    // Path separators and leading dots would let a name point elsewhere than its category folder.
    auto name = juce::File::createLegalFileName (text.trim()).replaceCharacters ("/\\", "__").trimCharactersAtStart (".").trim();
    // For example, ".hidden" becomes "hidden", and a name that comes out empty becomes "Untitled".
    // The result is cut to 120 characters.
    return name.isEmpty() ? juce::String ("Untitled") : name.substring (0, 120);
}

juce::Result writeAtomically (const Preset& preset, const juce::File& target)
{
    if (! target.getParentDirectory().createDirectory())
        return juce::Result::fail ("Cannot make the folder " + target.getParentDirectory().getFullPathName());
    // The temporary file sits beside the target, and overwriteTargetFileWithTemporary replaces the
    // target only after the text is fully written.
    juce::TemporaryFile temporary (target);
    if (! temporary.getFile().replaceWithText (preset.toXmlText(), false, false, "\n"))
        return juce::Result::fail ("Cannot write " + temporary.getFile().getFullPathName());
    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Cannot replace " + target.getFullPathName());
    return juce::Result::ok();
}
}

namespace UserPresets
{
juce::File dataFolder()
{
    if (folderForTests() != juce::File())
        return folderForTests().getParentDirectory();
    return userDataHome().getChildFile ("Tessivo/Dorvex");
}

juce::File folder()
{
    if (folderForTests() != juce::File())
        return folderForTests();
    return dataFolder().getChildFile ("Presets");
}

void useFolder (const juce::File& newFolder) { folderForTests() = newFolder; }

std::vector<Entry> scan (juce::StringArray* problems)
{
    std::vector<Entry> entries;
    const auto root = folder();
    // The search is recursive, so files in nested folders are found too.
    for (const auto& file : root.findChildFiles (juce::File::findFiles, true, juce::String ("*") + Preset::fileExtension))
    {
        auto read = Preset::readFile (file);
        if (read.preset.has_value())
            entries.push_back ({file, std::move (*read.preset)});
        else if (problems != nullptr)
            problems->add (file.getRelativePathFrom (root) + ": " + read.problem);
    }
    // std::sort is not stable: two files with the same category and name come back in no set
    // order.
    std::sort (entries.begin(), entries.end(),
               [] (const Entry& a, const Entry& b)
               {
                   const int byCategory = a.preset.category.compareNatural (b.preset.category);
                   return byCategory != 0 ? byCategory < 0 : a.preset.name.compareNatural (b.preset.name) < 0;
               });
    return entries;
}

juce::File fileFor (const juce::String& name, const juce::String& category)
{
    // Only this emptiness test trims the category; safeFileName trims it itself.
    const auto categoryName = category.trim().isEmpty() ? juce::String ("User") : category;
    return folder().getChildFile (safeFileName (categoryName)).getChildFile (safeFileName (name) + Preset::fileExtension);
}

juce::Result save (const Preset& preset)
{
    if (preset.name.trim().isEmpty())
        return juce::Result::fail ("A preset needs a name");
    return writeAtomically (preset, fileFor (preset.name, preset.category));
}

juce::Result rename (const juce::File& file, const juce::String& newName)
{
    auto read = Preset::readFile (file);
    if (! read.preset.has_value())
        return juce::Result::fail ("Cannot rename " + file.getFileName() + ": " + read.problem);
    if (newName.trim().isEmpty())
        return juce::Result::fail ("A preset needs a name");

    auto preset = std::move (*read.preset);
    preset.name = newName.trim();
    const auto target = fileFor (preset.name, preset.category);
    // Renaming to the current name gives target == file, so the file is rewritten in place and not
    // deleted.
    if (target.existsAsFile() && target != file)
        return juce::Result::fail ("A preset called \"" + preset.name + "\" is already in " + preset.category);
    // The new file is written before the old one is deleted, so a failure between the two leaves
    // both files, never neither.
    if (auto written = writeAtomically (preset, target); written.failed())
        return written;
    if (target != file && ! file.deleteFile())
        return juce::Result::fail ("Cannot remove the old file " + file.getFullPathName());
    return juce::Result::ok();
}

juce::Result remove (const juce::File& file)
{
    // isAChildOf accepts files at any depth below the folder.
    if (! file.isAChildOf (folder()))
        return juce::Result::fail ("Only the user's own presets can be deleted");
    if (! file.deleteFile())
        return juce::Result::fail ("Cannot delete " + file.getFullPathName());
    return juce::Result::ok();
}
}
