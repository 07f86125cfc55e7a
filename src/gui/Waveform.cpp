/*
 * Draws the loaded sample as a line over the background, working the line out once per new
 * overview or size change so that paint only strokes a cached path. show and resized both lead to
 * rebuildLine, which asks pickPoints for values and turns them into a rounded path whose x is the
 * point's index. A caption label along the bottom shows the note text, and a right-click builds a
 * menu that calls back into the window.
 */
#include "Waveform.h"

#include "gui/ControlSetup.h"
#include "looks/Palette.h"

namespace
{
constexpr float cornerRadius = 20.0f;
constexpr int noteHeight = 15;
constexpr float noteFontHeight = 11.0f;
} // namespace

Waveform::Waveform()
{
    // Nothing of its own is opaque: the background picture shows through.
    setComponentID ("waveform");
    setOpaque (false);

    note.setComponentID ("root-note");
    ControlSetup::caption (note, {}, noteFontHeight, juce::Justification::centred);
    note.setColour (juce::Label::backgroundColourId, Palette::card.withAlpha (0.85f));
    note.setBorderSize ({});
    note.setInterceptsMouseClicks (false, false); // a right-click reaches the menu
    addChildComponent (note);
}

void Waveform::showNote (const juce::String& text)
{
    note.setText (text, juce::dontSendNotification);
    // An empty text hides the label, so no empty strip covers the line.
    note.setVisible (text.isNotEmpty());
}

void Waveform::show (std::shared_ptr<const WaveformOverview> newOverview)
{
    // Compares pointers, not contents: a new overview object with equal data still rebuilds.
    if (newOverview == overview)
        return;
    overview = std::move (newOverview);
    rebuildLine();
}

std::vector<float> Waveform::pickPoints (const WaveformOverview* overview, int width)
{
    std::vector<float> points;
    if (overview == nullptr || width <= 0)
        return points;

    const auto numSamples = overview->getSourceLength();
    // A sample shorter than the view gives an integer step of 0, which would never advance: such a
    // sample is drawn one point per sample from the left.
    const auto step = juce::jmax ((juce::int64) 1, numSamples / width);
    // Example: 44100 samples at width 313 give step 140 and 315 points, so the line can run a
    // couple of pixels past the right edge.
    for (juce::int64 p = 0; p < numSamples; p += step)
        points.push_back (overview->bucketAt (p).first);
    return points;
}

void Waveform::rebuildLine()
{
    line.clear();
    const auto points = pickPoints (overview.get(), getWidth());
    if (! points.empty())
    {
        const float h = (float) getHeight();
        juce::Path raw;
        // Starting at mid-height means the first lineTo draws a vertical stroke from the centre to
        // the first value at x 0.
        raw.startNewSubPath (0.0f, (float) (getHeight() / 2));
        for (size_t i = 0; i < points.size(); ++i)
            raw.lineTo ((float) i, h - (points[i] + 1.0f) * h / 2.0f);
        // Rounding smooths the joints between the many short segments; an empty or missing
        // overview leaves line empty, and paint then draws nothing.
        line = raw.createPathWithRoundedCorners (cornerRadius);
    }
    repaint();
}

void Waveform::paint (juce::Graphics& g)
{
    if (line.isEmpty())
        return;
    g.setColour (juce::Colours::mediumpurple);
    g.strokePath (line, juce::PathStrokeType (1.0f));
}

void Waveform::resized()
{
    // The note always keeps the bottom 15 pixels, visible or not.
    note.setBounds (getLocalBounds().removeFromBottom (noteHeight));
    // A new width changes the step and so the number of points: the line must be rebuilt.
    rebuildLine();
}

juce::PopupMenu Waveform::contextMenu()
{
    juce::PopupMenu menu;
    // The menu outlives a click; a window closed meanwhile takes the view with it.
    menu.addItem ("load a sample...",
                  [view = juce::Component::SafePointer<Waveform> (this)]
                  {
                      if (view != nullptr && view->onLoadSample)
                          view->onLoadSample();
                  });
    if (windowMenu)
    {
        menu.addSeparator();
        const auto more = windowMenu();
        // The window's items are copied one by one after a separator; without windowMenu the menu
        // holds only the load item.
        for (juce::PopupMenu::MenuItemIterator items (more); items.next();)
            menu.addItem (items.getItem());
    }
    return menu;
}

void Waveform::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        contextMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition());
}
