// The editor's drop zone: file drag and drop, the custom-sample page and its root-note box.
#include "PluginEditor.h"

#include "PluginProcessor.h"

namespace
{
// Maps the 0-11 "Sample Note" choice to the sampler's root offset by subtraction: note 3 gives 0,
// note 5 gives 2 and note 0 gives -3.
constexpr int rootNoteOffset = 3; // "Sample Note" 3 ("C") is the sampler's root offset 0
const char* const acceptedExtensions[] = {".wav", ".mp3", ".aif", ".m4a"};
} // namespace

//==============================================================================
// Drop zone

bool Tessivo_DorvexAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    // The drag is accepted as soon as any one path contains any of the extensions; the remaining
    // paths are not looked at.
    for (const auto& path : files)
        for (auto* extension : acceptedExtensions)
            if (path.contains (extension))
                return true;

    // On refusal the hover look is cleared and repainted, so a highlight left from an earlier
    // enter does not stay on screen.
    dragHover = false;
    repaint();
    return false;
}

void Tessivo_DorvexAudioProcessorEditor::fileDragEnter (const juce::StringArray&, int, int)
{
    // The slider's value changes at once and only its listeners are told later, so
    // turnOnTabForGroup and setList already see the custom page; the sample button is hidden while
    // the drop zone shows.
    dragHover = true;
    groupSlider.setValue (customSamplePage, juce::sendNotificationAsync);
    turnOnTabForGroup();
    setList();
    customSampleButton.setVisible (false);
    repaint();
}

void Tessivo_DorvexAudioProcessorEditor::fileDragExit (const juce::StringArray&)
{
    dragHover = false;
    customSampleButton.setVisible (true);
    repaint();
}

void Tessivo_DorvexAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    for (const auto& path : files)
    {
        if (!isInterestedInFileDrag (files))
            continue;
        // Every path is loaded in turn once the list is accepted, so with several files the last
        // one ends as the custom sample, kept on the processor and in the state's "Custom Sample"
        // property.
        audioProcessor.customSamplePath = path;
        audioProcessor.sampler.loadCustomInst (juce::File (path), intParameter ("Sample Note") - rootNoteOffset);
        const auto name = juce::File (path).getFileName();
        if (name != customSampleButton.getButtonText())
        {
            customSampleButton.setButtonText (name);
            customSampleButton.repaint();
        }
        deselectAllLists();
        // An ID Num of 0 marks the custom sample as the source; moveTab reads it to open the
        // custom page instead of a library page.
        setParameterValue ("ID Num", 0);
        audioProcessor.parameters.state.setProperty ("Custom Sample", path, nullptr);
    }

    dragLook.setColour (juce::TextButton::buttonOnColourId, juce::Colour (lilac));
    customSampleButton.setToggleState (true, juce::dontSendNotification);
    groupSlider.setValue (customSamplePage, juce::sendNotificationAsync);
    setList();
    customSampleButton.setVisible (true);
    refreshWaveform();
    // Set last: showInstrumentChange returns early for customSampleCode, so the lists stay
    // deselected as done above.
    setParameterValue ("Current Instrument", customSampleCode);
    dragHover = false;
    audioProcessor.customSampleLoaded = true;
    repaint();
}

void Tessivo_DorvexAudioProcessorEditor::customSampleClicked()
{
    // The toggle is set without a second click message, so a click while on does not load twice.
    customSampleButton.setToggleState (true, juce::dontSendNotification);
    // Replays the stored drop through filesDropped, so the sample reloads with the current Sample
    // Note; with no stored path only the lists are deselected.
    if (audioProcessor.parameters.state.hasProperty ("Custom Sample"))
        filesDropped (juce::StringArray (audioProcessor.parameters.state.getProperty ("Custom Sample").toString()), 0, 0);
    deselectAllLists();
}

void Tessivo_DorvexAudioProcessorEditor::sampleNoteChanged()
{
    // Reloads only while a custom sample is loaded and its button is on; the box's selected index
    // goes through the same offset, so index 3 gives root offset 0.
    if (audioProcessor.customSampleLoaded && customSampleButton.getToggleState())
        audioProcessor.sampler.loadCustomInst (juce::File (audioProcessor.customSamplePath),
                                               sampleNoteBox.getSelectedItemIndex() - rootNoteOffset);
}
