/*
 * The numbered circle of one EQ band. bind attaches it to the band's frequency, gain and Q, place
 * positions it on the graph, setHighlight picks its fill, and the drag, reset and wheel methods
 * write the band's values to the host. bind must run before any drag, reset, scaleQ or getMenu
 * call, because those dereference the parameters, attachments and menu that bind creates. A drag
 * needs beginDrag, then any number of dragTo calls, then endDrag, so that it forms one gesture on
 * frequency and on gain.
 */
#include "EQHandle.h"

#include "looks/Palette.h"

namespace
{
// Alpha of the grey laid over a band that is both focused and switched off.
constexpr juce::uint8 offFocusAlpha = 0xcc;
constexpr float numberFontHeight = 10.0f;
} // namespace

EQHandle::EQHandle (int bandNumber, juce::Font numberFont) : band (bandNumber), font (numberFont)
{
    setInterceptsMouseClicks (false, false);
    // For example "eq-handle-2" for band 2.
    setComponentID ("eq-handle-" + juce::String (band));
}

void EQHandle::bind (const EQBandParameters& bandParameters)
{
    // Kept for describe, resetToDefaults and scaleQ, which read the band's values straight from
    // the parameters.
    parameters = &bandParameters;
    // Values reach the picture through the curve editor, which watches every band value.
    frequency = std::make_unique<juce::ParameterAttachment> (bandParameters.frequency, [] (float) {});
    gain = std::make_unique<juce::ParameterAttachment> (bandParameters.gain, [] (float) {});
    q = std::make_unique<juce::ParameterAttachment> (bandParameters.q, [] (float) {});
    // The menu is made on the first bind only. Each later bind points the same menu at the new
    // band's frequency, so any reference that getMenu handed out stays valid.
    if (menu == nullptr)
        menu = std::make_unique<ParameterMenu> (*this, bandParameters.frequency, [this] { resetToDefaults(); });
    else
        menu->setParameter (bandParameters.frequency);
    // Each typed entry names the parameter its value goes to.
    menu->setTypedItems ({{typeFrequencyItem, &bandParameters.frequency},
                          {typeGainItem, &bandParameters.gain},
                          {typeQItem, &bandParameters.q}});
}

void EQHandle::place (juce::Rectangle<float> newCircle, int graphHeight)
{
    circle = newCircle;
    // paint uses this to clip the circle to the graph's rows.
    graphRows = graphHeight;
    // One pixel around the circle holds its outline's soft edge.
    setBounds (circle.getSmallestIntegerContainer().expanded (1));
    repaint();
}

void EQHandle::setHighlight (bool isFocused, bool isOff)
{
    // Skips the repaint when neither state changes.
    if (focused == isFocused && off == isOff)
        return;
    focused = isFocused;
    off = isOff;
    repaint();
}

void EQHandle::beginDrag()
{
    frequency->beginGesture();
    gain->beginGesture();
}

void EQHandle::dragTo (double hz, float db)
{
    gain->setValueAsPartOfGesture (db);
    frequency->setValueAsPartOfGesture ((float) hz);
}

void EQHandle::endDrag()
{
    gain->endGesture();
    frequency->endGesture();
}

void EQHandle::resetToDefaults()
{
    // Q is left as it is. Each reset is its own complete gesture.
    ParameterMenu::resetAsOneGesture (parameters->gain);
    ParameterMenu::resetAsOneGesture (parameters->frequency);
}

void EQHandle::scaleQ (double ratio)
{
    auto& parameter = parameters->q;
    // The current Q in real units. For example, Q 1.00 with a ratio of 1.1 becomes 1.10, and
    // snapToLegalValue keeps it inside the range.
    const double current = parameter.convertFrom0to1 (parameter.getValue());
    // Wheel notches in a row are one step of the window's undo.
    if (auto* owner = findParentComponentOfClass<EditHistoryOwner>())
        owner->getEditHistory().continueBurst();
    q->setValueAsCompleteGesture (parameter.getNormalisableRange().snapToLegalValue ((float) (current * ratio)));
}

juce::String EQHandle::describe() const
{
    // An empty text until bind has run.
    if (parameters == nullptr)
        return {};
    // "Band 2 Freq Post" names the band as "Band 2 Post".
    const auto name = parameters->frequency.getName (64).replace (" Freq", "");
    return name + ": " + parameters->frequency.getCurrentValueAsText() + ", " + parameters->gain.getCurrentValueAsText() + ", Q " +
           parameters->q.getCurrentValueAsText();
}

void EQHandle::paint (juce::Graphics& g)
{
    // Below the graph the control row's strip covers a circle.
    g.reduceClipRegion (juce::Rectangle<int> (-getX(), -getY(), getParentWidth(), graphRows));
    // Converts the circle from editor-box coordinates to this component's: a circle at (100.5,
    // 50.5) in bounds placed at (99, 49) is drawn at (1.5, 1.5).
    const auto c = circle - getPosition().toFloat();

    // Layered as the fills always were, so a circle's soft edge keeps its colours.
    g.setColour (Palette::lilac);
    g.fillEllipse (c);
    if (focused)
    {
        g.setColour (juce::Colours::pink);
        g.fillEllipse (c);
    }
    if (off)
    {
        g.setColour (juce::Colours::lightgrey);
        g.fillEllipse (c);
    }
    if (focused && off)
    {
        g.setColour (juce::Colours::grey.withAlpha (offFocusAlpha));
        g.fillEllipse (c);
    }
    g.setColour (juce::Colours::black);
    g.drawEllipse (c, 1.0f);
    g.setFont (font.withHeight (numberFontHeight));
    g.drawText (juce::String (band), c, juce::Justification::centred, false);
}
