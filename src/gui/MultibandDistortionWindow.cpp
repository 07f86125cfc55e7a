#include "MultibandDistortionWindow.h"

#include "gui/TransferCurve.h"
#include "looks/Resources.h"

namespace
{
using R = juce::Rectangle<int>;

const char* const attachedParameterIds[] = {"Multiplier",  "Slope",       "Amount", "Multiplier2",   "Slope2",
                                            "Amount2",     "Multiplier3", "Slope3", "Amount3",       "Mode Band 1",
                                            "Mode Band 2", "Mode Band 3", "Bands",  "Low Crossover", "High Crossover"};
const char* const styleNames[] = {"tube", "retro", "hard", "yuck"};
constexpr int firstStyleGroup = 1001; // band 1; bands 2 and 3 follow
constexpr int bandCountGroup = 1004;
constexpr juce::uint32 buttonOnColour = 0xffbbacd9;
constexpr float captionHeight = 11.0f;
constexpr float columnCaptionHeight = 10.0f;
constexpr int crossoverSensitivity = 1000;
constexpr int bigSquare = 195, smallSquare = 139;
constexpr int crossoverY = 216, crossoverW = 37, crossoverH = 16;
constexpr int crossoverLabelY = 215, crossoverLabelW = 43;
// The band-count buttons hang from the top right corner: left edge from the right, and width.
const std::pair<int, int> bandCountButtonPlaces[] = {{40, 13}, {27, 14}, {13, 14}};
constexpr int bandCountButtonHeight = 16;
const R columnCaptionSize{0, 0, 55, 20};
} // namespace

/** Where one band's controls sit; the slope knob's rectangle is also the band's display square. */
struct MultibandDistortionWindow::Column
{
    R drive, mix, tube, retro, hard, yuck, style, driveCaption, mixCaption, slope;
};

namespace
{
using Column = MultibandDistortionWindow::Column;

/** One band: a large square in the middle, the style buttons left of it and the knobs right of it. */
Column oneBandColumn (int w, int h)
{
    const int q = (w - bigSquare) / 4, cx = w - q, my = h / 2;
    return {{cx - 19, 62, 39, 39},      {cx - 19, my + 43, 39, 39},
            {q - 31, my - 16, 32, 17},  {q, my - 16, 32, 17},
            {q - 31, my, 32, 17},       {q, my, 32, 17},
            {q - 32, my - 38, 64, 20},  {cx - 31, 44, 64, 20},
            {cx - 31, my + 25, 64, 20}, {w / 2 - 97, my - 97, bigSquare, bigSquare}};
}

/** Two bands: two equal columns; band 3 follows the same rule off the window. */
Column twoBandColumn (int w, int band)
{
    const int offset = (band - 1) * (w / 2), centre = w / 4 + offset;
    return {{centre - 19, 39, 39, 39}, {centre + 67, 39, 39, 39},
            {offset + 18, 41, 32, 17}, {offset + 49, 41, 32, 17},
            {offset + 18, 57, 32, 17}, {offset + 49, 57, 32, 17},
            {offset + 18, 21, 64, 20}, {centre - 31, 21, 64, 20},
            {centre + 55, 21, 64, 20}, {centre - 68, 85, smallSquare, smallSquare}};
}

/** Three bands: the artwork's fixed positions, which do not follow one offset per column (band 1's mix
    knob is narrower and lower, the buttons of bands 2 and 3 sit three pixels further right). */
Column threeBandColumn (int w, int band)
{
    static const Column columns[] = {{{89, 39, 39, 39},
                                      {141, 43, 35, 39},
                                      {8, 41, 32, 17},
                                      {39, 41, 32, 17},
                                      {8, 57, 32, 17},
                                      {39, 57, 32, 17},
                                      {8, 21, 64, 20},
                                      {77, 21, 64, 20},
                                      {129, 21, 64, 20},
                                      {}},
                                     {{275, 39, 39, 39},
                                      {326, 39, 39, 39},
                                      {196, 41, 32, 17},
                                      {227, 41, 32, 17},
                                      {196, 57, 32, 17},
                                      {227, 57, 32, 17},
                                      {193, 21, 64, 20},
                                      {262, 21, 64, 20},
                                      {314, 21, 64, 20},
                                      {}},
                                     {{460, 39, 39, 39},
                                      {511, 39, 39, 39},
                                      {381, 41, 32, 17},
                                      {412, 41, 32, 17},
                                      {381, 57, 32, 17},
                                      {412, 57, 32, 17},
                                      {378, 21, 64, 20},
                                      {447, 21, 64, 20},
                                      {499, 21, 64, 20},
                                      {}}};
    auto column = columns[band - 1];
    const int third = w / 3;
    column.slope = {(third - smallSquare) / 2 + (band - 1) * third, 85, smallSquare, smallSquare};
    return column;
}

void setNoTextBox (juce::Slider& slider)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 40, 10);
}

juce::String hertzText (const juce::Slider& slider) { return juce::String (slider.getValue()) + " hz"; }
} // namespace

MultibandDistortionWindow::MultibandDistortionWindow() : captionFont (Resources::font (Resources::pixelFont, captionHeight))
{
    setUpLabels();
    setUpKnobs();
    setUpButtons();
    // The boxes lie in front of their value labels: the outline frames the text showing through.
    addAndMakeVisible (lowCrossover);
    addAndMakeVisible (highCrossover);
}

MultibandDistortionWindow::~MultibandDistortionWindow()
{
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

void MultibandDistortionWindow::setUpKnobs()
{
    for (int band = 1; band <= maximumBands; ++band)
    {
        for (auto* knob : {&driveKnob (band), &mixKnob (band)})
        {
            setNoTextBox (*knob);
            knob->setLookAndFeel (&tessivoLook);
            addAndMakeVisible (knob);
        }
        setNoTextBox (slopeKnob (band));
        slopeKnob (band).setLookAndFeel (&waveLook);
        addAndMakeVisible (slopeKnob (band));

        installKnobCaptionCallbacks (driveKnob (band), driveLabel (band), "drive:");
        installKnobCaptionCallbacks (mixKnob (band), mixLabel (band), "mix:");
        modeSlider (band).onValueChange = [this] { repaint(); };
    }

    for (auto* box : {&lowCrossover, &highCrossover})
    {
        setNoTextBox (*box);
        box->setNumDecimalPlacesToDisplay (0);
        box->setMouseDragSensitivity (crossoverSensitivity);
        box->setLookAndFeel (&bandsLook);
    }
    lowCrossover.onValueChange = [this] { lowCrossoverLabel.setText (hertzText (lowCrossover), juce::dontSendNotification); };
    highCrossover.onValueChange = [this] { highCrossoverLabel.setText (hertzText (highCrossover), juce::dontSendNotification); };
}

void MultibandDistortionWindow::installKnobCaptionCallbacks (juce::Slider& knob, juce::Label& label, const juce::String& caption)
{
    knob.onDragStart = [this, &knob, &label]
    {
        knob.onValueChange = [this, &knob, &label]
        {
            label.setText (juce::String (knob.getValue()) + " %", juce::dontSendNotification);
            repaint();
        };
    };
    knob.onDragEnd = [&knob, &label, caption]
    {
        label.setText (caption, juce::dontSendNotification);
        knob.onValueChange = [] {};
    };
}

void MultibandDistortionWindow::setUpButtons()
{
    tessivoLook.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
    tessivoLook.setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonOnColour));
    waveLook.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    waveLook.setColour (juce::TextButton::buttonOnColourId, juce::Colours::purple.withAlpha ((juce::uint8) 0x80));
    for (auto* look : {(juce::LookAndFeel*) &tessivoLook, (juce::LookAndFeel*) &waveLook})
    {
        look->setColour (juce::TextButton::textColourOnId, juce::Colours::black);
        look->setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    }

    for (int band = 1; band <= maximumBands; ++band)
        for (int style = 1; style <= stylesPerBand; ++style)
        {
            auto& button = styleButton (band, style);
            button.setButtonText (styleNames[style - 1]);
            button.setLookAndFeel (&tessivoLook);
            button.setRadioGroupId (firstStyleGroup + band - 1);
        }

    for (int count = 1; count <= maximumBands; ++count)
    {
        auto& button = bandCountButtons[(size_t) count - 1];
        button.setButtonText (juce::String (count));
        button.setLookAndFeel (&waveLook);
        button.setRadioGroupId (bandCountGroup);
        button.onClick = [this, &button, count]
        {
            // Lighting one radio button sends the one going dark a click too: only the lit one counts.
            if (!button.getToggleState())
                return;
            bandsSlider.setValue (count, juce::sendNotificationAsync);
            repaint();
        };
    }

    auto setUp = [this] (juce::TextButton& button)
    {
        button.setClickingTogglesState (true);
        button.setTriggeredOnMouseDown (true);
        addAndMakeVisible (button);
    };
    for (auto& button : styleButtons)
        setUp (button);
    for (auto& button : bandCountButtons)
        setUp (button);
}

void MultibandDistortionWindow::setUpLabels()
{
    for (auto* labels : {&styleLabels, &driveLabels, &mixLabels})
        for (auto& label : *labels)
        {
            label.setText (labels == &styleLabels ? "style:" : (labels == &driveLabels ? "drive:" : "mix:"), juce::dontSendNotification);
            label.setFont (captionFont);
            label.setColour (juce::Label::textColourId, juce::Colours::black);
            label.setJustificationType (juce::Justification::centred);
            addAndMakeVisible (label);
        }
    for (auto* label : {&lowCrossoverLabel, &highCrossoverLabel})
    {
        label->setFont (captionFont);
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        label->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (label);
    }

    const auto columnFont = Resources::font (Resources::buttonFont, columnCaptionHeight);
    const std::pair<juce::Label*, const char*> captions[] = {
        {&lowsLabel, "lows:"}, {&midsLabel, "mids:"}, {&highsLabel, "highs:"}, {&distortionLabel, "distortion:"}};
    for (const auto& [label, text] : captions)
    {
        label->setText (text, juce::dontSendNotification);
        label->setFont (columnFont);
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        addAndMakeVisible (label);
    }
}

//==============================================================================

const char* MultibandDistortionWindow::parameterId (int sliderIndex)
{
    return juce::isPositiveAndBelow (sliderIndex, numAttachedSliders) ? attachedParameterIds[sliderIndex] : "";
}

std::array<juce::Slider*, MultibandDistortionWindow::numAttachedSliders> MultibandDistortionWindow::attachedSliders()
{
    return {&driveKnob1, &slopeKnob1,  &mixKnob1,    &driveKnob2,  &slopeKnob2,  &mixKnob2,     &driveKnob3,   &slopeKnob3,
            &mixKnob3,   &modeSlider1, &modeSlider2, &modeSlider3, &bandsSlider, &lowCrossover, &highCrossover};
}

juce::Slider& MultibandDistortionWindow::driveKnob (int band) { return *attachedSliders()[(size_t) (band - 1) * 3]; }
juce::Slider& MultibandDistortionWindow::slopeKnob (int band) { return *attachedSliders()[(size_t) (band - 1) * 3 + 1]; }
juce::Slider& MultibandDistortionWindow::mixKnob (int band) { return *attachedSliders()[(size_t) (band - 1) * 3 + 2]; }
juce::Slider& MultibandDistortionWindow::modeSlider (int band) { return *attachedSliders()[(size_t) band + 8]; }

juce::TextButton& MultibandDistortionWindow::styleButton (int band, int style)
{
    return styleButtons[(size_t) ((band - 1) * stylesPerBand + style - 1)];
}

int MultibandDistortionWindow::bandCount() const { return juce::jlimit (1, maximumBands, (int) bandsSlider.getValue()); }

void MultibandDistortionWindow::start()
{
    for (int band = 1; band <= maximumBands; ++band)
    {
        const int mode = (int) modeSlider (band).getValue();
        if (mode >= 1 && mode <= stylesPerBand)
            styleButton (band, mode).setToggleState (true, juce::dontSendNotification);
    }
    const int bands = (int) bandsSlider.getValue();
    if (bands >= 1 && bands <= maximumBands)
        bandCountButtons[(size_t) bands - 1].setToggleState (true, juce::dontSendNotification);
    lowCrossoverLabel.setText (hertzText (lowCrossover), juce::dontSendNotification);
    highCrossoverLabel.setText (hertzText (highCrossover), juce::dontSendNotification);
}

//==============================================================================
// Layout

void MultibandDistortionWindow::resized()
{
    const int w = getWidth(), h = getHeight(), bands = bandCount();
    for (int band = 1; band <= maximumBands; ++band)
    {
        if (bands == 1)
            placeColumn (band, band == 1 ? oneBandColumn (w, h) : twoBandColumn (w, band));
        else
            placeColumn (band, bands == 2 ? twoBandColumn (w, band) : threeBandColumn (w, band));
    }

    distortionLabel.setBounds (columnCaptionSize);
    lowsLabel.setBounds (columnCaptionSize);
    midsLabel.setBounds (columnCaptionSize.withX (w / 3));
    highsLabel.setBounds (columnCaptionSize.withX (bands == 2 ? w / 2 : 2 * (w / 3)));
    placeCrossovers (bands);
    for (size_t i = 0; i < bandCountButtons.size(); ++i)
        bandCountButtons[i].setBounds (w - bandCountButtonPlaces[i].first, 0, bandCountButtonPlaces[i].second, bandCountButtonHeight);
}

void MultibandDistortionWindow::placeColumn (int band, const Column& c)
{
    driveKnob (band).setBounds (c.drive);
    mixKnob (band).setBounds (c.mix);
    slopeKnob (band).setBounds (c.slope);
    const R* buttons[] = {&c.tube, &c.retro, &c.hard, &c.yuck};
    for (int style = 1; style <= stylesPerBand; ++style)
        styleButton (band, style).setBounds (*buttons[style - 1]);
    styleLabel (band).setBounds (c.style);
    driveLabel (band).setBounds (c.driveCaption);
    mixLabel (band).setBounds (c.mixCaption);
}

void MultibandDistortionWindow::placeCrossovers (int bands)
{
    const int w = getWidth();
    // With two bands the one crossover sits on the separator in the middle; otherwise on the thirds.
    const int low = bands == 2 ? w / 2 : w / 3, high = 2 * (w / 3);
    lowCrossover.setBounds (low - 18, crossoverY, crossoverW, crossoverH);
    lowCrossoverLabel.setBounds (low - 20, crossoverLabelY, crossoverLabelW, crossoverH);
    highCrossover.setBounds (high - 18, crossoverY, crossoverW, crossoverH);
    highCrossoverLabel.setBounds (high - 20, crossoverLabelY, crossoverLabelW, crossoverH);
}

void MultibandDistortionWindow::showBands (int bands)
{
    for (int band = 1; band <= maximumBands; ++band)
    {
        const bool shown = band <= bands;
        bandShown[(size_t) band - 1] = shown;
        for (juce::Component* c :
             {(juce::Component*) &driveKnob (band), (juce::Component*) &mixKnob (band), (juce::Component*) &slopeKnob (band),
              (juce::Component*) &styleLabel (band), (juce::Component*) &driveLabel (band), (juce::Component*) &mixLabel (band)})
            c->setVisible (shown);
        for (int style = 1; style <= stylesPerBand; ++style)
            styleButton (band, style).setVisible (shown);
    }
    distortionLabel.setVisible (bands == 1);
    lowsLabel.setVisible (bands >= 2);
    highsLabel.setVisible (bands >= 2);
    midsLabel.setVisible (bands == 3);
    lowCrossover.setVisible (bands >= 2);
    lowCrossoverLabel.setVisible (bands >= 2);
    highCrossover.setVisible (bands == 3);
    highCrossoverLabel.setVisible (bands == 3);
}

//==============================================================================
// Painting

void MultibandDistortionWindow::paint (juce::Graphics& g)
{
    start();
    resized();
    const int bands = bandCount();
    showBands (bands);

    for (int band = 1; band <= bands; ++band)
        drawDisplay (g, band, gridDivisions (bands));

    g.setColour (juce::Colours::black);
    const int w = getWidth(), h = getHeight();
    if (bands == 3)
    {
        g.fillRect (w / 3, 0, 1, h);
        g.fillRect (2 * w / 3, 0, 1, h);
    }
    else if (bands == 2)
        g.fillRect (w / 2, 0, 1, h);

    g.setColour (juce::Colours::white);
    for (auto* box : {&lowCrossover, &highCrossover})
        if (box->isVisible())
            g.fillRect (box->getBounds());
}

void MultibandDistortionWindow::drawDisplay (juce::Graphics& g, int band, int divisions)
{
    const auto square = slopeKnob (band).getBounds();
    const int x0 = square.getX(), y0 = square.getY(), s = square.getWidth();
    g.setColour (juce::Colours::white);
    g.fillRect (square);

    const float step = (float) s / (float) divisions;
    auto gridLines = [&] (int i)
    {
        const int offset = (int) ((float) i * step);
        g.drawRect (x0 + offset, y0, 1, s, 1);
        g.drawRect (x0, y0 + offset, s, 1, 1);
    };
    for (int i = 1; i <= divisions; ++i)
    {
        g.setColour (i == divisions / 2 ? juce::Colours::black : juce::Colours::lightgrey);
        gridLines (i);
    }
    // Later grey lines cross the centre lines: draw those once more on top.
    g.setColour (juce::Colours::black);
    gridLines (divisions / 2);

    TransferCurve curve;
    curve.mode = (int) modeSlider (band).getValue();
    curve.drive = (float) driveKnob (band).getValue();
    curve.slope = (float) slopeKnob (band).getValue();
    curve.mix = (float) mixKnob (band).getValue();
    g.setColour (juce::Colours::grey);
    g.strokePath (curve.path ((float) x0, (float) y0, s), juce::PathStrokeType (2.0f));
}
