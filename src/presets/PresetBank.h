#pragma once

#include "presets/Preset.h"

#include <juce_core/juce_core.h>

#include <vector>

/** Every preset a user can load: the factory bank compiled into the plug-in, then the user's own from
    disk, each group by category and name. The order is the one the previous and next arrows step
    through; favourites are kept per user beside the user's presets.

    Built and read on the message thread (or by a tool): scanning reads the user's folder. */
class PresetBank
{
public:
    struct Entry
    {
        Preset preset;
        bool factory = false;
        juce::File file; // user presets only

        /** What the favourites list names it by: "factory/<name>" or "user/<category>/<name>". */
        juce::String key() const;
    };

    /** The factory bank, parsed once from the binary. */
    static const std::vector<Preset>& factoryPresets();

    /** Reads the user's folder again (a file copied there by hand appears) and the favourites. */
    void rescan();

    const std::vector<Entry>& entries() const noexcept { return all; }
    /** What the last scan could not read, one line per file. */
    const juce::StringArray& problems() const noexcept { return scanProblems; }

    /** The entry with this name (factory first, then the user's), or -1. A user preset is also found
        by "<category>/<name>". */
    int indexOf (const juce::String& name) const;

    /** The entries whose name, category, author or note contains every word of the text (any case),
        optionally only favourites; indices into entries(). */
    std::vector<int> search (const juce::String& text, bool favouritesOnly = false) const;

    /** The entry after (or before, for a negative step) the given one, wrapping around; with no index
        (-1), the first (or the last). */
    int step (int index, int direction) const;

    bool isFavourite (int index) const;
    /** Marks or unmarks the entry and writes the favourites file. */
    juce::Result setFavourite (int index, bool favourite);

    /** The file that keeps the favourites, one key per line. */
    static juce::File favouritesFile();

private:
    std::vector<Entry> all;
    juce::StringArray favourites;
    juce::StringArray scanProblems;
};
