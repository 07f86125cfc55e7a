/*
 * Collects every loadable preset: the factory bank, parsed once from resources compiled into the
 * binary, then the user's presets from UserPresets::scan, plus favourites read from a text file.
 * rescan fills the entries, the favourites and the scan problems. Every other method reads those
 * by index, so indices from search, indexOf or step hold only until the next rescan.
 */
#include "presets/PresetBank.h"

#include "presets/UserPresets.h"

#include <FactoryPresetData.h>

namespace
{
// In a release build a resource that does not read is skipped, so the bank can hold fewer presets
// than there are resources.
std::vector<Preset> readFactoryBank()
{
    std::vector<Preset> bank;
    for (int i = 0; i < FactoryPresetData::namedResourceListSize; ++i)
    {
        int size = 0;
        const char* data = FactoryPresetData::getNamedResource (FactoryPresetData::namedResourceList[i], size);
        auto read = Preset::read (juce::String::fromUTF8 (data, size));
        // The bank is ours and tested; a file that does not read is a build fault, never the user's.
        jassert (read.preset.has_value());
        if (read.preset.has_value())
            bank.push_back (std::move (*read.preset));
    }
    // "Init" leads, then by category and name.
    std::stable_sort (bank.begin(), bank.end(),
                      [] (const Preset& a, const Preset& b)
                      {
                          // When only one of the two is Init, it goes first. Presets equal in
                          // category and name keep their resource order under stable_sort.
                          if ((a.name == Preset::initName) != (b.name == Preset::initName))
                              return a.name == Preset::initName;
                          const int byCategory = a.category.compareNatural (b.category);
                          return byCategory != 0 ? byCategory < 0 : a.name.compareNatural (b.name) < 0;
                      });
    return bank;
}

bool matchesEveryWord (const Preset& preset, const juce::StringArray& words)
{
    // With no words the loop below never runs, so every preset matches an empty search.
    const auto haystack = preset.name + " " + preset.category + " " + preset.author + " " + preset.note;
    for (const auto& word : words)
        if (! haystack.containsIgnoreCase (word))
            return false;
    return true;
}
}

// A user key adds the category, so a factory preset and a user preset of the same name get
// different keys.
juce::String PresetBank::Entry::key() const { return factory ? "factory/" + preset.name : "user/" + preset.category + "/" + preset.name; }

const std::vector<Preset>& PresetBank::factoryPresets()
{
    static const std::vector<Preset> bank = readFactoryBank();
    return bank;
}

juce::File PresetBank::favouritesFile() { return UserPresets::dataFolder().getChildFile ("Favourites.txt"); }

void PresetBank::rescan()
{
    all.clear();
    scanProblems.clear();
    for (const auto& preset : factoryPresets())
        all.push_back ({preset, true, {}});
    for (auto& entry : UserPresets::scan (&scanProblems))
        all.push_back ({std::move (entry.preset), false, entry.file});

    favourites.clear();
    // A missing file, or one of 1 MiB or more, leaves the favourites empty.
    if (const auto file = favouritesFile(); file.existsAsFile() && file.getSize() < 1024 * 1024)
        favourites.addLines (file.loadFileAsString());
    // Drops the blank lines that a trailing newline or a hand-edited file leaves, so no key is
    // ever empty.
    favourites.removeEmptyStrings();
}

int PresetBank::indexOf (const juce::String& name) const
{
    // The first match wins, so a factory preset shadows a user preset of the same plain name. That
    // user preset is still found by category and name, such as "Pads/Warm".
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].preset.name == name || (! all[i].factory && all[i].preset.category + "/" + all[i].preset.name == name))
            return (int) i;
    return -1;
}

std::vector<int> PresetBank::search (const juce::String& text, bool favouritesOnly) const
{
    // Runs of spaces give empty tokens, which are dropped next: "warm  pad" becomes two words.
    auto words = juce::StringArray::fromTokens (text, " ", "");
    words.removeEmptyStrings();
    std::vector<int> found;
    for (size_t i = 0; i < all.size(); ++i)
        if (matchesEveryWord (all[i].preset, words) && (! favouritesOnly || isFavourite ((int) i)))
            found.push_back ((int) i);
    return found;
}

int PresetBank::step (int index, int direction) const
{
    const int count = (int) all.size();
    if (count == 0)
        return -1;
    if (index < 0 || index >= count)
        return direction >= 0 ? 0 : count - 1;
    // Adding count before the second modulo keeps a step back from 0 positive: with 5 entries,
    // index 0 and direction -1 give ((-1 % 5) + 5) % 5 = 4.
    return ((index + (direction >= 0 ? 1 : -1)) % count + count) % count;
}

bool PresetBank::isFavourite (int index) const
{
    return index >= 0 && index < (int) all.size() && favourites.contains (all[(size_t) index].key());
}

juce::Result PresetBank::setFavourite (int index, bool favourite)
{
    if (index < 0 || index >= (int) all.size())
        return juce::Result::fail ("No such preset");
    const auto key = all[(size_t) index].key();
    // The list in memory changes first and stays changed if the write below fails.
    if (favourite)
        favourites.addIfNotAlreadyThere (key);
    else
        favourites.removeString (key);

    const auto file = favouritesFile();
    if (! file.getParentDirectory().createDirectory())
        return juce::Result::fail ("Cannot make the folder " + file.getParentDirectory().getFullPathName());
    // The list is written to a temporary file beside the target, which replaces the target only
    // when the write is complete.
    juce::TemporaryFile temporary (file);
    if (! temporary.getFile().replaceWithText (favourites.joinIntoString ("\n") + "\n", false, false, "\n") ||
        ! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Cannot write " + file.getFullPathName());
    return juce::Result::ok();
}
