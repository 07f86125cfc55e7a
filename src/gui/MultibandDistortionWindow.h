#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/WithParameterMenu.h"
#include "gui/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

struct EditorLooks;

/** The multiband distortion panel: one column per active band (drive and mix knobs, four style buttons
    and a square showing the band's transfer curve under its slope knob), crossover boxes between the
    columns and three band-count buttons.

    Each control is bound to its parameter and shares the window's gestures (ParameterSlider); while a
    slope knob is dragged or the mouse is over it, the corner of its square shows the slope. A change of "Bands" lays the columns out again, a change of
    any band value redraws the squares; paint only draws.

    Threads: message thread only; it reads parameters, never engine state. */
class MultibandDistortionWindow : public juce::Component
{
public:
    static constexpr int maximumBands = 3;
    static constexpr int stylesPerBand = 4;

    MultibandDistortionWindow (const DistortionParameters&, EditorLooks&);
    ~MultibandDistortionWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** "Bands" as a whole number from 1 to 3. */
    int bandCount() const;

    /** Where one band's controls sit at a band count (defined with the layout rules). */
    struct Column;

    /** Grid divisions of the display squares: finer in the one large square. */
    static int gridDivisions (int bands) { return bands == 1 ? 22 : 16; }

private:
    /** The controls of one band (1-3). */
    struct Band
    {
        juce::Label driveLabel, mixLabel, styleLabel;
        juce::Label slopeLabel; // the slope's read-out in the square's corner, empty unless shown
        ParameterSlider drive, slope, mix;
        std::array<ParameterButton, stylesPerBand> styles; // 1 "tube", 2 "retro", 3 "hard", 4 "yuck"
        std::unique_ptr<juce::ParameterAttachment> mode;
    };

    void setUpLabels (juce::Font captionFont);
    void setUpKnobs (EditorLooks&);
    void setUpButtons (EditorLooks&);
    void bindParameters();
    void placeColumn (Band&, const Column& column);
    void placeCrossovers (int bands);
    void showBands (int bands);
    void showStyle (int band, int style);
    void drawDisplay (juce::Graphics&, int band, int divisions);

    const DistortionParameters& parameters;
    std::array<Band, maximumBands> bands;
    std::array<ParameterButton, maximumBands> bandCountButtons;
    juce::Label lowsLabel, midsLabel, highsLabel, distortionLabel;
    juce::Label lowCrossoverLabel, highCrossoverLabel;
    ParameterSlider lowCrossover, highCrossover;
    std::unique_ptr<juce::ParameterAttachment> bandCountBinding;
    std::vector<std::unique_ptr<juce::ParameterAttachment>> displayWatches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandDistortionWindow)
};
