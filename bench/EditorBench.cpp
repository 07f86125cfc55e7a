// The cost of a full repaint of the editor with the software renderer (what a host without GPU
// compositing pays when the whole window is invalidated, e.g. on opening or after a state restore).
#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_EditorFullRepaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Tessivo_DorvexAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    const float scale = (float) state.range (0);
    juce::Image canvas (juce::SoftwareImageType().create (juce::Image::ARGB, (int) (editor->getWidth() * scale),
                                                          (int) (editor->getHeight() * scale), true));
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (canvas.getPixelAt (500, 300));
    }
    state.SetLabel (juce::String (scale * 100.0f, 0).toStdString() + " % scale");
}

/** Opening the window with the pictures not yet decoded (the image cache lets them go a few seconds
    after the last window closed), as a host pays when the user opens the plug-in. */
void BM_EditorOpenCold (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Tessivo_DorvexAudioProcessor processor;
    for (auto _ : state)
    {
        juce::ImageCache::releaseUnusedImages();
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        benchmark::DoNotOptimize (editor.get());
    }
}
} // namespace

BENCHMARK (BM_EditorOpenCold)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorFullRepaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
