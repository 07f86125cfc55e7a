#pragma once

#include "LibraryView.h"
#include "SampleFile.h"
#include "engine/SampleKeyRange.h"
#include "tuning/RootChoice.h"

#include <ostream>
#include <vector>

/** `tessivo-library add`: makes a library instrument from audio files. */
class AddCommand
{
public:
    struct Options
    {
        juce::String name;
        juce::StringArray files;   // as given on the command line
        juce::StringArray roots;   // "FILE=NOTE", or "NOTE" alone when there is one file
        std::optional<int> group;  // none: 0, or the listed group when replacing
        std::optional<int> number; // none: the next free one
        bool replace = false;
        juce::File library;
        juce::File workingDirectory = juce::File::getCurrentWorkingDirectory();
    };

    static constexpr int highestNumber = 2000; // the top of "ID Num"

    AddCommand (Options options, std::ostream& out, std::ostream& err);

    /** Returns the exit code: 0 when the instrument was added, 1 when it was refused. */
    int run();

private:
    struct Source
    {
        juce::String argument;
        juce::File file;
        SampleFile sample;
        RootChoice root;
    };

    bool checkName();
    bool openFiles();
    bool parseGivenRoots (std::vector<std::optional<int>>& given);
    bool findRoots();
    bool checkDistinctRoots();
    bool chooseNumber (const LibraryView& view);
    bool composeSettings (const LibraryView& view);
    juce::Result writeSamples (const juce::File& folder);
    juce::Result writeSample (const Source& source, const SampleKeyRange& range, const juce::File& folder);
    int refuse (const juce::String& message);
    bool reject (const juce::String& message); // refuse, for the steps that answer whether to go on
    void printResult();

    Options options;
    std::ostream& out;
    std::ostream& err;
    juce::AudioFormatManager formats;
    std::vector<Source> sources;
    int number = 0;
    bool replacing = false;
    bool keepsListing = false; // --replace of an instrument a settings text already lists
    juce::String settingsText;
};
