/*
 * Draws and edits one of two EQ parameter sets as a response curve, with one draggable circle per
 * band and a row of knobs and band-type buttons that act on the focused band. The constructor
 * builds the controls, then watchBandValues and viewPre bind them. From then on, any change to a
 * viewed band's parameter runs refresh, which resamples the curve, rebuilds its path, moves the
 * handles and repaints. viewPre switches the set and bindFocusBand rebinds the knobs, the mode
 * attachment and the buttons, so viewed and focusBand together decide what each control writes.
 * Mouse events go through hitBand to pick a band, and drags, wheel steps and double-clicks act on
 * that band's handle.
 */
#include "EQBox.h"

#include "effects/EQ.h"
#include "gui/ControlSetup.h"
#include "gui/SpectrumSetting.h"
#include "EditorConnection.h"
#include "layout/EditorLayout.h"
#include "looks/EditorLooks.h"
#include "looks/Palette.h"
#include "looks/Resources.h"

#include <cmath>

namespace
{
namespace L = EditorLayout;

// Shared radio group id of the six band-type buttons, so lighting one turns the others off.
constexpr int bandTypeGroup = 1010;
constexpr float labelFontHeight = 10.0f;
constexpr float numberFontHeight = 10.0f;
constexpr double passQ = 0.72;       // the Q a band gets when its type changes (not for "off")
constexpr double qRangeRatio = 50.0; // Q 0.1 .. 5: a wheel step moves it by a share of this ratio
constexpr double wheelShare = 0.15;  // as JUCE's sliders step their travel
// Indexed by mode minus one, in the same order as bandTypeNames.
const char* const bandTypeIds[] = {"eq-bell", "eq-off", "eq-low-pass", "eq-high-pass", "eq-low-shelf", "eq-high-shelf"};
const char* const bandTypeNames[] = {"bell", "off", "low pass", "high pass", "low shelf", "high shelf"};
} // namespace

// viewed starts on the post set, and the spectrum asks the connection for the sample rate each
// time through a captured reference, so the connection must outlive the box.
EQBox::EQBox (const EQParameters& pre, const EQParameters& post, EditorConnection& editorConnection, EditorLooks& looks)
    : preEQ (pre), postEQ (post), viewed (&post), connection (editorConnection),
      spectrum (*this, editorConnection.outputTap(), [&editorConnection] { return editorConnection.curveSampleRate(); })
{
    setComponentID ("eq-box");
    const auto numberFont = Resources::font (Resources::buttonFont, numberFontHeight);
    // Band 1 goes in last, on top: where circles overlap, the lowest band is the one seen and grabbed.
    for (int band = numBands; band >= 1; --band)
    {
        // Handles are stored at band minus one whatever the creation order.
        handles[(size_t) band - 1] = std::make_unique<EQHandle> (band, numberFont);
        addAndMakeVisible (*handles[(size_t) band - 1]);
    }

    for (auto* k : {&gainKnob, &freqKnob, &qKnob})
    {
        ControlSetup::withoutTextBox (*k, juce::Slider::RotaryHorizontalVerticalDrag);
        k->setLookAndFeel (&looks.panel);
        addAndMakeVisible (k);
    }
    // The gain range spans the 18 dB of dbRange, -9 to +9, the span the graph's height shows.
    gainKnob.setRange (-9.0, 9.0, 0.1);
    // A linear position 0..freqKnobSteps that maps to 20 Hz..20 kHz on a log scale (see
    // knobPositionToFrequency).
    freqKnob.setRange (0.0, freqKnobSteps, 0.01);
    qKnob.setRange (0.1, 5.0, 0.01);
    setUpKnob (gainKnob, gainLabel, KnobKind::gain);
    setUpKnob (freqKnob, freqLabel, KnobKind::freq);
    setUpKnob (qKnob, qLabel, KnobKind::q);

    setUpBandTypeButtons();
    for (auto& button : bandTypeButtons)
        button.setLookAndFeel (&looks.bandType);

    watchBandValues();
    // Binds the handles and the focus band's controls to the post set, which the initialiser only
    // pointed viewed at, and draws the first curve.
    viewPre (false);
    // The spectrum starts in the state last kept by showSpectrum.
    spectrum.setOn (SpectrumSetting::isOn());
}

EQBox::~EQBox() = default;

void EQBox::setUpBandTypeButtons()
{
    for (int mode = 1; mode <= (int) bandTypeButtons.size(); ++mode)
    {
        auto& button = bandTypeButtons[(size_t) mode - 1];
        BandTypeLook::setMode (button, mode);
        button.setComponentID (bandTypeIds[mode - 1]);
        button.setTooltip (bandTypeNames[mode - 1]);
        button.setRadioGroupId (bandTypeGroup);
        // The type changes on press rather than release, and toggling lets the radio group move
        // the lit state between buttons.
        button.setTriggeredOnMouseDown (true);
        button.setClickingTogglesState (true);
        button.onClick = [this, &button, mode] { bandTypeClicked (button, mode); };
        addAndMakeVisible (button);
    }
}

void EQBox::setUpKnob (ParameterSlider& k, juce::Label& l, KnobKind kind)
{
    // Indexed by KnobKind, whose order gain, freq, q matches these ids.
    static const char* const ids[] = {"eq-gain", "eq-freq", "eq-q"};
    k.setComponentID (ids[(int) kind]);
    l.setComponentID (juce::String (ids[(int) kind]) + "-label");
    ControlSetup::caption (l, caption (kind), labelFontHeight, juce::Justification::centred);
    addAndMakeVisible (l);

    k.showReadoutIn (l, caption (kind));
}

void EQBox::watchBandValues()
{
    // Any of the 32 band values: the viewed set's redraw the curve; the other set's change nothing seen.
    for (const auto* set : {&preEQ, &postEQ})
        for (const auto& band : set->bands)
            for (auto* parameter : {&band.frequency, &band.gain, &band.q, &band.mode})
                bandWatches.push_back (std::make_unique<juce::ParameterAttachment> (*parameter,
                                                                                    [this, set] (float)
                                                                                    {
                                                                                        // Checking viewed when the callback runs, not when
                                                                                        // it is built, lets viewPre switch sets without
                                                                                        // rebuilding the 32 attachments.
                                                                                        if (set == viewed)
                                                                                            refresh();
                                                                                    }));
}

void EQBox::viewPre (bool pre)
{
    // The handles are rebound first and the knobs next, so every control points at the new set
    // before refresh redraws.
    viewed = pre ? &preEQ : &postEQ;
    for (int band = 1; band <= numBands; ++band)
        handles[(size_t) band - 1]->bind (viewedBand (band));
    bindFocusBand();
    refresh();
}

void EQBox::bindFocusBand()
{
    // Each knob lets go of the old band before it shows the new one: moving it must not write the old band.
    modeBinding.reset();
    // The knobs follow focusBand within the viewed set, so both focusOn and viewPre end up here.
    const auto& band = viewedBand (focusBand);
    gainKnob.bindMapped (
        band.gain, [] (float db) { return (double) db; }, [] (double db) { return (float) db; });
    // Frequency goes through the log mapping, e.g. about 632 Hz is position 203.5 of 407; gain and
    // Q pass through unchanged.
    freqKnob.bindMapped (
        band.frequency, [] (float hz) { return frequencyToKnobPosition (hz); },
        [] (double position) { return (float) knobPositionToFrequency (position); });
    qKnob.bindMapped (
        band.q, [] (float q) { return (double) q; }, [] (double q) { return (float) q; });
    // Later mode changes from any source relight the matching button.
    modeBinding = std::make_unique<juce::ParameterAttachment> (band.mode, [this] (float) { lightModeButton(); });
    // Each button's parameter menu acts on the focused band's mode.
    for (auto& button : bandTypeButtons)
        button.setMenuParameter (band.mode);
    // Lights the button for the mode the band has now, since the attachment only reports later
    // changes.
    lightModeButton();
}

void EQBox::focusOn (int band)
{
    // Pressing the already focused band keeps the current bindings and skips the redraw.
    if (band == focusBand)
        return;
    focusBand = band;
    bindFocusBand();
    refresh();
}

//==============================================================================
// Mapping

float EQBox::frequencyToX (double frequency, float width) { return (float) ((std::log10 (frequency) - log10Of20) / 3.0) * width; }

// Inverse of frequencyToX: x over width is the share of the three decades above 20 Hz, so x = 0
// gives 20 Hz, x = width gives 20 kHz, and x = width / 2 gives about 632 Hz.
double EQBox::xToFrequency (float x, float width) { return 20.0 * std::pow (1000.0, (double) (x / width)); }

// +9 dB maps to y 0 and -9 dB to graphHeight; 0 dB lands at 101 - 9 * 101 / 18 = 50.5. Gains
// outside the range land above or below the graph.
float EQBox::gainToY (float gainDb) { return (float) graphHeight - (gainDb + 9.0f) * (float) graphHeight / dbRange; }

// Same log scale as xToFrequency, spread over 0..407: position 0 is 20 Hz and 407 is 20 kHz.
double EQBox::knobPositionToFrequency (double position) { return 20.0 * std::pow (1000.0, position / freqKnobSteps); }

// The result is not clamped, so frequencies below 20 Hz give negative positions.
double EQBox::frequencyToKnobPosition (double frequency) { return (std::log10 (frequency) - log10Of20) / 3.0 * freqKnobSteps; }

// Parameters hold a normalised 0..1 value; convertFrom0to1 turns it into the real unit, such as
// Hz, dB or a mode number.
float EQBox::value (const juce::RangedAudioParameter& parameter) { return parameter.convertFrom0to1 (parameter.getValue()); }

//==============================================================================
// Curve and handles

void EQBox::refresh()
{
    // The curve comes first, then the handles; the repaint only draws what these two stored.
    rebuildResponse();
    placeHandles();
    repaint();
}

void EQBox::rebuildResponse()
{
    // The viewed set's values as the audio thread reads them: the curve shows what the sound gets.
    std::array<int, numBands> modes{};
    // EQBand takes frequency, Q and gain in that order.
    std::array<EQBand, numBands> bands{};
    for (int band = 1; band <= numBands; ++band)
    {
        const auto& b = viewedBand (band);
        bands[(size_t) band - 1] = {value (b.frequency), value (b.q), value (b.gain)};
        modes[(size_t) band - 1] = (int) value (b.mode);
    }
    response.design (modes, bands, connection.curveSampleRate());

    const int n = getWidth();
    // One dB value per pixel column; a zero or negative width gives an empty curve.
    curveDb.assign ((size_t) juce::jmax (0, n), 0.0);
    for (int i = 0; i < n; ++i)
        curveDb[(size_t) i] = response.magnitudeDb (std::pow (10.0, 3.0 * i / n + log10Of20));

    // Values below -9 dB are held at the graph's bottom so the fill stays out of the control row;
    // values above +9 dB still map above the top.
    auto y = [] (double db) { return juce::jmin ((float) graphHeight, gainToY ((float) db)); };
    responsePath.clear();
    // With no columns the path stays empty and front() and back() are never read.
    if (n == 0)
        return;
    responsePath.startNewSubPath (0.0f, y (curveDb.front()));
    for (int i = 0; i < n; ++i)
        responsePath.lineTo ((float) i, y (curveDb[(size_t) i]));
    // The last column's value is carried on to x = n so the curve reaches the right edge.
    responsePath.lineTo ((float) n, y (curveDb.back()));
    // Going down to the bottom and back along it closes the area under the curve, which paint
    // fills and the grid clips against.
    responsePath.lineTo ((float) n, (float) graphHeight);
    responsePath.lineTo (0.0f, (float) graphHeight);
    responsePath.closeSubPath();
}

void EQBox::placeHandles()
{
    // Circles are placed by their top-left corner, so half the diameter is taken off the centre
    // point.
    const float half = (float) (EQHandle::diameter / 2);
    for (int band = 1; band <= numBands; ++band)
    {
        const auto& b = viewedBand (band);
        const float x = frequencyToX (value (b.frequency), (float) getWidth()) - half;
        const float y = gainToY (value (b.gain)) - half;
        auto& handle = *handles[(size_t) band - 1];
        handle.place ({x, y, (float) EQHandle::diameter, (float) EQHandle::diameter}, graphHeight);
        // The focus band is highlighted, and a band whose mode is EQ::off is marked as off.
        handle.setHighlight (band == focusBand, (int) value (b.mode) == EQ::off);
    }
}

void EQBox::lightModeButton()
{
    // Only modes 1..6 light a button; any other value leaves the buttons as they are.
    const int mode = (int) value (viewedBand (focusBand).mode);
    if (mode >= 1 && mode <= (int) bandTypeButtons.size())
        bandTypeButtons[(size_t) mode - 1].setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
// Painting and layout

void EQBox::paint (juce::Graphics& g)
{
    // Order matters: the slate fill, then the grid lines clipped against it, the spectrum, the
    // curve's outline, and the labels over all of these; the control strip and the graph's bottom
    // rule come last.
    g.setColour (Palette::slate);
    g.fillPath (responsePath);
    grid.drawLines (g, responsePath);
    spectrum.draw (g);
    g.setColour (juce::Colours::black);
    g.strokePath (responsePath, juce::PathStrokeType (1.0f));
    grid.drawLabels (g);

    g.setColour (Palette::lightGrey);
    g.fillRect (L::eqStrip.rect());
    g.setColour (juce::Colours::black);
    g.fillRect (0, graphHeight, getWidth(), 1);
}

void EQBox::resized()
{
    gainLabel.setBounds (L::eqGainLabel.rect());
    gainKnob.setBounds (L::eqGainKnob.rect());
    // The freq and q labels sit on the gain label's row, each starting at the right edge of the
    // knob before it.
    freqLabel.setBounds (gainKnob.getRight(), L::eqGainLabel.y, L::eqFreqLabelWidth, L::eqGainLabel.h);
    freqKnob.setBounds (L::eqFreqKnob.rect());
    qLabel.setBounds (freqKnob.getRight(), L::eqGainLabel.y, L::eqQLabelWidth, L::eqGainLabel.h);
    qKnob.setBounds (L::eqQKnob.rect());
    for (size_t i = 0; i < bandTypeButtons.size(); ++i)
        bandTypeButtons[i].setBounds (L::eqBandTypeButtons[i].rect());
    grid.layOut ((float) getWidth(), (float) graphHeight);
    spectrum.setArea ({0, 0, getWidth(), graphHeight});
    // The curve holds one value per pixel column, so a new width needs a fresh curve.
    refresh();
}

//==============================================================================
// Mouse

int EQBox::hitBand (juce::Point<int> position) const
{
    // Points below the graph never hit a band.
    if (position.y > graphHeight)
        return 0;
    const auto p = position.toFloat();
    // Band 1 is tested first, so where circles overlap the lowest band wins, which matches the
    // drawing order; the bounds are inclusive on every side.
    for (int band = 1; band <= numBands; ++band)
    {
        const auto h = getHandleBounds (band);
        if (h.getX() <= p.x && p.x <= h.getRight() && h.getY() <= p.y && p.y <= h.getBottom())
            return band;
    }
    return 0;
}

void EQBox::mouseDown (const juce::MouseEvent& e)
{
    const int band = hitBand (e.getPosition());
    // selectedBand records every press, including 0 for a miss.
    selectedBand = band;
    if (band == 0)
    {
        // Only a popup click on the empty graph opens the graph menu; other misses do nothing.
        if (e.mods.isPopupMenu() && e.y <= graphHeight)
            graphMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition());
        return;
    }

    // The pressed band becomes the focus band first, so the knobs show it.
    focusOn (band);
    auto& handle = *handles[(size_t) band - 1];
    // A popup click opens the band's menu instead of starting a drag.
    if (e.mods.isPopupMenu())
        return handle.getMenu().show();
    // The second press of a double-click drags nothing: the double-click resets the band.
    if (e.getNumberOfClicks() > 1)
        return;
    const auto& b = viewedBand (band);
    // The drag works from the start gain and the circle's centre x plus the mouse's total
    // movement, not step by step.
    dragStartGain = value (b.gain);
    dragStartX = getHandleBounds (band).getCentreX();
    draggedBand = band;
    fineDrag.start (e);
    handle.beginDrag();
}

void EQBox::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedBand != 0)
    {
        // moved is the total offset from the press, which fineDrag scales down while shift is
        // held.
        const auto moved = fineDrag.follow (e.position, e.mods.isShiftDown()) - e.mouseDownPosition;
        // Rounded to whole pixels. Dragging up makes dy negative, so gain rises by -dy * 18 / 101
        // dB: 101 pixels up adds 18 dB.
        const int dx = juce::roundToInt (moved.x), dy = juce::roundToInt (moved.y);
        // The parameter ranges limit what goes in.
        handles[(size_t) draggedBand - 1]->dragTo (xToFrequency (dragStartX + (float) dx, (float) getWidth()),
                                                   dragStartGain - (float) dy * dbRange / (float) graphHeight);
        showBandValues (draggedBand);
    }
}

void EQBox::mouseUp (const juce::MouseEvent& e)
{
    // Pairs with the beginDrag in mouseDown.
    if (draggedBand != 0)
        handles[(size_t) draggedBand - 1]->endDrag();
    draggedBand = 0;
    // After a release the captions show the band under the mouse, or go back to their names.
    showBandValues (isMouseOver() ? hitBand (e.getPosition()) : 0);
}

void EQBox::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int band = hitBand (e.getPosition());
    // A double-click on the empty graph records 0 and does nothing else.
    selectedBand = band;
    if (band == 0)
        return;
    focusOn (band);
    handles[(size_t) band - 1]->resetToDefaults();
}

void EQBox::mouseMove (const juce::MouseEvent& e)
{
    if (draggedBand == 0)
        showBandValues (hitBand (e.getPosition()));
}

void EQBox::mouseExit (const juce::MouseEvent&)
{
    if (draggedBand == 0)
        showBandValues (0);
}

void EQBox::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const int band = hitBand (e.getPosition());
    // Off the handles, the wheel goes to the base Component handling.
    if (band == 0)
        return juce::Component::mouseWheelMove (e, wheel);
    // A mostly sideways scroll uses -deltaX, otherwise deltaY is used; a reversed wheel is flipped
    // back.
    const float delta = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;
    const float notches = wheel.isReversed ? -delta : delta;
    // Q is multiplied, not added to: notches = 1 gives 50^0.15, about 1.8, and notches = -1
    // divides by the same factor, so equal steps are even on a log scale.
    handles[(size_t) band - 1]->scaleQ (std::pow (qRangeRatio, wheelShare * notches));
    showBandValues (band);
}

juce::String EQBox::tooltipAt (juce::Point<int> position) const
{
    const int band = hitBand (position);
    // With no handle under the point the tooltip is empty.
    return band != 0 ? handles[(size_t) band - 1]->describe() : juce::String();
}

juce::String EQBox::getTooltip() { return tooltipAt (getMouseXYRelative()); }

void EQBox::showSpectrum (bool show)
{
    spectrum.setOn (show);
    SpectrumSetting::keep (show);
}

juce::PopupMenu EQBox::graphMenu()
{
    juce::PopupMenu menu;
    const bool shown = spectrum.isOn();
    menu.addItem ("show spectrum", true, shown,
                  [safe = juce::Component::SafePointer<EQBox> (this), shown]
                  {
                      if (safe != nullptr)
                          safe->showSpectrum (! shown);
                  });
    return menu;
}

//==============================================================================
// Control row

const char* EQBox::caption (KnobKind kind)
{
    // KnobKind::q breaks out to the final return, so every path returns a caption.
    switch (kind)
    {
        case KnobKind::gain: return "gain:";
        case KnobKind::freq: return "freq:";
        case KnobKind::q: break;
    }
    return "q:";
}

void EQBox::showBandValues (int band)
{
    juce::Label* labels[] = {&gainLabel, &freqLabel, &qLabel};
    const KnobKind kinds[] = {KnobKind::gain, KnobKind::freq, KnobKind::q};
    for (size_t i = 0; i < 3; ++i)
    {
        // Band 0 puts the captions back in all three labels.
        if (band == 0)
        {
            labels[i]->setText (caption (kinds[i]), juce::dontSendNotification);
            continue;
        }
        const auto& b = viewedBand (band);
        // Ordered like labels: gain, frequency, Q, each shown as its parameter's own text for the
        // current value.
        const juce::RangedAudioParameter* shown[] = {&b.gain, &b.frequency, &b.q};
        labels[i]->setText (shown[i]->getCurrentValueAsText(), juce::dontSendNotification);
    }
}

void EQBox::bandTypeClicked (juce::TextButton& button, int mode)
{
    // Lighting one button of the group turns the others off with a click of their own: only the
    // button that is now on chooses the type (an "off" turned dark must not reset the Q).
    if (! button.getToggleState())
        return;
    // The mode is written as one complete gesture through the focus band's mode attachment.
    modeBinding->setValueAsCompleteGesture ((float) mode);
    // Any type but off sets Q to passQ; sendNotificationSync makes the knob's listeners run before
    // this returns.
    if (mode != EQ::off)
        qKnob.setValue (passQ, juce::sendNotificationSync);
}
