#include "EQBox.h"

#include "PluginProcessor.h"
#include "looks/Resources.h"

#include <cmath>

namespace
{
constexpr int bandsPerSet = 4;
constexpr int slidersPerSet = 16;
constexpr int bandTypeGroup = 1010;
constexpr float labelFontHeight = 10.0f;
constexpr float numberFontHeight = 10.0f;
constexpr juce::uint32 curveColour = 0xff545e86;
constexpr juce::uint32 handleColour = 0xffbb97ce;
constexpr juce::uint32 stripColour = 0xffe0e1e2;
constexpr juce::uint8 offFocusAlpha = 0xcc;
const char* const valueKinds[] = {" Freq", " Gain", " Q", " Mode"};
const double resetFrequencies[] = {48.0, 268.0, 1447.0, 7988.0};

// The control row, in box pixels.
const juce::Rectangle<int> gainLabelBounds{2, 101, 39, 31}, gainKnobBounds{39, 101, 31, 31};
const juce::Rectangle<int> freqKnobBounds{109, 101, 31, 31}, qKnobBounds{167, 101, 31, 31};
constexpr int freqLabelWidth = 39, qLabelWidth = 27;
const juce::Rectangle<int> bandTypeBounds[] = {{198, 104, 27, 13}, {198, 116, 27, 13}, {224, 104, 27, 13},
                                               {224, 116, 27, 13}, {250, 104, 27, 13}, {250, 116, 27, 13}};
const juce::Rectangle<int> stripBounds{0, 102, 0, 20}; // width: the box's, less one
} // namespace

EQBox::EQBox (Tessivo_DorvexAudioProcessor& p) : processor (p), numberFont (Resources::font (Resources::buttonFont, numberFontHeight))
{
    for (auto* knob : {&gainKnob, &freqKnob, &qKnob})
    {
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 40, 10);
        knob->setLookAndFeel (&knobLook);
        addAndMakeVisible (knob);
    }

    setUpBandTypeButtons();

    gainKnob.setRange (-9.0, 9.0, 0.1);
    freqKnob.setRange (0.0, freqKnobSteps, 0.01);
    qKnob.setRange (0.1, 5.0, 0.01);
    setUpKnob (gainKnob, gainLabel, KnobKind::gain);
    setUpKnob (freqKnob, freqLabel, KnobKind::freq);
    setUpKnob (qKnob, qLabel, KnobKind::q);

    for (int i = 0; i < numBandSliders; ++i)
        rawBandValues[(size_t) i] = processor.parameters.getRawParameterValue (bandParameterId (i));

    // Host automation and state loads reach the picture through the attached value sliders.
    for (auto& slider : bandSliders)
        slider.onValueChange = [this] { repaint(); };

    // Not attached yet: "EQ View" reads 0 and the post set is bound until the editor binds again.
    bindViewedSet();
    setMode();
    repaint();
    for (auto* button : bandTypeButtons())
        addAndMakeVisible (button);
}

EQBox::~EQBox()
{
    for (juce::Component* c : std::initializer_list<juce::Component*>{&gainKnob, &freqKnob, &qKnob, &bellButton, &offButton, &lowPassButton,
                                                                      &highPassButton, &lowShelfButton, &highShelfButton})
        c->setLookAndFeel (nullptr);
    boundFreq = boundGain = boundQ = boundMode = {};
}

std::array<juce::TextButton*, 6> EQBox::bandTypeButtons()
{
    return {&bellButton, &offButton, &lowPassButton, &highPassButton, &lowShelfButton, &highShelfButton};
}

void EQBox::setUpBandTypeButtons()
{
    juce::LookAndFeel* looks[] = {&bellLook, &offLook, &lpLook, &hpLook, &hsLook, &lsLook};
    auto buttons = bandTypeButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = *buttons[i];
        button.setLookAndFeel (looks[i]);
        button.setRadioGroupId (bandTypeGroup);
        button.setTriggeredOnMouseDown (true);
        button.setClickingTogglesState (true);
        button.onClick = [this, &button, mode = (int) i + 1] { bandTypeClicked (button, mode); };
    }
}

void EQBox::setUpLabel (juce::Label& label, const juce::String& text)
{
    label.setFont (Resources::font (Resources::pixelFont, labelFontHeight));
    label.setColour (juce::Label::textColourId, juce::Colours::black);
    label.setJustificationType (juce::Justification::centred);
    label.setText (text, juce::dontSendNotification);
    addAndMakeVisible (label);
}

void EQBox::setUpKnob (juce::Slider& knob, juce::Label& label, KnobKind kind)
{
    setUpLabel (label, caption (kind));
    knob.onDragStart = [this, &knob, &label, kind] { knobDragStarted (knob, label, kind); };
    knob.onDragEnd = [this, &knob, &label, kind] { knobDragEnded (knob, label, kind); };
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

//==============================================================================
// Mapping

float EQBox::frequencyToX (double frequency, float width) { return (float) ((std::log10 (frequency) - log10Of20) / 3.0) * width; }

double EQBox::xToFrequency (float x, float width) { return 20.0 * std::pow (1000.0, (double) (x / width)); }

float EQBox::gainToY (float gainDb) { return (float) graphHeight - (gainDb + 9.0f) * (float) graphHeight / dbRange; }

double EQBox::knobPositionToFrequency (double position) { return 20.0 * std::pow (1000.0, position / freqKnobSteps); }

double EQBox::frequencyToKnobPosition (double frequency) { return (std::log10 (frequency) - log10Of20) / 3.0 * freqKnobSteps; }

double EQBox::resetFrequency (int band) { return juce::isPositiveAndNotGreaterThan (band - 1, 3) ? resetFrequencies[band - 1] : 0.0; }

//==============================================================================
// Curve and handles

void EQBox::update()
{
    rebuildResponse();
    placeHandles();
    selectBand();
}

void EQBox::rebuildResponse()
{
    // The viewed set's values as the audio thread reads them: the curve shows what the sound gets.
    const int first = isViewingPre() ? 0 : slidersPerSet;
    auto value = [this, first] (int kind, int band) { return rawBandValues[(size_t) (first + kind * bandsPerSet + band)]->load(); };
    std::array<int, bandsPerSet> modes{};
    std::array<EQBand, bandsPerSet> bands{};
    for (int band = 0; band < bandsPerSet; ++band)
    {
        bands[(size_t) band] = {value (0, band), value (2, band), value (1, band)};
        modes[(size_t) band] = (int) value (3, band);
    }
    const double rate = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : 44100.0;
    response.design (modes, bands, rate);

    const int n = getWidth();
    curveDb.assign ((size_t) juce::jmax (0, n), 0.0);
    for (int i = 0; i < n; ++i)
        curveDb[(size_t) i] = response.magnitudeDb (std::pow (10.0, 3.0 * i / n + log10Of20));

    auto y = [] (double db) { return juce::jmin ((float) graphHeight, gainToY ((float) db)); };
    responsePath.clear();
    if (n == 0)
        return;
    responsePath.startNewSubPath (0.0f, y (curveDb.front()));
    for (int i = 0; i < n; ++i)
        responsePath.lineTo ((float) i, y (curveDb[(size_t) i]));
    responsePath.lineTo ((float) n, y (curveDb.back()));
    responsePath.lineTo ((float) n, (float) graphHeight);
    responsePath.lineTo (0.0f, (float) graphHeight);
    responsePath.closeSubPath();
}

void EQBox::placeHandles()
{
    const float half = (float) (handleSize / 2);
    for (size_t band = 0; band < bandsPerSet; ++band)
    {
        const float x = frequencyToX (boundFreq[band]->getValue(), (float) getWidth()) - half;
        const float y = gainToY ((float) boundGain[band]->getValue()) - half;
        handleBounds[band] = {x, y, (float) handleSize, (float) handleSize};
    }
}

void EQBox::selectBand()
{
    if (selectedBand < 1 || selectedBand > bandsPerSet)
        return;
    const auto band = (size_t) selectedBand - 1;
    gainKnob.setValue (boundGain[band]->getValue(), juce::sendNotificationAsync);
    freqKnob.setValue (frequencyToKnobPosition (boundFreq[band]->getValue()), juce::sendNotificationAsync);
    qKnob.setValue (boundQ[band]->getValue(), juce::sendNotificationAsync);
}

void EQBox::setMode()
{
    if (selectedBand < 1 || selectedBand > bandsPerSet)
        return;
    const int mode = (int) boundMode[(size_t) selectedBand - 1]->getValue();
    if (mode >= 1 && mode <= 6)
        bandTypeButtons()[(size_t) mode - 1]->setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
// Painting and layout

void EQBox::paint (juce::Graphics& g)
{
    update();

    g.setColour (juce::Colour (curveColour));
    g.fillPath (responsePath);
    g.setColour (juce::Colours::black);
    g.strokePath (responsePath, juce::PathStrokeType (1.0f));

    g.setColour (juce::Colour (handleColour));
    for (const auto& handle : handleBounds)
        g.fillEllipse (handle);
    const auto& focus = handleBounds[(size_t) focusBand - 1];
    g.setColour (juce::Colours::pink);
    g.fillEllipse (focus);
    g.setColour (juce::Colours::lightgrey);
    for (size_t band = 0; band < bandsPerSet; ++band)
        if ((int) boundMode[band]->getValue() == EQ::off)
            g.fillEllipse (handleBounds[band]);
    if ((int) boundMode[(size_t) focusBand - 1]->getValue() == EQ::off)
    {
        g.setColour (juce::Colours::grey.withAlpha (offFocusAlpha));
        g.fillEllipse (focus);
    }

    g.setColour (juce::Colours::black);
    for (const auto& handle : handleBounds)
        g.drawEllipse (handle, 1.0f);
    g.setFont (numberFont.withHeight (numberFontHeight));
    for (size_t band = 0; band < bandsPerSet; ++band)
        g.drawText (juce::String ((int) band + 1), handleBounds[band], juce::Justification::centred, false);

    g.setColour (juce::Colour (stripColour));
    g.fillRect (stripBounds.withWidth (getWidth() - 1));
    g.setColour (juce::Colours::black);
    g.fillRect (0, graphHeight, getWidth(), 1);
}

void EQBox::resized()
{
    gainLabel.setBounds (gainLabelBounds);
    gainKnob.setBounds (gainKnobBounds);
    freqLabel.setBounds (gainKnob.getRight(), gainLabelBounds.getY(), freqLabelWidth, gainLabelBounds.getHeight());
    freqKnob.setBounds (freqKnobBounds);
    qLabel.setBounds (freqKnob.getRight(), gainLabelBounds.getY(), qLabelWidth, gainLabelBounds.getHeight());
    qKnob.setBounds (qKnobBounds);
    auto buttons = bandTypeButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (bandTypeBounds[i]);
    repaint();
}

//==============================================================================
// Mouse

int EQBox::hitBand (juce::Point<int> position) const
{
    if (position.y > graphHeight)
        return 0;
    const auto p = position.toFloat();
    for (int band = 1; band <= bandsPerSet; ++band)
    {
        const auto& h = handleBounds[(size_t) band - 1];
        if (h.getX() <= p.x && p.x <= h.getRight() && h.getY() <= p.y && p.y <= h.getBottom())
            return band;
    }
    return 0;
}

void EQBox::mouseDown (const juce::MouseEvent& e)
{
    const int band = hitBand (e.getPosition());
    selectedBand = band;
    if (band != 0)
    {
        focusBand = band;
        const auto index = (size_t) band - 1;
        dragStartGain = (float) boundGain[index]->getValue();
        dragStartX = handleBounds[index].getX() + (float) (handleSize / 2);
        selectBand();
        dragGestures = {bandParameter (" Gain", band), bandParameter (" Freq", band)};
        for (auto* parameter : dragGestures)
            beginGesture (parameter);
        setMode();
    }
    repaint();
}

void EQBox::mouseDrag (const juce::MouseEvent& e)
{
    if (selectedBand != 0)
    {
        const auto index = (size_t) selectedBand - 1;
        const int dx = juce::roundToInt (e.position.x - e.mouseDownPosition.x);
        const int dy = juce::roundToInt (e.position.y - e.mouseDownPosition.y);
        // Out-of-range values are the attached sliders' to limit: they carry the parameter ranges.
        boundGain[index]->setValue (dragStartGain - (float) dy * dbRange / (float) graphHeight, juce::sendNotificationAsync);
        boundFreq[index]->setValue (xToFrequency (dragStartX + (float) dx, (float) getWidth()), juce::sendNotificationAsync);
        requestEngineUpdate();
    }
    selectBand();
    showKnobValues();
    update();
    repaint();
}

void EQBox::mouseUp (const juce::MouseEvent&)
{
    restoreCaptions();
    for (auto*& parameter : dragGestures)
    {
        endGestureAfterPendingValues (parameter);
        parameter = nullptr;
    }
    repaint();
}

void EQBox::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int band = hitBand (e.getPosition());
    selectedBand = band;
    if (band != 0)
    {
        focusBand = band;
        const auto index = (size_t) band - 1;
        boundGain[index]->setValue (0.0, juce::sendNotificationAsync);
        boundFreq[index]->setValue (resetFrequency (band), juce::sendNotificationAsync);
        requestEngineUpdate();
        selectBand();
    }
    repaint();
}

void EQBox::showKnobValues()
{
    gainLabel.setText (knobText (gainKnob, KnobKind::gain), juce::dontSendNotification);
    freqLabel.setText (knobText (freqKnob, KnobKind::freq), juce::dontSendNotification);
    qLabel.setText (knobText (qKnob, KnobKind::q), juce::dontSendNotification);
}

void EQBox::restoreCaptions()
{
    gainLabel.setText (caption (KnobKind::gain), juce::dontSendNotification);
    freqLabel.setText (caption (KnobKind::freq), juce::dontSendNotification);
    qLabel.setText (caption (KnobKind::q), juce::dontSendNotification);
}
