#pragma once

#include "LibraryView.h"

#include <ostream>
#include <vector>

/** `tessivo-library check`: everything the plug-in would ignore or read differently from what its
    owner meant, each with the file it concerns and the reason. */
class LibraryChecker
{
public:
    struct Finding
    {
        juce::String path;
        juce::String reason;
        bool problem = true; // false: worth knowing, but the plug-in does what the files say
    };

    explicit LibraryChecker (const LibraryView& view);

    const std::vector<Finding>& getFindings() const noexcept { return findings; }
    int numProblems() const;

    /** Prints the findings and returns the exit code: 1 when there is a problem. */
    static int run (const juce::File& libraryFolder, std::ostream& out);

private:
    void checkSettingsTexts();
    void checkListedNames();
    void checkNumbers();
    void checkFolders();
    void checkUnlistedFolders();
    void checkSamples (const LibraryView::Entry& entry);
    void checkKeyCoverage (const LibraryView::Entry& entry);
    void report (const juce::File& file, const juce::String& reason, bool problem = true);
    void report (const juce::String& path, const juce::String& reason, bool problem = true);

    const LibraryView& view;
    std::vector<Finding> findings;
};
