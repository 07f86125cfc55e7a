// The editor's instrument browser: page tabs, the shown page and the view of an instrument change.
#include "PluginEditor.h"

#include "PluginProcessor.h"

//==============================================================================
// Browser

void Tessivo_DorvexAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != "Current Instrument")
        return;

    const int code = (int) newValue;
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        showInstrumentChange (code);
        return;
    }

    // A host may automate the parameter from its own thread: the components are touched on the
    // message thread, and only if the editor still exists by then.
    juce::MessageManager::callAsync (
        [editor = self, code]
        {
            if (editor != nullptr)
                editor->showInstrumentChange (code);
        });
}

void Tessivo_DorvexAudioProcessorEditor::showInstrumentChange (int code)
{
    if (code == customSampleCode)
        return;

    auto lists = allLists();
    const size_t holder = code >= 200 ? 2 : (code >= 100 ? 1 : 0);
    const int row = code - lists[holder]->list.codeOffset;
    // A code with no instrument (a host automating past the end of a list) shows nothing new.
    if (code < 0 || row >= (int) lists[holder]->list.shownInstruments.size())
        return;

    for (size_t k = 0; k < lists.size(); ++k)
        if (k != holder)
            lists[k]->listBox.deselectAllRows();
    customSampleButton.setToggleState (false, juce::dontSendNotification);
}

void Tessivo_DorvexAudioProcessorEditor::scheduleWaveformRefresh()
{
    // Runs after the message that changed the tree, in which the processor loaded the instrument or
    // started its own 37 ms fade timer; this timer, started later with the same delay, fires after it.
    juce::Timer::callAfterDelay (waveformRefreshDelayMs,
                                 [editor = self]
                                 {
                                     if (editor != nullptr)
                                         editor->refreshWaveform();
                                 });
}

void Tessivo_DorvexAudioProcessorEditor::setList()
{
    const int page = (int) groupSlider.getValue();
    if (page < 0 || page > customSamplePage)
        return;

    auto lists = allLists();
    for (int k = 0; k < (int) lists.size(); ++k)
        lists[(size_t) k]->setVisible (k == page);

    const bool customPage = page == customSamplePage;
    for (juce::Component* c : {(juce::Component*) &customSampleButton, (juce::Component*) &sampleNoteLabel,
                               (juce::Component*) &sampleNoteBox, (juce::Component*) &box})
        c->setVisible (customPage);
}

void Tessivo_DorvexAudioProcessorEditor::moveTab()
{
    const int code = (int) audioProcessor.parameters.getRawParameterValue ("Current Instrument")->load();
    const int idNumber = intParameter ("ID Num");
    int page = customSamplePage;
    if (idNumber != 0)
        page = code >= 200 ? 2 : (code < 100 ? 0 : 1);
    groupSlider.setValue (page, juce::sendNotificationAsync);
}

void Tessivo_DorvexAudioProcessorEditor::turnOnTabForGroup()
{
    const int page = (int) groupSlider.getValue();
    auto tabs = groupTabs();
    if (page >= 0 && page < (int) tabs.size())
        tabs[(size_t) page]->setToggleState (true, juce::sendNotification);
}

void Tessivo_DorvexAudioProcessorEditor::groupTabClicked (int page)
{
    // Turning a radio tab off also sends it a click; only the tab that is now on chooses the page.
    if (!groupTabs()[(size_t) page]->getToggleState())
        return;
    groupSlider.setValue (page, juce::sendNotificationAsync);
    setList();
}

void Tessivo_DorvexAudioProcessorEditor::viewTabClicked (int view)
{
    auto& tab = view == 1 ? preTab : postTab;
    if (!tab.getToggleState())
        return;
    eqBox.viewSlider.setValue (view, juce::sendNotificationAsync);
    eqBox.bindViewedSet();
    eqBox.setMode();
    eqBox.selectBand();
    eqBox.repaint();
}

void Tessivo_DorvexAudioProcessorEditor::deselectAllLists()
{
    for (auto* list : allLists())
        list->listBox.deselectAllRows();
}
