// Replays the inputs kept from fuzzing: each once found a new path through the state restore, the
// settings-text reader or the sample loader, and each must still be handled without a crash or a broken invariant.
#include "FuzzTargets.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
juce::Array<juce::File> corpus (const char* kind)
{
    return juce::File (TESSIVO_FUZZ_CORPUS).getChildFile (kind).findChildFiles (juce::File::findFiles, false);
}

void replay (const char* kind, void (*target) (const uint8_t*, size_t))
{
    const auto files = corpus (kind);
    ASSERT_FALSE (files.isEmpty()) << "no kept inputs for " << kind;
    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        juce::MemoryBlock data;
        ASSERT_TRUE (file.loadFileAsData (data));
        target (static_cast<const uint8_t*> (data.getData()), data.getSize());
    }
}
}

TEST (FuzzCorpus, StateRestoreSurvivesEveryKeptInput)
{
    replay ("state", fuzz_targets::restoreState);
    fuzz_targets::releaseProcessor();
}
TEST (FuzzCorpus, SettingsTextReaderSurvivesEveryKeptInput) { replay ("settings", fuzz_targets::readSettingsText); }
TEST (FuzzCorpus, SampleLoaderSurvivesEveryKeptInput)
{
    replay ("sample", fuzz_targets::loadSample);
    fuzz_targets::releaseProcessor();
}
