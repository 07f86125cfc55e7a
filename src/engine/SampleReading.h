#pragma once

#include "engine/ReadStop.h"
#include "engine/SampleSound.h"
#include "engine/WaveformOverview.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

/** Reads sample files into sounds, touching no sampler: any thread but audio may read, with no lock
    held, while another load installs or a drive takes its time. What it builds belongs to the caller
    until a sampler installs it.

    A read asks its ReadStop between files and between chunks of a file; a stopped read hands back
    nothing worth installing (Result::stopped). */
class SampleReading
{
public:
    /** Every sound keeps at most this much of its file. */
    static constexpr double maxSampleSeconds = 12.0;

    /** The waveform view's width in pixels: the overview's buckets lie on the grid the view draws. */
    static constexpr int waveformColumns = 313;

    /** The root of a sample played over the whole keyboard is its "Sample Note" offset plus this. */
    static constexpr int customRootOffset = 48;

    struct Result
    {
        juce::ReferenceCountedArray<SampleSound> sounds;
        std::shared_ptr<const WaveformOverview> waveform; // none when no file could be read
        juce::String problem;                             // what could not be found or read; empty when all was
        juce::Array<juce::File> files;                    // the files of a folder read, in reading order
        bool stopped = false;                             // the read was stopped: nothing here is complete
    };

    /** Every file of an instrument folder, one sound per file placed by its name (SampleKeyRange); the
        last readable file gives the waveform. */
    static Result readFolder (juce::AudioFormatManager& formats, const juce::File& folder, const ReadStop& stop = {});

    /** Chooses the "Sample Note" offset of a custom sound once its audio is read, from the reader
        (its metadata) and the sound; none keeps the offset asked for. It runs on the reading thread. */
    using RootPicker = std::function<std::optional<int> (const juce::AudioFormatReader&, const SampleSound&)>;

    /** One sound over the whole keyboard from any reader (none: no sound, `problem` says why), root
        note sampleNote + customRootOffset, or the picker's offset + customRootOffset. */
    static Result readCustom (std::unique_ptr<juce::AudioFormatReader> reader, int sampleNote, const juce::String& problem,
                              const ReadStop& stop = {}, const RootPicker& pickRoot = {});

    /** A reader for a sample file, or nullptr when the file is missing, unreadable or claims what no
        real audio has. */
    static std::unique_ptr<juce::AudioFormatReader> createReader (juce::AudioFormatManager& formats, const juce::File& file);

private:
    /** One file of a folder: its reader (none when it could not be opened) and the sound once read. */
    struct Zone
    {
        juce::File file;
        std::unique_ptr<juce::AudioFormatReader> reader;
        SampleSound::Ptr sound;
        bool stopped = false; // the read stopped before this file was opened
    };

    /** Opens and reads every zone, two at a time. */
    static void readZones (juce::AudioFormatManager& formats, std::vector<Zone>& zones, const ReadStop& stop);

    static SampleSound::Ptr readSound (juce::AudioFormatReader& reader, const juce::BigInteger& notes, int rootNote, const ReadStop& stop);

    /** The overview of a file: from the sound read from it when that holds the whole file (nullptr:
        none), else read from the file. */
    static std::shared_ptr<const WaveformOverview> waveformOf (juce::AudioFormatReader& reader, const SampleSound* sound, const ReadStop& stop);
    static juce::int64 waveformLength (const juce::AudioFormatReader& reader);
};
