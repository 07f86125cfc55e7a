#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/EQGrid.h"
#include "gui/EQHandle.h"
#include "gui/EQResponse.h"
#include "gui/FineDrag.h"
#include "gui/WithParameterMenu.h"
#include "gui/ParameterSlider.h"
#include "gui/SpectrumView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class EditorConnection;
struct EditorLooks;

/** The EQ curve editor: the viewed EQ's response over a logarithmic frequency axis with one draggable
    handle per band, and a control row of three knobs and six band-type buttons for the focused band.

    Every control is bound to its parameter: the handles to the band's frequency and gain, the knobs and
    the buttons to the focused band's values. The handles share the knobs' gestures: shift-drag for fine
    steps, the wheel changes the band's Q, double-click resets the band, right-click opens its menu,
    and while the mouse is over a handle the knob captions show that band's values. Behind the curve lie
    a frequency and gain scale and, unless the user turned it off (right-click on the empty graph), the
    output's spectrum. Parameter changes (from the controls, the host or a restore) recompute the curve
    and the handle places; paint only draws them. It never touches the processor's
    EQ units (the audio thread owns them): the curve comes from the box's own copy of the viewed EQ's
    filters, designed from the same parameter values.

    Threads: message thread only. */
class EQBox : public juce::Component, public juce::TooltipClient
{
public:
    static constexpr int numBands = 4;
    static constexpr int graphHeight = 101; // the graph's rows; the control row lies below
    static constexpr int freqKnobSteps = 407;
    static constexpr double log10Of20 = 1.3010299956639813;
    static constexpr float dbRange = 18.0f; // -9 .. +9 dB over the graph's height

    EQBox (const EQParameters& pre, const EQParameters& post, EditorConnection&, EditorLooks&);
    ~EQBox() override;

    /** Shows and edits the pre EQ (true) or the post EQ (false). */
    void viewPre (bool pre);
    bool isViewingPre() const { return viewed == &preEQ; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** The tooltip for the mouse at this point: the values of the band whose handle is there. */
    juce::String tooltipAt (juce::Point<int> position) const;
    juce::String getTooltip() override;

    EQHandle& getHandle (int band) { return *handles[(size_t) band - 1]; }

    /** The band (1-4) whose handle a press at this point grabs, or 0: the lowest band wins, and nothing
        below the graph is grabbed. */
    int hitBand (juce::Point<int> position) const;

    // Coordinate mapping of a graph `width` pixels wide.
    static float frequencyToX (double frequency, float width);
    static double xToFrequency (float x, float width);
    static float gainToY (float gainDb);
    static double knobPositionToFrequency (double position);
    static double frequencyToKnobPosition (double frequency);

    juce::Rectangle<float> getHandleBounds (int band) const { return handles[(size_t) band - 1]->getCircle(); }
    int getSelectedBand() const { return selectedBand; }
    int getFocusBand() const { return focusBand; }
    /** The dB values of the last curve, one per pixel column. */
    const std::vector<double>& getCurveDb() const { return curveDb; }
    const EQGrid& getGrid() const { return grid; }
    SpectrumView& getSpectrum() { return spectrum; }

    /** Shows or hides the output's spectrum, and keeps the choice for new windows. */
    void showSpectrum (bool show);

    /** What a right-click on the empty graph offers: "show spectrum", ticked while it shows. */
    juce::PopupMenu graphMenu();

private:
    enum class KnobKind { gain, freq, q };

    static float value (const juce::RangedAudioParameter&);
    const EQBandParameters& viewedBand (int band) const { return viewed->bands[(size_t) band - 1]; }

    void watchBandValues();
    void setUpKnob (ParameterSlider&, juce::Label&, KnobKind);
    void setUpBandTypeButtons();
    void bindFocusBand();
    void focusOn (int band);
    void bandTypeClicked (juce::TextButton&, int mode);
    void lightModeButton();
    static const char* caption (KnobKind);

    void refresh();
    void rebuildResponse();
    void placeHandles();
    /** The captions show this band's values (0: the captions themselves). */
    void showBandValues (int band);

    const EQParameters& preEQ;
    const EQParameters& postEQ;
    const EQParameters* viewed;
    EditorConnection& connection;
    EQGrid grid;
    SpectrumView spectrum;
    std::vector<std::unique_ptr<juce::ParameterAttachment>> bandWatches;
    std::array<std::unique_ptr<EQHandle>, numBands> handles;
    juce::Label gainLabel, freqLabel, qLabel;
    ParameterSlider gainKnob, freqKnob, qKnob;
    std::array<ParameterButton, 6> bandTypeButtons; // modes 1-6
    std::unique_ptr<juce::ParameterAttachment> modeBinding;
    juce::Path responsePath;
    std::vector<double> curveDb;
    EQResponse response;
    FineDrag fineDrag;
    float dragStartX = 0.0f, dragStartGain = 0.0f;
    int selectedBand = 1;
    int focusBand = 1;
    int draggedBand = 0; // the band whose handle a press grabbed, until the release

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EQBox)
};
