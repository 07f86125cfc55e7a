#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Tessivo_DorvexAudioProcessor;

/** The EQ curve editor of the main window. It keeps no parameter state of its own: the main editor
    attaches its hidden value sliders to the 32 band parameters and "EQ View", and the box reads and
    writes the viewed EQ's bands through them. The graph and the band controls are drawn by the
    curve editor proper; this holds the value sliders and which set is viewed. */
class EQBox : public juce::Component
{
public:
    static constexpr int numBandSliders = 32;

    explicit EQBox (Tessivo_DorvexAudioProcessor&);

    /** The parameter of each hidden band slider, in member order: the sixteen pre EQ values
        ("Band 1 Freq" ... "Band 4 Mode"), then the same sixteen of the post EQ with the suffix "2". */
    static juce::String bandParameterId (int sliderIndex);

    /** Points the bound arrays at the pre sliders when "EQ View" is 1, at the post sliders otherwise. */
    void bindViewedSet();

    /** True when the bound arrays point at the pre EQ's sliders. */
    bool isViewingPre() const { return boundFreq[0] == &bandSliders[0]; }

    std::array<juce::Slider, numBandSliders> bandSliders;
    juce::Slider viewSlider;
    std::array<juce::Slider*, 4> boundFreq{}, boundGain{}, boundQ{}, boundMode{};

private:
    Tessivo_DorvexAudioProcessor& processor;
};
