/*
 * Turns the output tap's samples into a filled spectrum outline for the EQ graph, paced by a
 * timer. On each tick, refresh() switches the tap, drains it into the analyser, and, when the
 * analysis moved, rebuilds one y per pixel column and repaints only the covered area. When samples
 * stop, silence is fed after a few quiet ticks so the levels sink until they rest. forget() clears
 * everything once the view is off or hidden. The column count comes from setArea(), so nothing
 * shows before it is called.
 */
#include "gui/SpectrumView.h"

#include "gui/EQBox.h"
#include "looks/Palette.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int quietTicksBeforeFalling = 6; // 200 ms without samples: longer than a host's largest block
// A column's new y must differ from its old y by more than this to count as a visible change.
constexpr float visibleMove = 0.05f;       // pixels
} // namespace

SpectrumView::SpectrumView (juce::Component& graphComponent, OutputTap& outputTap, std::function<double()> rate)
    : graph (graphComponent), tap (outputTap), sampleRate (std::move (rate)), incoming ((size_t) OutputTap::capacity)
{
}

SpectrumView::~SpectrumView()
{
    stopTimer();
    tap.setActive (false);
}

void SpectrumView::setArea (juce::Rectangle<int> newArea)
{
    area = newArea;
    // There is one column per pixel plus one, so the edge reaches the right side: a width of 200
    // gives 201 columns. All columns start at the bottom, which means silent.
    columnTops.assign ((size_t) juce::jmax (0, area.getWidth() + 1), (float) area.getBottom());
    rebuildEdge();
}

void SpectrumView::setOn (bool shouldShow)
{
    on = shouldShow;
    // Turning on only starts the timer; the next tick switches the tap on. Turning off stops the
    // timer and runs one refresh, so the tap goes off and what was shown is forgotten.
    if (on)
        return startTimerHz (refreshHz);
    stopTimer();
    refresh (false);
}

void SpectrumView::timerCallback() { refresh (graph.isShowing()); }

void SpectrumView::refresh (bool onScreen)
{
    const bool wanted = on && onScreen;
    tap.setActive (wanted);
    if (! wanted)
        return forget();

    // There are three cases. Fresh samples reset the quiet count. After six quiet ticks, and until
    // the levels have fallen, one tick's worth of silence is fed (at 48 kHz, 48000 / 30 = 1600
    // samples). Otherwise nothing changed and nothing is analysed.
    if (takeSamples())
    {
        quietTicks = 0;
        holding = true;
    }
    else if (++quietTicks >= quietTicksBeforeFalling && ! fallen)
        analyser.addSilence (juce::roundToInt (sampleRate() / refreshHz));
    else
        return;

    const bool moved = analyser.analyse();
    // With no samples coming, the analysis rests once everything has fallen to the floor.
    fallen = ! moved && quietTicks > 0;
    // The edge is rebuilt only when the analysis moved, and the graph is repainted only if some
    // column moved visibly.
    if (moved && rebuildEdge())
        graph.repaint (area);
}

bool SpectrumView::takeSamples()
{
    bool any = false;
    // Drains the tap, one buffer of its capacity at a time, until pull returns 0.
    while (const int count = tap.pull (incoming.data(), (int) incoming.size()))
    {
        analyser.addSamples (incoming.data(), count);
        any = true;
    }
    return any;
}

void SpectrumView::forget()
{
    // Does nothing unless samples were taken since the last forget, so repeated hidden ticks cost
    // nothing. The repaint is only requested here, so the later paint sees the emptied paths.
    if (! holding)
        return;
    holding = false;
    quietTicks = 0;
    fallen = false;
    analyser.clear();
    if (! edge.isEmpty())
        graph.repaint (area);
    std::fill (columnTops.begin(), columnTops.end(), (float) area.getBottom());
    edge.clear();
    fill.clear();
}

float SpectrumView::columnY (int column, double rate) const
{
    // The column covers the frequencies from its left to its right edge; a bin's peak shows in it.
    const auto width = (float) area.getWidth();
    const double low = EQBox::xToFrequency ((float) column - 0.5f, width), high = EQBox::xToFrequency ((float) column + 0.5f, width);
    const float level = analyser.levelDb (low, high, rate);
    // Maps 0 dB to the top and -90 dB to the bottom, so -45 dB lands halfway; levels outside that
    // range are clamped to the area.
    const float y = juce::jmap (level, bottomDb, topDb, (float) area.getBottom(), (float) area.getY());
    return juce::jlimit ((float) area.getY(), (float) area.getBottom(), y);
}

bool SpectrumView::rebuildEdge()
{
    const double rate = sampleRate();
    bool moved = false;
    for (size_t column = 0; column < columnTops.size(); ++column)
    {
        const float y = columnY ((int) column, rate);
        // Every column is still stored after a move has been found, so columnTops always matches
        // the latest analysis.
        moved = moved || std::abs (y - columnTops[column]) > visibleMove;
        columnTops[column] = y;
    }
    if (! moved)
        return false;

    edge.clear();
    fill.clear();
    const auto bottom = (float) area.getBottom();
    if (std::all_of (columnTops.begin(), columnTops.end(), [bottom] (float y) { return y >= bottom; }))
        return true; // all below the graph: nothing to draw, not even the edge along the bottom

    const auto left = (float) area.getX();
    for (size_t column = 0; column < columnTops.size(); ++column)
    {
        const juce::Point<float> point (left + (float) column, columnTops[column]);
        if (column == 0)
            edge.startNewSubPath (point);
        else
            edge.lineTo (point);
    }
    // The fill is the edge closed down to the bottom-right corner and back along the bottom to the
    // left.
    fill = edge;
    fill.lineTo ((float) area.getRight(), bottom);
    fill.lineTo (left, bottom);
    fill.closeSubPath();
    return true;
}

void SpectrumView::draw (juce::Graphics& g) const
{
    if (edge.isEmpty())
        return;
    g.setColour (Palette::spectrumFill);
    g.fillPath (fill);
    g.setColour (Palette::spectrumEdge);
    g.strokePath (edge, juce::PathStrokeType (1.0f));
}
