#pragma once

#include "analysis/OutputTap.h"
#include "analysis/SpectrumAnalyser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** The output's spectrum in the EQ graph, behind the curve, on the graph's log-frequency axis. While
    it is on and the graph is on screen, it keeps the processor's output tap on, takes what the audio
    thread copied about thirty times a second, analyses it and repaints the graph when the picture moved.
    Off, hidden, minimised or gone, the tap is off: the audio thread copies nothing and nothing is
    analysed. When the output stops coming (the host stopped processing) the spectrum falls away.

    Threads: message thread; the audio thread only fills the tap. */
class SpectrumView : private juce::Timer
{
public:
    static constexpr int refreshHz = 30;
    static constexpr float topDb = 0.0f;      // a full-scale sine reaches the graph's top
    static constexpr float bottomDb = -90.0f; // and this level its bottom

    /** graph: the component it draws into and repaints; sampleRate: the rate of the tapped output. */
    SpectrumView (juce::Component& graph, OutputTap&, std::function<double()> sampleRate);
    ~SpectrumView() override;

    /** The part of the graph component it covers; the spectrum is laid out on its width. */
    void setArea (juce::Rectangle<int>);

    void setOn (bool shouldShow);
    bool isOn() const noexcept { return on; }

    /** One step of the timer: keeps the tap on only while on and onScreen, then takes in the new samples. */
    void refresh (bool onScreen);

    void draw (juce::Graphics&) const;

    /** The spectrum's top edge, one point per pixel column, in graph pixels (empty when nothing is shown). */
    const juce::Path& getEdge() const noexcept { return edge; }

private:
    void timerCallback() override;
    void forget();
    bool takeSamples();
    bool rebuildEdge();
    float columnY (int column, double sampleRate) const;

    juce::Component& graph;
    OutputTap& tap;
    std::function<double()> sampleRate;
    SpectrumAnalyser analyser;
    std::vector<float> incoming;
    std::vector<float> columnTops;
    juce::Rectangle<int> area;
    juce::Path edge, fill;
    bool on = false;
    bool holding = false; // it took samples since it last forgot them
    int quietTicks = 0;   // ticks since samples last came
    bool fallen = false;  // no samples come and the levels rest at the floor
};
