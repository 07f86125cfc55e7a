#include "BrowserList.h"

#include "layout/EditorLayout.h"
#include "library/InstrumentCode.h"
#include "looks/Palette.h"
#include "looks/Resources.h"

namespace
{
constexpr float rowFontShare = 0.6f;   // of the row height
constexpr int selectedFillWidth = 294; // stops short of the scroll bar's track
constexpr int selectedEdgeX = 293;
} // namespace

BrowserList::List::List()
    : rowFont (Resources::font (Resources::rowFont, 13.0f)), selectedRowImage (Resources::image (Resources::selectedRow))
{
}

BrowserList::List::~List() = default;

int BrowserList::List::getNumRows() { return (int) shownInstruments.size(); }

void BrowserList::List::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (row < 0 || row >= getNumRows())
        return;

    if (rowIsSelected)
    {
        g.setColour (Palette::lilac);
        g.fillRect (0, 0, selectedFillWidth, height);
        g.drawImage (selectedRowImage, juce::Rectangle<float> ((float) selectedEdgeX, 0.0f, 1.0f, (float) height));
    }

    g.setColour (juce::Colours::black);
    g.setFont (rowFont.withHeight (rowFontShare * (float) height));
    g.drawText (shownInstruments[(size_t) row].name, juce::Rectangle<int> (5, 1, width, height), juce::Justification::centredLeft, true);
}

void BrowserList::List::listBoxItemClicked (int, const juce::MouseEvent&) {}

void BrowserList::List::selectedRowsChanged (int lastRowSelected)
{
    if (lastRowSelected >= 0)
        if (onChoose != nullptr)
            onChoose (InstrumentCode::of (page, lastRowSelected));
}

BrowserList::BrowserList()
{
    // The model is declared after the list box, so it is handed over once both exist and taken back
    // before it goes.
    listBox.setModel (&list);
    listBox.setMultipleSelectionEnabled (false);
    listBox.getVerticalScrollBar().addListener (this);
    addAndMakeVisible (listBox);
}

BrowserList::~BrowserList()
{
    listBox.getVerticalScrollBar().removeListener (this);
    listBox.setModel (nullptr);
}

void BrowserList::scrollBarMoved (juce::ScrollBar* bar, double)
{
    // The look draws the thumb away from where the framework puts it, and the framework repaints only
    // around its own thumb: the whole bar is repainted instead.
    bar->repaint();
}

void BrowserList::resized() { listBox.setBounds (EditorLayout::listBox.rect()); }

void BrowserList::search()
{
    list.shownInstruments.clear();
    for (const auto& instrument : list.groupInstruments)
        list.shownInstruments.push_back (instrument);
    listBox.updateContent();
}

void BrowserList::selectRowsForIdNumber (int idNumber)
{
    for (int row = 0; row < (int) list.shownInstruments.size(); ++row)
        if (list.shownInstruments[(size_t) row].idNumber == idNumber)
        {
            listBox.scrollToEnsureRowIsOnscreen (row);
            listBox.selectRow (row);
        }
}
