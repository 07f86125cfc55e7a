#include "BrowserList.h"

#include "looks/Resources.h"

namespace
{
constexpr float rowFontShare = 0.6f;   // of the row height
constexpr int selectedFillWidth = 294; // stops short of the scroll bar's track
constexpr int selectedEdgeX = 293;
constexpr int listWidth = 312, listHeight = 304;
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
        g.setColour (juce::Colour (selectedRowColour));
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
        selectionValue = lastRowSelected + codeOffset;
}

BrowserList::BrowserList()
{
    // The model is declared after the list box, so it is handed over once both exist and taken back
    // before it goes.
    listBox.setModel (&list);
    listBox.setMultipleSelectionEnabled (false);
    addAndMakeVisible (listBox);
}

BrowserList::~BrowserList() { listBox.setModel (nullptr); }

void BrowserList::resized()
{
    // The list box is 3 pixels taller than the page, so its last pixels are clipped by the editor.
    listBox.setBounds (0, 0, listWidth, listHeight);
}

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
