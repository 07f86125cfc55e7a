#pragma once

#include "analysis/OutputTap.h"
#include "library/Instrument.h"
#include "library/InstrumentCode.h"
#include "engine/WaveformOverview.h"
#include "presets/Preset.h"
#include "state/EditHistory.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

/** What the window may ask of the plug-in instance beyond its parameters. The processor answers; the
    panels know nothing else of it, and it knows nothing of them.

    Threads: every call is made on the message thread. */
class EditorConnection
{
public:
    virtual ~EditorConnection() = default;

    /** "set to default": every sound-shaping parameter back to its default, with the distortion and the
        saturation left out of the audio while their settings are replaced. */
    virtual void resetToDefaults() = 0;

    /** Makes the file the dropped custom sample and loads it as the current sound. A file of a type the
        sampler does not read changes nothing but the load message, which says why; returns false then. */
    virtual bool loadDroppedSample (const juce::File&) = 0;

    /** Whether the sampler reads files of this type (by the extension, in any case). */
    virtual bool readsSampleFile (const juce::File&) const = 0;

    /** The wildcards of the file types the sampler reads, for a file chooser. */
    virtual juce::String sampleFilePatterns() const = 0;

    /** Loads the dropped sample again with another "Sample Note" (nothing when none was dropped). */
    virtual void retuneDroppedSample (int sampleNote) = 0;

    /** The full path of the last dropped sample that the state carries, or empty. */
    virtual juce::String droppedSamplePath() const = 0;

    /** The instruments listed on a library page (0-2), in the order of their codes. */
    virtual const std::vector<Instrument>& instrumentsOnPage (int page) const = 0;

    /** Chooses the library instrument with this code (see InstrumentCode): writes "Current Instrument" as
        one host gesture and "ID Num" with it; the instrument loads on its way to the audio thread. */
    virtual void chooseInstrument (int instrumentCode) = 0;

    /** The overview of the sound in place, published when the sound was installed. */
    virtual std::shared_ptr<const WaveformOverview> waveformOverview() const = 0;

    /** Sends a change message (on the message thread) whenever new sounds were put in place. */
    virtual juce::ChangeBroadcaster& soundChanges() = 0;

    /** Changes after every bulk change of the settings (state restore, defaults): the window reads all again. */
    virtual juce::Value& bulkChanges() = 0;

    /** The rate the curve editor designs its filters for. */
    virtual double curveSampleRate() const = 0;

    /** The copy of the output that the EQ graph's spectrum reads: the window turns it on only while it
        shows the spectrum, and the audio thread copies nothing while it is off. */
    virtual OutputTap& outputTap() = 0;

    /** The library folder the instrument lists come from. */
    virtual juce::File libraryFolder() const = 0;

    /** Makes this folder the user's library: the lists are read from it and the instrument reloaded. */
    virtual void chooseLibraryFolder (const juce::File&) = 0;

    /** What the last loads could not find, with the paths they looked for; empty when all was found. */
    virtual juce::String loadMessage() const = 0;

    /** Where the root of the sample just dropped came from, or that none was found; empty once another
        sound loaded. A note for the waveform, not a problem. */
    virtual juce::String rootMessage() const = 0;

    /** Sends a change message (on the message thread) whenever loadMessage() or rootMessage() changes. */
    virtual juce::ChangeBroadcaster& loadMessageChanges() = 0;

    /** The sound in place as a preset with this header (its parameters and its source). */
    virtual Preset captureSound (const juce::String& name, const juce::String& category, const juce::String& author,
                                 const juce::String& note) = 0;

    /** Makes the preset the sound in place: every parameter it stores as a host gesture (one it does not
        name goes to its default), and its source through the usual routes. Returns what could not be
        loaded (a missing instrument or sample: the sound in place stays), or empty. */
    virtual juce::String loadPreset (const Preset& preset) = 0;

    /** The sound in place was just saved as this preset: it is the preset in place, unmodified. */
    virtual void presetSaved (const juce::String& name) = 0;

    /** A preset file was renamed: the preset in place takes the new name if it had the old one. */
    virtual void presetRenamed (const juce::String& oldName, const juce::String& newName) = 0;

    /** The preset the sound came from (loaded, or named by the restored state), or empty. */
    virtual juce::String presetName() const = 0;

    /** Whether the sound differs from that preset, or was saved so. */
    virtual bool isPresetModified() const = 0;

    /** Sends a change message when another preset was loaded or a state restored. */
    virtual juce::ChangeBroadcaster& presetChanges() = 0;

    /** Why a library page (0-2) lists no instrument, in a few words (the library not read yet, missing,
        empty, listing nothing, or nothing in this group); empty when it lists some. */
    virtual juce::String emptyPageNote (int page) const = 0;
    /** The window's undo and redo: its gestures, instrument choices, dropped samples, preset loads. */
    virtual EditHistory& editHistory() = 0;
};
