#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What the command line asked the render tool to do. */
struct RenderOptions
{
    juce::File midiFile;  // none: the built-in demo phrase
    juce::File stateFile; // none: a fresh instance
    juce::File outputFile{juce::File::getCurrentWorkingDirectory().getChildFile ("tessivo-render.wav")};
    juce::File pictureFile;         // none: no picture
    juce::File libraryFolder;       // none: the library LibraryLocation names
    juce::File saveStateFile;       // none: the state is not saved
    juce::File snapshotFile;        // none: render audio; else write the editor's picture instead
    juce::StringArray droppedFiles; // the dropped sample (the last one stays); on the editor for a snapshot
    juce::StringArray clicks;       // buttons (by component ID) the snapshot clicks first
    float snapshotScale = 1.0f;
    int snapshotZoom = 100;
    double sampleRate = 48000.0;
    int blockSize = 512;
    double tailSeconds = 2.0;
    int instrumentNumber = -1; // -1: keep the instance's "ID Num"
    juce::String preset;       // a preset's name (factory or the user's) or file; empty: none
    bool listPresets = false;
    bool measureLoudness = false;
    juce::File savePresetFile; // none: no preset is written
    juce::String presetCategory, presetNote;
    juce::StringPairArray parameterValues; // --set ID=VALUE, applied in the order given
    juce::StringArray parameterOrder;
    bool bench = false;
    int benchRuns = 5;
};

/** Parses the arguments (without the program name). On failure returns nothing and sets `error`. */
std::optional<RenderOptions> parseRenderOptions (const juce::StringArray& args, juce::String& error);

juce::String renderUsage();
