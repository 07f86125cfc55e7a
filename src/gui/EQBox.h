#pragma once

#include "gui/EQResponse.h"
#include "looks/BellLook.h"
#include "looks/HpLook.h"
#include "looks/HsLook.h"
#include "looks/LpLook.h"
#include "looks/LsLook.h"
#include "looks/OffLook.h"
#include "looks/TessivoLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

class Tessivo_DorvexAudioProcessor;

/** The EQ curve editor: the viewed EQ's response over a logarithmic frequency axis with one draggable
    handle per band, and a control row of three knobs and six band-type buttons for the focused band.

    It keeps no parameter state of its own: the main editor attaches its hidden value sliders to the 32
    band parameters and "EQ View", and every edit goes into those sliders, so the host sees ordinary
    parameter changes. It never touches the processor's EQ units (the audio thread owns them): the curve
    comes from the box's own copy of the viewed EQ's filters, designed from the same parameter values.

    Threads: message thread only. */
class EQBox : public juce::Component
{
public:
    static constexpr int numBandSliders = 32;
    static constexpr int numBands = 4;
    static constexpr int graphHeight = 101; // the graph's rows; the control row lies below
    static constexpr int freqKnobSteps = 407;
    static constexpr double log10Of20 = 1.3010299956639813;
    static constexpr float dbRange = 18.0f; // -9 .. +9 dB over the graph's height

    explicit EQBox (Tessivo_DorvexAudioProcessor&);
    ~EQBox() override;

    /** The parameter of each hidden band slider, in member order: the sixteen pre EQ values
        ("Band 1 Freq" ... "Band 4 Mode"), then the same sixteen of the post EQ with the suffix "2". */
    static juce::String bandParameterId (int sliderIndex);

    /** Points the bound arrays at the pre sliders when "EQ View" is 1, at the post sliders otherwise. */
    void bindViewedSet();
    /** True when the bound arrays point at the pre EQ's sliders. */
    bool isViewingPre() const { return boundFreq[0] == &bandSliders[0]; }

    /** Asks the audio side to apply the settings, redesigns the curve and the handles, then selectBand(). */
    void update();
    /** Copies the selected band's values into the three knobs (nothing when no band is selected). */
    void selectBand();
    /** Lights the band-type button of the selected band's mode. */
    void setMode();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    /** The band (1-4) whose handle a press at this point grabs, or 0: the lowest band wins, and nothing
        below the graph is grabbed. */
    int hitBand (juce::Point<int> position) const;

    // Coordinate mapping of a graph `width` pixels wide.
    static float frequencyToX (double frequency, float width);
    static double xToFrequency (float x, float width);
    static float gainToY (float gainDb);
    static double knobPositionToFrequency (double position);
    static double frequencyToKnobPosition (double frequency);

    /** The reset frequency (Hz) of a double-clicked band 1-4. */
    static double resetFrequency (int band);

    std::array<juce::Slider, numBandSliders> bandSliders;
    juce::Slider viewSlider;
    std::array<juce::Slider*, numBands> boundFreq{}, boundGain{}, boundQ{}, boundMode{};
    juce::Slider gainKnob, freqKnob, qKnob;
    juce::Label gainLabel, freqLabel, qLabel;
    juce::TextButton bellButton, offButton, lowPassButton, highPassButton, lowShelfButton, highShelfButton;

    const juce::Path& getResponsePath() const { return responsePath; }
    juce::Rectangle<float> getHandleBounds (int band) const { return handleBounds[(size_t) band - 1]; }
    int getSelectedBand() const { return selectedBand; }
    int getFocusBand() const { return focusBand; }
    /** The dB values of the last curve, one per pixel column. */
    const std::vector<double>& getCurveDb() const { return curveDb; }

private:
    enum class KnobKind
    {
        gain,
        freq,
        q
    };

    std::array<juce::TextButton*, 6> bandTypeButtons();
    juce::RangedAudioParameter* bandParameter (const char* kind, int band) const;
    void beginGesture (juce::RangedAudioParameter*);
    void endGestureAfterPendingValues (juce::RangedAudioParameter*);
    void requestEngineUpdate();

    void setUpKnob (juce::Slider&, juce::Label&, KnobKind);
    void setUpLabel (juce::Label&, const juce::String& caption);
    void setUpBandTypeButtons();
    void knobDragStarted (juce::Slider&, juce::Label&, KnobKind);
    void knobDragEnded (juce::Slider&, juce::Label&, KnobKind);
    void copyKnobToFocusBand (const juce::Slider&, KnobKind);
    void bandTypeClicked (juce::TextButton&, int mode);
    static juce::String knobText (const juce::Slider&, KnobKind);
    static const char* caption (KnobKind);

    void rebuildResponse();
    void placeHandles();
    void showKnobValues();
    void restoreCaptions();

    Tessivo_DorvexAudioProcessor& processor;
    TessivoLookAndFeel knobLook;
    BellLook bellLook;
    OffLook offLook;
    LpLook lpLook;
    HpLook hpLook;
    HsLook hsLook;
    LsLook lsLook;
    juce::Font numberFont;
    juce::Path responsePath;
    std::vector<double> curveDb;
    EQResponse response;
    std::array<std::atomic<float>*, numBandSliders> rawBandValues{}; // the band parameters, in slider order
    int handleSize = 14;
    std::array<juce::Rectangle<float>, numBands> handleBounds;
    float dragStartX = 0.0f, dragStartGain = 0.0f;
    int selectedBand = 1;
    int focusBand = 1;
    // The gesture parameters a drag opened, closed by the same mouse-up whatever the view did meanwhile.
    std::array<juce::RangedAudioParameter*, 2> dragGestures{};
    std::array<juce::RangedAudioParameter*, 3> knobGestures{};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EQBox)
};
