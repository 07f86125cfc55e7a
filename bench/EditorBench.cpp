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
    juce::Image canvas (juce::SoftwareImageType().create (juce::Image::ARGB, (int) ((float) editor->getWidth() * scale),
                                                          (int) ((float) editor->getHeight() * scale), true));
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (canvas.getPixelAt (500, 300));
    }
    state.SetLabel (juce::String (scale * 100.0f, 0).toStdString() + " % scale");
}

/** The same at the window's own zoom (in percent): the canvas is drawn for the zoomed size. */
void BM_EditorFullRepaintZoomed (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Tessivo_DorvexAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> base (processor.createEditor());
    auto& editor = dynamic_cast<Tessivo_DorvexAudioProcessorEditor&> (*base);
    editor.setZoom ((int) state.range (0), false);
    juce::Image canvas (juce::SoftwareImageType().create (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true));
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (canvas.getPixelAt (500, 300));
    }
    state.SetLabel (std::to_string (state.range (0)) + " % zoom");
}

/** Opens the window and paints it once per iteration, as a host does when the user opens the plug-in;
    cold, with nothing in the image cache first. */
void openAndPaint (benchmark::State& state, bool cold)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Tessivo_DorvexAudioProcessor processor;
    juce::Image canvas;
    for (auto _ : state)
    {
        if (cold)
            juce::ImageCache::releaseUnusedImages();
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        if (canvas.isNull())
            canvas = juce::Image (juce::SoftwareImageType().create (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true));
        juce::Graphics g (canvas);
        editor->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (canvas.getPixelAt (500, 300));
    }
}

/** Opening the window with no picture in the image cache (it lets them go, the background drawn for its
    size among them, a few seconds after the last window closed). */
void BM_EditorOpenCold (benchmark::State& state) { openAndPaint (state, true); }

/** Opening it again just after the last window closed. */
void BM_EditorOpenWarm (benchmark::State& state) { openAndPaint (state, false); }

/** The same in a process of its own, started anew for each measurement (tessivo-fresh-open): besides
    the pictures, everything the framework sets up on first use (fonts above all) is paid here. */
void BM_EditorOpenFreshProcess (benchmark::State& state)
{
    for (auto _ : state)
    {
        juce::ChildProcess child;
        if (! child.start (TESSIVO_FRESH_OPEN, juce::ChildProcess::wantStdOut))
        {
            state.SkipWithError ("cannot start " TESSIVO_FRESH_OPEN);
            return;
        }
        const auto words = juce::StringArray::fromTokens (child.readAllProcessOutput(), false);
        const int open = words.indexOf ("open");
        if (child.getExitCode() != 0 || open < 0)
        {
            state.SkipWithError ("the fresh process failed to open and paint the window");
            return;
        }
        state.SetIterationTime (words[open + 1].getDoubleValue() / 1000.0);
    }
}

/** Paints one child of the editor on its own, as the host does when only that child changed. */
void paintChild (benchmark::State& state, juce::Component& child)
{
    juce::Image canvas (juce::SoftwareImageType().create (juce::Image::ARGB, child.getWidth(), child.getHeight(), true));
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        child.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (canvas.getPixelAt (child.getWidth() / 2, child.getHeight() / 2));
    }
}

void setParameter (Tessivo_DorvexAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** One full repaint of the EQ curve editor: the curve redesigned and evaluated, handles and control row. */
void BM_EQBoxRepaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Tessivo_DorvexAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    setParameter (processor, "Band 2 Gain2", 6.0f);
    setParameter (processor, "Band 4 Mode2", 6.0f);
    std::unique_ptr<juce::AudioProcessorEditor> base (processor.createEditor());
    auto& editor = dynamic_cast<Tessivo_DorvexAudioProcessorEditor&> (*base);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    paintChild (state, *editor.findChildWithID ("eq")->findChildWithID ("eq-box"));
}

/** One full repaint of the distortion window with 1, 2 or 3 bands (fold curves in the last band). */
void BM_DistortionWindowRepaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Tessivo_DorvexAudioProcessor processor;
    setParameter (processor, "Bands", (float) state.range (0));
    setParameter (processor, "Mode Band 3", 4.0f);
    setParameter (processor, "Multiplier3", 80.0f);
    std::unique_ptr<juce::AudioProcessorEditor> base (processor.createEditor());
    auto& editor = dynamic_cast<Tessivo_DorvexAudioProcessorEditor&> (*base);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    paintChild (state, *editor.findChildWithID ("distortion"));
    state.SetLabel (std::to_string (state.range (0)) + " bands");
}
} // namespace

BENCHMARK (BM_EQBoxRepaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DistortionWindowRepaint)->DenseRange (1, 3)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EditorOpenCold)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorOpenWarm)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorOpenFreshProcess)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorFullRepaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorFullRepaintZoomed)->Arg (100)->Arg (150)->Arg (200)->Unit (benchmark::kMillisecond);
