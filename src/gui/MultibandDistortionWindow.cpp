/*
 * Lays out and draws the distortion section for one, two or three bands. The constructor sets up
 * the labels, knobs and buttons, then binds the parameters. The band-count callback reruns
 * resized, which picks each band's Column for the current count, places it, and shows only the
 * bands up to that count. The controls of all three bands always exist; fewer bands only hides
 * some of them. paint draws a display for each shown band: a grid and a TransferCurve built from
 * that band's mode, drive, slope and mix. It also draws the separators and white fills behind the
 * crossover boxes.
 */
#include "MultibandDistortionWindow.h"

#include "gui/ControlSetup.h"
#include "layout/EditorLayout.h"
#include "gui/TransferCurve.h"
#include "looks/EditorLooks.h"
#include "looks/Resources.h"

namespace
{
using R = juce::Rectangle<int>;
namespace L = EditorLayout;

// Index style - 1 gives the name, so mode values 1 to 4 map to these in order.
const char* const styleNames[] = {"tube", "retro", "hard", "yuck"};
// Band b uses group 1000 + b, so each band's four style buttons exclude only one another. The
// band-count group follows at 1004.
constexpr int firstStyleGroup = 1001; // band 1; bands 2 and 3 follow
constexpr int bandCountGroup = 1004;
constexpr float captionHeight = 11.0f;
constexpr float columnCaptionHeight = 10.0f;
// Passed to setMouseDragSensitivity: the drag distance in pixels that covers the crossover's whole
// range.
constexpr int crossoverSensitivity = 1000;
constexpr int bigSquare = 195, smallSquare = 139;
constexpr int crossoverY = 216, crossoverW = 37, crossoverH = 16;
constexpr int crossoverLabelY = 215, crossoverLabelW = 43;
constexpr int slopeReadoutInset = 3, slopeReadoutW = 60, slopeReadoutH = 12;
// The band-count buttons hang from the top right corner: left edge from the right, and width.
const std::pair<int, int> bandCountButtonPlaces[] = {{40, 13}, {27, 14}, {13, 14}};
constexpr int bandCountButtonHeight = 16;
// The size of every column caption. Only x changes from caption to caption.
const R columnCaptionSize{0, 0, 55, 20};
} // namespace

/** Where one band's controls sit; the slope knob's rectangle is also the band's display square. */
struct MultibandDistortionWindow::Column
{
    // Rectangles in the window's own pixels. The slope knob and the band's display share the slope
    // rectangle.
    R drive, mix, tube, retro, hard, yuck, style, driveCaption, mixCaption, slope;
};

namespace
{
using Column = MultibandDistortionWindow::Column;

/** One band: a large square in the middle, the style buttons left of it and the knobs right of it. */
Column oneBandColumn (int w, int h)
{
    // q is a quarter of the width left beside the big square, and cx is the centre of the knob
    // column. At w 400, q is 51, cx is 349, and the square starts at x 103.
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
    // Band 1 starts at x 0 and band 2 at w / 2. Band 3 lands at w, outside the window. centre is a
    // quarter of the width into the band's half.
    const int offset = (band - 1) * (w / 2), centre = w / 4 + offset;
    return {{centre - 19, 39, 39, 39}, {centre + 67, 39, 39, 39},
            {offset + 18, 41, 32, 17}, {offset + 49, 41, 32, 17},
            {offset + 18, 57, 32, 17}, {offset + 49, 57, 32, 17},
            {offset + 18, 21, 64, 20}, {centre - 31, 21, 64, 20},
            {centre + 55, 21, 64, 20}, {centre - 68, 85, smallSquare, smallSquare}};
}

/** Three bands: the layout table's fixed positions, the squares centred in the thirds. */
Column threeBandColumn (int w, int band)
{
    const auto& c = L::distortionThreeBandColumns[band - 1];
    const int third = w / 3;
    return {c.drive.rect(),      c.mix.rect(),
            c.tube.rect(),       c.retro.rect(),
            c.hard.rect(),       c.yuck.rect(),
            c.style.rect(),      c.driveCaption.rect(),
            c.mixCaption.rect(), {(third - smallSquare) / 2 + (band - 1) * third, 85, smallSquare, smallSquare}};
}

void setNoTextBox (juce::Slider& slider) { ControlSetup::withoutTextBox (slider, juce::Slider::RotaryHorizontalVerticalDrag); }

/** The crossover's frequency as its box shows it ("100 Hz"). */
juce::String hertzText (const ParameterSlider& box) { return box.getValueText(); }
} // namespace

MultibandDistortionWindow::MultibandDistortionWindow (const DistortionParameters& distortionParameters, EditorLooks& looks)
    : parameters (distortionParameters)
{
    setComponentID ("distortion");
    // The labels are added first, so the knobs, buttons and crossover boxes added after them lie
    // in front.
    setUpLabels (Resources::font (Resources::pixelFont, captionHeight));
    setUpKnobs (looks);
    setUpButtons (looks);
    // The boxes lie in front of their value labels: the outline frames the text showing through.
    addAndMakeVisible (lowCrossover);
    addAndMakeVisible (highCrossover);
    // Binding comes last. sendInitialUpdate runs callbacks that toggle buttons and call resized,
    // and those need every component to be set up.
    bindParameters();
}

MultibandDistortionWindow::~MultibandDistortionWindow() = default;

void MultibandDistortionWindow::setUpKnobs (EditorLooks& looks)
{
    for (int b = 1; b <= maximumBands; ++b)
    {
        auto& band = bands[(size_t) b - 1];
        const auto suffix = "-" + juce::String (b);
        band.drive.setComponentID ("drive" + suffix);
        band.slope.setComponentID ("slope" + suffix);
        band.mix.setComponentID ("mix" + suffix);
        for (auto* knob : {&band.drive, &band.mix})
        {
            setNoTextBox (*knob);
            knob->setLookAndFeel (&looks.panel);
            addAndMakeVisible (knob);
        }
        setNoTextBox (band.slope);
        band.slope.setLookAndFeel (&looks.distortion);
        addAndMakeVisible (band.slope);
        // Over the slope's square, which takes the mouse: the read-out only shows through.
        band.slopeLabel.setInterceptsMouseClicks (false, false);
        // Raised above the slope knob, which was added just before, without taking the focus.
        band.slopeLabel.toFront (false);
    }

    lowCrossover.setComponentID ("low-crossover");
    highCrossover.setComponentID ("high-crossover");
    for (auto* box : {&lowCrossover, &highCrossover})
    {
        setNoTextBox (*box);
        // The crossovers show whole hertz.
        box->setNumDecimalPlacesToDisplay (0);
        box->setMouseDragSensitivity (crossoverSensitivity);
        box->setLookAndFeel (&looks.outline);
    }
    // Each label repeats its box's text on every value change. The box lies in front of it, so its
    // outline frames that text.
    lowCrossover.onValueChange = [this] { lowCrossoverLabel.setText (hertzText (lowCrossover), juce::dontSendNotification); };
    highCrossover.onValueChange = [this] { highCrossoverLabel.setText (hertzText (highCrossover), juce::dontSendNotification); };
}

void MultibandDistortionWindow::setUpButtons (EditorLooks& looks)
{
    auto setUp = [this] (juce::TextButton& button)
    {
        button.setClickingTogglesState (true);
        // Toggled on the press instead of the release.
        button.setTriggeredOnMouseDown (true);
        addAndMakeVisible (button);
    };

    for (int b = 1; b <= maximumBands; ++b)
        for (int style = 1; style <= stylesPerBand; ++style)
        {
            auto& button = bands[(size_t) b - 1].styles[(size_t) style - 1];
            button.setComponentID (juce::String (styleNames[style - 1]) + "-" + juce::String (b));
            button.setButtonText (styleNames[style - 1]);
            button.setLookAndFeel (&looks.panel);
            button.setRadioGroupId (firstStyleGroup + b - 1);
            // b and style are captured by value. button is captured by reference, and it is an
            // element of the window's own array.
            button.onClick = [this, &button, b, style]
            {
                // The button going dark in the radio group is sent a click as well: only the lit one writes.
                if (button.getToggleState())
                    bands[(size_t) b - 1].mode->setValueAsCompleteGesture ((float) style);
            };
            setUp (button);
        }

    for (int count = 1; count <= maximumBands; ++count)
    {
        auto& button = bandCountButtons[(size_t) count - 1];
        button.setComponentID ("bands-" + juce::String (count));
        button.setButtonText (juce::String (count));
        button.setLookAndFeel (&looks.distortion);
        button.setRadioGroupId (bandCountGroup);
        button.onClick = [this, &button, count]
        {
            if (button.getToggleState())
                bandCountBinding->setValueAsCompleteGesture ((float) count);
        };
        setUp (button);
    }
}

void MultibandDistortionWindow::setUpLabels (juce::Font captionFont)
{
    auto setUp = [this] (juce::Label& label, const juce::String& text, juce::Font font)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (font);
        label.setColour (juce::Label::textColourId, juce::Colours::black);
        addAndMakeVisible (label);
    };
    for (int b = 1; b <= maximumBands; ++b)
    {
        auto& band = bands[(size_t) b - 1];
        band.styleLabel.setComponentID ("style-label-" + juce::String (b));
        band.driveLabel.setComponentID ("drive-label-" + juce::String (b));
        band.mixLabel.setComponentID ("mix-label-" + juce::String (b));
        band.slopeLabel.setComponentID ("slope-label-" + juce::String (b));
        // Empty until the slope read-out fills it.
        setUp (band.slopeLabel, {}, captionFont);
        band.slopeLabel.setJustificationType (juce::Justification::topLeft);
    }
    lowsLabel.setComponentID ("lows");
    midsLabel.setComponentID ("mids");
    highsLabel.setComponentID ("highs");
    distortionLabel.setComponentID ("distortion-caption");
    lowCrossoverLabel.setComponentID ("low-crossover-text");
    highCrossoverLabel.setComponentID ("high-crossover-text");
    for (auto& band : bands)
        for (const auto& [label, text] :
             {std::pair<juce::Label*, const char*>{&band.styleLabel, "style:"}, {&band.driveLabel, "drive:"}, {&band.mixLabel, "mix:"}})
        {
            setUp (*label, text, captionFont);
            label->setJustificationType (juce::Justification::centred);
        }
    for (auto* label : {&lowCrossoverLabel, &highCrossoverLabel})
    {
        setUp (*label, {}, captionFont);
        label->setJustificationType (juce::Justification::centred);
    }

    const auto columnFont = Resources::font (Resources::buttonFont, columnCaptionHeight);
    for (const auto& [label, text] : {std::pair<juce::Label*, const char*>{&lowsLabel, "lows:"},
                                      {&midsLabel, "mids:"},
                                      {&highsLabel, "highs:"},
                                      {&distortionLabel, "distortion:"}})
        setUp (*label, text, columnFont);
}

void MultibandDistortionWindow::bindParameters()
{
    // Drive, slope and mix all feed the transfer curve in paint, so any change to one repaints the
    // section.
    auto redraw = [this] (float) { repaint(); };
    for (int b = 1; b <= maximumBands; ++b)
    {
        auto& band = bands[(size_t) b - 1];
        const auto& p = parameters.bands[(size_t) b - 1];
        band.drive.bind (p.drive);
        band.slope.bind (p.slope);
        band.mix.bind (p.mix);
        band.drive.showReadoutIn (band.driveLabel, "drive:");
        band.mix.showReadoutIn (band.mixLabel, "mix:");
        band.slope.showReadoutIn (band.slopeLabel, {});
        // A mode change lights the matching style button and repaints, because the curve depends
        // on the mode.
        band.mode = std::make_unique<juce::ParameterAttachment> (p.mode,
                                                                 [this, b] (float style)
                                                                 {
                                                                     showStyle (b, (int) style);
                                                                     repaint();
                                                                 });
        // Lights the kept style at once.
        band.mode->sendInitialUpdate();
        for (auto& button : band.styles)
            button.setMenuParameter (p.mode);
        for (auto* value : {&p.drive, &p.slope, &p.mix})
            displayWatches.push_back (std::make_unique<juce::ParameterAttachment> (*value, redraw));
    }
    lowCrossover.bind (parameters.lowCrossover);
    highCrossover.bind (parameters.highCrossover);
    // Called after bind, which the logarithmic stepping follows.
    lowCrossover.useLogarithmicSteps();
    highCrossover.useLogarithmicSteps();

    bandCountBinding = std::make_unique<juce::ParameterAttachment> (parameters.bandCount,
                                                                    [this] (float count)
                                                                    {
                                                                        const int n = (int) count;
                                                                        // A count outside 1 to 3 lights no button. resized
                                                                        // still runs, and bandCount clamps the count there.
                                                                        if (n >= 1 && n <= maximumBands)
                                                                            bandCountButtons[(size_t) n - 1].setToggleState (
                                                                                true, juce::dontSendNotification);
                                                                        // Places and shows the columns for the new count.
                                                                        resized();
                                                                        repaint();
                                                                    });
    bandCountBinding->sendInitialUpdate();
    for (auto& button : bandCountButtons)
        button.setMenuParameter (parameters.bandCount);
}

void MultibandDistortionWindow::showStyle (int band, int style)
{
    // A style outside 1 to 4 leaves the buttons as they are.
    if (style >= 1 && style <= stylesPerBand)
        bands[(size_t) band - 1].styles[(size_t) style - 1].setToggleState (true, juce::dontSendNotification);
}

int MultibandDistortionWindow::bandCount() const
{
    // Read straight from the parameter each time and clamped: 0 gives 1 and 5 gives 3.
    return juce::jlimit (1, maximumBands, (int) parameters.bandCount.convertFrom0to1 (parameters.bandCount.getValue()));
}

//==============================================================================
// Layout

void MultibandDistortionWindow::resized()
{
    const int w = getWidth(), h = getHeight(), count = bandCount();
    for (int b = 1; b <= maximumBands; ++b)
    {
        auto& band = bands[(size_t) b - 1];
        // With one band, band 1 takes the large layout. Bands 2 and 3 get two-band places but are
        // hidden by showBands.
        if (count == 1)
            placeColumn (band, b == 1 ? oneBandColumn (w, h) : twoBandColumn (w, b));
        else
            placeColumn (band, count == 2 ? twoBandColumn (w, b) : threeBandColumn (w, b));
    }

    distortionLabel.setBounds (columnCaptionSize);
    lowsLabel.setBounds (columnCaptionSize);
    midsLabel.setBounds (columnCaptionSize.withX (w / 3));
    // The highs caption is at the second column's edge, w / 2, with two bands, and at the last
    // third with three.
    highsLabel.setBounds (columnCaptionSize.withX (count == 2 ? w / 2 : 2 * (w / 3)));
    placeCrossovers (count);
    for (size_t i = 0; i < bandCountButtons.size(); ++i)
        bandCountButtons[i].setBounds (w - bandCountButtonPlaces[i].first, 0, bandCountButtonPlaces[i].second, bandCountButtonHeight);
    // Visibility is set after placement, for the same count.
    showBands (count);
}

void MultibandDistortionWindow::placeColumn (Band& band, const Column& c)
{
    band.drive.setBounds (c.drive);
    band.mix.setBounds (c.mix);
    band.slope.setBounds (c.slope);
    const R* buttons[] = {&c.tube, &c.retro, &c.hard, &c.yuck};
    for (size_t style = 0; style < band.styles.size(); ++style)
        band.styles[style].setBounds (*buttons[style]);
    band.styleLabel.setBounds (c.style);
    band.driveLabel.setBounds (c.driveCaption);
    band.mixLabel.setBounds (c.mixCaption);
    // The slope read-out sits at the square's top left, 3 pixels in.
    band.slopeLabel.setBounds (c.slope.getX() + slopeReadoutInset, c.slope.getY() + slopeReadoutInset, slopeReadoutW, slopeReadoutH);
}

void MultibandDistortionWindow::placeCrossovers (int count)
{
    const int w = getWidth();
    // With two bands the one crossover sits on the separator in the middle; otherwise on the thirds.
    const int low = count == 2 ? w / 2 : w / 3, high = 2 * (w / 3);
    lowCrossover.setBounds (low - 18, crossoverY, crossoverW, crossoverH);
    lowCrossoverLabel.setBounds (low - 20, crossoverLabelY, crossoverLabelW, crossoverH);
    highCrossover.setBounds (high - 18, crossoverY, crossoverW, crossoverH);
    highCrossoverLabel.setBounds (high - 20, crossoverLabelY, crossoverLabelW, crossoverH);
}

void MultibandDistortionWindow::showBands (int count)
{
    for (int b = 1; b <= maximumBands; ++b)
    {
        auto& band = bands[(size_t) b - 1];
        const bool shown = b <= count;
        // The casts give the list one element type.
        for (juce::Component* c : {(juce::Component*) &band.drive, (juce::Component*) &band.mix, (juce::Component*) &band.slope,
                                   (juce::Component*) &band.styleLabel, (juce::Component*) &band.driveLabel,
                                   (juce::Component*) &band.mixLabel, (juce::Component*) &band.slopeLabel})
            c->setVisible (shown);
        for (auto& button : band.styles)
            button.setVisible (shown);
    }
    // One band shows only "distortion:". Two bands add "lows:", "highs:" and the low crossover.
    // Three bands add "mids:" and the high crossover.
    distortionLabel.setVisible (count == 1);
    lowsLabel.setVisible (count >= 2);
    highsLabel.setVisible (count >= 2);
    midsLabel.setVisible (count == 3);
    lowCrossover.setVisible (count >= 2);
    lowCrossoverLabel.setVisible (count >= 2);
    highCrossover.setVisible (count == 3);
    highCrossoverLabel.setVisible (count == 3);
}

//==============================================================================
// Painting

void MultibandDistortionWindow::paint (juce::Graphics& g)
{
    const int count = bandCount();
    // Only the shown bands get a display.
    for (int b = 1; b <= count; ++b)
        drawDisplay (g, b, gridDivisions (count));

    g.setColour (juce::Colours::black);
    const int w = getWidth(), h = getHeight();
    if (count == 3)
    {
        g.fillRect (w / 3, 0, 1, h);
        g.fillRect (2 * w / 3, 0, 1, h);
    }
    else if (count == 2)
        g.fillRect (w / 2, 0, 1, h);

    g.setColour (juce::Colours::white);
    // White behind each visible crossover box, so its value label reads on it.
    for (auto* box : {&lowCrossover, &highCrossover})
        if (box->isVisible())
            g.fillRect (box->getBounds());
}

void MultibandDistortionWindow::drawDisplay (juce::Graphics& g, int b, int divisions)
{
    const auto& band = bands[(size_t) b - 1];
    // The display follows the slope knob's bounds, so placeColumn also moves the display.
    const auto square = band.slope.getBounds();
    const int x0 = square.getX(), y0 = square.getY(), s = square.getWidth();
    g.setColour (juce::Colours::white);
    g.fillRect (square);

    // For example, s 139 with 4 divisions gives a step of 34.75, so lines are offset by 34, 69,
    // 104 and 139.
    const float step = (float) s / (float) divisions;
    auto gridLines = [&] (int i)
    {
        const int offset = (int) ((float) i * step);
        g.drawRect (x0 + offset, y0, 1, s, 1);
        g.drawRect (x0, y0 + offset, s, 1, 1);
    };
    for (int i = 1; i <= divisions; ++i)
    {
        // The middle line, at divisions / 2, is black; the rest are light grey.
        g.setColour (i == divisions / 2 ? juce::Colours::black : juce::Colours::lightgrey);
        gridLines (i);
    }
    // Later grey lines cross the centre lines: draw those once more on top.
    g.setColour (juce::Colours::black);
    gridLines (divisions / 2);

    const auto& p = parameters.bands[(size_t) b - 1];
    TransferCurve curve;
    // The mode is read from the parameter, while drive, slope and mix come from their bound knobs.
    curve.mode = (int) p.mode.convertFrom0to1 (p.mode.getValue());
    curve.drive = (float) band.drive.getValue();
    curve.slope = (float) band.slope.getValue();
    curve.mix = (float) band.mix.getValue();
    g.setColour (juce::Colours::grey);
    g.strokePath (curve.path ((float) x0, (float) y0, s), juce::PathStrokeType (2.0f));
}
