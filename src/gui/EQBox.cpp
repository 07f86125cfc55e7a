#include "EQBox.h"

#include "PluginProcessor.h"

namespace
{
constexpr int bandsPerSet = 4;
constexpr int slidersPerSet = 16;
const char* const valueKinds[] = {" Freq", " Gain", " Q", " Mode"};
} // namespace

EQBox::EQBox (Tessivo_DorvexAudioProcessor& p) : processor (p)
{
    juce::ignoreUnused (processor);
    // The hidden sliders are value holders only: the attachments and the engine read them, nobody sees them.
    setInterceptsMouseClicks (false, false);
    bindViewedSet();
}

juce::String EQBox::bandParameterId (int sliderIndex)
{
    const int set = sliderIndex / slidersPerSet;
    const int inSet = sliderIndex % slidersPerSet;
    return "Band " + juce::String (inSet % bandsPerSet + 1) + valueKinds[inSet / bandsPerSet] + (set == 0 ? "" : "2");
}

void EQBox::bindViewedSet()
{
    const int first = viewSlider.getValue() == 1.0 ? 0 : slidersPerSet;
    for (int band = 0; band < bandsPerSet; ++band)
    {
        boundFreq[(size_t) band] = &bandSliders[(size_t) (first + band)];
        boundGain[(size_t) band] = &bandSliders[(size_t) (first + bandsPerSet + band)];
        boundQ[(size_t) band] = &bandSliders[(size_t) (first + 2 * bandsPerSet + band)];
        boundMode[(size_t) band] = &bandSliders[(size_t) (first + 3 * bandsPerSet + band)];
    }
}
