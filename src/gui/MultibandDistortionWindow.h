#pragma once

#include "looks/BandsLookAndFeel.h"
#include "looks/TessivoLookAndFeel.h"
#include "looks/WaveLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The multiband distortion panel: one column per active band (drive and mix knobs, four style buttons
    and a square showing the band's transfer curve under its slope knob), crossover boxes between the
    columns and three band-count buttons.

    It owns no parameter state: the main editor attaches its fifteen sliders (in member order) to the
    distortion's parameters. Every paint brings the layout, visibility and lit buttons in line with the
    slider values, so a change from anywhere shows completely at the next paint.

    Threads: message thread only; it reads slider values, never engine state. */
class MultibandDistortionWindow : public juce::Component
{
public:
    static constexpr int numAttachedSliders = 15;
    static constexpr int maximumBands = 3;
    static constexpr int stylesPerBand = 4;

    MultibandDistortionWindow();
    ~MultibandDistortionWindow() override;

    /** The parameter of each attached slider, in the order the editor attaches them. */
    static const char* parameterId (int sliderIndex);

    /** The attached sliders in member order. */
    std::array<juce::Slider*, numAttachedSliders> attachedSliders();

    /** Lights the style and band-count buttons of the slider values and writes the crossover texts. */
    void start();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** "Bands" as a whole number from 1 to 3 (an unattached slider counts as one band). */
    int bandCount() const;

    // Band b is 1-3; style j is 1 "tube", 2 "retro", 3 "hard", 4 "yuck".
    juce::Slider& driveKnob (int band);
    juce::Slider& slopeKnob (int band);
    juce::Slider& mixKnob (int band);
    juce::Slider& modeSlider (int band);
    juce::TextButton& styleButton (int band, int style);
    juce::Label& driveLabel (int band) { return driveLabels[(size_t) band - 1]; }
    juce::Label& mixLabel (int band) { return mixLabels[(size_t) band - 1]; }
    juce::Label& styleLabel (int band) { return styleLabels[(size_t) band - 1]; }
    bool isBandShown (int band) const { return bandShown[(size_t) band - 1]; }

    /** Where one band's controls sit at a band count (defined with the layout rules). */
    struct Column;

    /** Grid divisions of the display squares: finer in the one large square. */
    static int gridDivisions (int bands) { return bands == 1 ? 22 : 16; }

    juce::Slider driveKnob1, slopeKnob1, mixKnob1;
    juce::Slider driveKnob2, slopeKnob2, mixKnob2;
    juce::Slider driveKnob3, slopeKnob3, mixKnob3;
    juce::Slider modeSlider1, modeSlider2, modeSlider3;
    juce::Slider bandsSlider;
    juce::Slider lowCrossover, highCrossover;

private:
    TessivoLookAndFeel tessivoLook;
    WaveLookAndFeel waveLook;
    BandsLookAndFeel bandsLook;

public:
    std::array<juce::TextButton, maximumBands * stylesPerBand> styleButtons; // band 1's four, then band 2's and band 3's
    std::array<juce::TextButton, maximumBands> bandCountButtons;
    std::array<juce::Label, maximumBands> styleLabels, driveLabels, mixLabels;
    juce::Label lowsLabel, midsLabel, highsLabel, distortionLabel;
    juce::Label lowCrossoverLabel, highCrossoverLabel;

private:
    void setUpKnobs();
    void setUpButtons();
    void setUpLabels();
    void installKnobCaptionCallbacks (juce::Slider& knob, juce::Label& label, const juce::String& caption);
    void placeColumn (int band, const Column& column);
    void placeCrossovers (int bands);
    void showBands (int bands);
    void drawDisplay (juce::Graphics&, int band, int divisions);

    juce::Font captionFont;
    std::array<bool, maximumBands> bandShown{true, true, true};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandDistortionWindow)
};
