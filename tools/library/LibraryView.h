#pragma once

#include "library/Instrument.h"
#include "engine/SampleKeyRange.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>
#include <vector>

/** The library as a newly opened plug-in reads it, through the plug-in's own reading code: the settings
    texts, the instrument records, the three browser groups with their codes, and for each instrument the
    files of its folder with the keys each one answers. */
struct LibraryView
{
    struct Sample
    {
        juce::File file;
        SampleKeyRange range;
        bool loads = false;       // the plug-in finds a reader for it
        bool convertible = false; // no reader by its extension, but its content is audio
        double seconds = 0.0;
    };

    struct Entry
    {
        Instrument record;
        std::optional<int> code; // none when the browser cannot select it
        juce::File folder;       // invalid when the name could lead outside the library
        std::vector<Sample> samples;
    };

    static constexpr int numGroups = 3;
    static constexpr int codesPerGroup = 100;

    juce::File root;
    std::vector<juce::File> settingsFiles;
    std::vector<juce::String> settingsTexts;
    std::vector<Entry> entries;                         // sorted by name, as the plug-in keeps them
    std::vector<std::vector<size_t>> groups{numGroups}; // indices into entries, browser order

    /** Reads the settings texts and, with readSamples, opens every sample of every listed instrument. */
    static LibraryView read (const juce::File& libraryFolder, juce::AudioFormatManager& formats, bool readSamples = true);

    /** The instrument code the browser gives a group position, if one selects it: the plug-in looks a
        code up in group 2 from 200, group 1 from 100, so positions past 99 in groups 0 and 1 collide. */
    static std::optional<int> codeFor (int group, size_t position);

    /** True when some instrument already has this number. */
    bool numberIsTaken (int idNumber) const;
    /** The highest number in use, 0 when there is none. */
    int highestNumber() const;
    const Entry* find (const juce::String& name) const;
};
