#pragma once

#include "library/Instrument.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** One group's page of the instrument browser: a list of instrument names whose selection chooses the
    row's instrument (`onChoose` receives its code). */
class BrowserList : public juce::Component, private juce::ScrollBar::Listener
{
public:
    class List : public juce::ListBoxModel
    {
    public:
        List();
        ~List() override;

        int getNumRows() override;
        void paintListBoxItem (int rowNumber, juce::Graphics&, int width, int height, bool rowIsSelected) override;
        void listBoxItemClicked (int row, const juce::MouseEvent&) override;
        void selectedRowsChanged (int lastRowSelected) override;

        std::vector<Instrument> groupInstruments;
        std::vector<Instrument> shownInstruments;
        std::function<void (int instrumentCode)> onChoose;
        juce::Font rowFont;
        int page = 0;
        juce::Image selectedRowImage;
    };

    BrowserList();
    ~BrowserList() override;

    void resized() override;

    /** Rebuilds the shown rows from the whole group (no filter) and refreshes the list box. */
    void search();

    /** Selects every row whose instrument carries this number, each replacing the previous selection. */
    void selectRowsForIdNumber (int idNumber);

    juce::ListBox listBox;
    List list;

private:
    void scrollBarMoved (juce::ScrollBar*, double) override;
};
