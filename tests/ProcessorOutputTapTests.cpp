// The processor's copy of its output for the window's spectrum: the mono mean of every block it
// returns while the tap is on, and nothing at all while it is off (no window, or the spectrum hidden).
#include "support/TestAudio.h"

#include <gtest/gtest.h>

namespace
{
struct OutputTapOfTheProcessor : ::testing::Test
{
    OutputTapOfTheProcessor()
    {
        test_support::writeSineWav (sample, 55.0, 0.5f, 2.0);
        rig.processor.skipSilentBlocks = false;
        rig.processor.sampler.loadCustomInst (sample, 0);
    }

    ~OutputTapOfTheProcessor() override { temp.deleteRecursively(); }

    OutputTap& tap() { return rig.processor.outputTap(); }

    juce::File temp{test_support::uniqueTempFile ("tessivo-tap")};
    juce::File sample{temp.getChildFile ("tone.wav")};
    test_support::PreparedProcessor rig{48000.0, 512};
};
} // namespace

TEST_F (OutputTapOfTheProcessor, CopiesTheMonoMeanOfEachReturnedBlockOnlyWhileOn)
{
    EXPECT_FALSE (tap().isActive()); // no window has asked for it
    rig.renderBlock ({juce::MidiMessage::noteOn (1, 48, 1.0f)});
    rig.renderBlock();
    EXPECT_EQ (tap().getNumReady(), 0);

    tap().setActive (true);
    std::vector<float> expected;
    for (int block = 0; block < 4; ++block)
    {
        const auto& out = rig.renderBlock();
        for (int i = 0; i < out.getNumSamples(); ++i)
            expected.push_back (0.5f * (out.getSample (0, i) + out.getSample (1, i)));
    }
    std::vector<float> copied (expected.size() + 10);
    ASSERT_EQ (tap().pull (copied.data(), (int) copied.size()), (int) expected.size());
    copied.resize (expected.size());
    EXPECT_EQ (copied, expected);
    EXPECT_GT (*std::max_element (expected.begin(), expected.end()), 0.1f); // the note sounds

    tap().setActive (false);
    rig.renderBlock();
    EXPECT_EQ (tap().getNumReady(), 0);
}

TEST_F (OutputTapOfTheProcessor, ASkippedSilentBlockIsCopiedAsSilenceSoTheSpectrumFalls)
{
    rig.processor.skipSilentBlocks = true;
    rig.renderBlocks (20); // nothing plays: the blocks are skipped once the output has decayed
    tap().setActive (true);
    rig.renderBlock();
    rig.renderBlock();
    std::vector<float> copied (2048, 1.0f);
    ASSERT_EQ (tap().pull (copied.data(), (int) copied.size()), 1024);
    EXPECT_TRUE (std::all_of (copied.begin(), copied.begin() + 1024, [] (float s) { return s == 0.0f; }));
}
