#pragma once

#include "engine/WaveformOverview.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The loaded sample's first channel as a line over the background picture, drawn from the overview
    the sampler made of it when it loaded the file. The line is worked out when an overview arrives or
    the view changes size; paint only strokes it. A note along its bottom edge says where a dropped
    sample's root came from. A right-click offers to load a sample file. */
class Waveform : public juce::Component
{
public:
    Waveform();

    /** Shows this overview (none: nothing); the one already shown costs nothing. */
    void show (std::shared_ptr<const WaveformOverview>);
    const std::shared_ptr<const WaveformOverview>& getOverview() const { return overview; }

    /** Shows this line along the bottom edge (empty: none). */
    void showNote (const juce::String& text);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    /** The right-click menu: "load a sample...", which calls onLoadSample, then the window's own items. */
    juce::PopupMenu contextMenu();

    /** Asks for a sample file to load (the window hands it to the browser's file chooser). */
    std::function<void()> onLoadSample;

    /** The menu a right-click on the bare window shows (the zoom), offered here too; none: left out. */
    std::function<juce::PopupMenu()> windowMenu;

    /** Picks the drawn samples: one every max (1, length / width) samples, at least every sample. Each
        is the first sample of the overview's bucket that holds it: the very sample when the overview was
        made for this width (SamplerInstrument::waveformColumns). */
    static std::vector<float> pickPoints (const WaveformOverview*, int width);

private:
    void rebuildLine();

    std::shared_ptr<const WaveformOverview> overview;
    juce::Path line;
    juce::Label note;
};
