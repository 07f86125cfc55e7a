#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>

/** A sound a producer can keep and recall: the sound-shaping parameters (the table's "stored in a
    preset" set), the sound source and a header.

    The source is a library instrument, named by its number and its folder name (the folder name wins
    when the number names another folder by then), or a dropped sample: its path and its audio (FLAC,
    as the saved state carries it), so that a preset plays where the file is gone.

    On disk a preset is one readable XML file under a versioned root; `read` refuses anything else. */
struct Preset
{
    struct Source
    {
        enum class Kind { instrument, sample };
        Kind kind = Kind::instrument;
        int idNumber = 0;        // instrument
        juce::String folderName; // instrument
        juce::String samplePath; // sample
        juce::MemoryBlock audio; // sample: FLAC, may be empty when the audio could not be kept

        /** The same sound source. An instrument whose folder name is not known on one side (the lists
            not read yet) is compared by its number. */
        bool operator== (const Source& other) const;
        bool operator!= (const Source& other) const { return ! (*this == other); }
    };

    juce::String name, category, author, note;
    juce::String pluginVersion;           // of the plug-in that wrote it
    std::map<juce::String, float> values; // parameter identifier -> value in the parameter's own units
    Source source;

    static constexpr int formatVersion = 1;
    /** The factory preset of every setting at its default: what a new instance is. */
    static constexpr const char* initName = "Init";
    static constexpr const char* fileExtension = ".xml";

    /** The largest file read: a stored sample's audio (DroppedSampleAudio::maximumBytes) in base64, with
        room for the rest. */
    static constexpr juce::int64 maximumFileBytes = 24 * 1024 * 1024;

    /** The XML text of the preset. */
    juce::String toXmlText() const;

    /** A preset read from its text, or why it is refused: damaged or not XML, a document type
        declaration (entities are never expanded), another root, a version this build does not know, a
        header without a name, a value that is not a finite number, a source that says nothing usable.
        Parameters the text does not name are left out of `values`; identifiers this build does not
        know are ignored. */
    struct ReadResult;
    static ReadResult read (const juce::String& text);

    /** Reads a file, refusing one larger than maximumFileBytes before reading it. */
    static ReadResult readFile (const juce::File& file);
};

struct Preset::ReadResult
{
    std::optional<Preset> preset;
    juce::String problem; // why it was refused
};
