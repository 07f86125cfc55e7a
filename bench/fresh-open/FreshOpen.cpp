// tessivo-fresh-open: loads the plug-in and opens its window once in this new process, and prints how
// long each took in milliseconds ("load 12.3 open 45.6"): the load is the processor's construction, the
// open the editor's construction and its first full paint. Run by BM_EditorOpenFreshProcess, once per
// iteration, because whatever the framework sets up on first use (fonts, caches) is only paid once per process.
#include "PluginProcessor.h"

#include <iostream>

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;

    const auto start = juce::Time::getHighResolutionTicks();
    Tessivo_DorvexAudioProcessor processor;
    const auto loaded = juce::Time::getHighResolutionTicks();

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    juce::Image canvas (juce::SoftwareImageType().create (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true));
    {
        juce::Graphics g (canvas);
        editor->paintEntireComponent (g, true);
    }
    const auto opened = juce::Time::getHighResolutionTicks();

    auto ms = [] (juce::int64 from, juce::int64 to) { return juce::Time::highResolutionTicksToSeconds (to - from) * 1000.0; };
    std::cout << "load " << ms (start, loaded) << " open " << ms (loaded, opened) << std::endl;
    return canvas.getPixelAt (canvas.getWidth() / 2, canvas.getHeight() / 2).isTransparent() ? 1 : 0;
}
