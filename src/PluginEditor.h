#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class Tessivo_DorvexAudioProcessor;

/** The plug-in window: a fixed 1015 x 591 pixel editor. */
class Tessivo_DorvexAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int windowWidth = 1015;
    static constexpr int windowHeight = 591;

    explicit Tessivo_DorvexAudioProcessorEditor (Tessivo_DorvexAudioProcessor&);
    ~Tessivo_DorvexAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    Tessivo_DorvexAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessivo_DorvexAudioProcessorEditor)
};
