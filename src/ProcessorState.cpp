// Saved state and the default-settings action of the processor.
#include "PluginProcessor.h"

#include "parameters/ParameterTable.h"
#include "state/StateBlockCheck.h"
#include "state/StateProperties.h"

namespace
{
void bumpRefreshCounter (juce::Value& counter) { counter = (int) counter.getValue() + 1; }
}

void Tessivo_DorvexAudioProcessor::repairRestoredParameters (juce::ValueTree& restored)
{
    // The parameter tree sets a parameter from every child that names it, takes a value that is not a
    // number as it stands, and resets a parameter without a child to its default. A restored block
    // that lacks a parameter or holds no number for it (an older or a damaged state) keeps the
    // current value instead.
    juce::StringArray named;
    for (auto child : restored)
    {
        const auto id = child.getProperty ("id").toString();
        if (parameters.getParameter (id) == nullptr)
            continue;
        named.addIfNotAlreadyThere (id);
        if (! child.hasProperty ("value") || ! std::isfinite ((double) child.getProperty ("value")))
            child.setProperty ("value", parameters.getRawParameterValue (id)->load(), nullptr);
    }

    for (auto* parameter : getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
        if (! named.contains (id))
            restored.appendChild (juce::ValueTree ("PARAM", {{"id", id}, {"value", parameters.getRawParameterValue (id)->load()}}),
                                  nullptr);
    }
}

void Tessivo_DorvexAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // A state a host thread handed over and the message thread has not restored yet is what the
    // instance will be: saving returns it as given.
    if (auto waiting = pendingRestore.getWaiting())
    {
        destData = std::move (*waiting);
        return;
    }

    // copyState first writes values the tree's timer has not written back yet, so a change made just
    // before the host saves is not lost.
    // The dropped sample's audio was encoded when it was dropped: saving only copies it in.
    juce::MemoryOutputStream stream (destData, true);
    auto state = parameters.copyState();
    if (const auto audio = droppedSampleAudio.audioFor (state.getProperty (StateProperties::customSample).toString()))
        state.setProperty (StateProperties::customSampleAudio, juce::var (audio->getData(), audio->getSize()), nullptr);
    writePresetInPlace (state);
    state.writeToStream (stream);
}

void Tessivo_DorvexAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    // The window writes the parameter tree on the message thread: the state replaces it there.
    if (auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        messageManager != nullptr && ! messageManager->isThisTheMessageThread())
        pendingRestore.restoreSoon (data, (size_t) sizeInBytes);
    else
        restoreState (data, (size_t) sizeInBytes);
}

void Tessivo_DorvexAudioProcessor::restoreState (const void* data, size_t size)
{
    if (! StateBlockCheck::isSafeToRead (data, size))
        return;

    juce::MemoryInputStream stream (data, size, false);
    auto restored = juce::ValueTree::readFromStream (stream);
    if (! restored.isValid())
        return;

    repairRestoredParameters (restored);
    restoreDroppedSample (restored);
    readPresetInPlace (restored);
    // One decision, whatever the host's call order and whether audio runs: the restored "ID Num"
    // names the instrument, and "Current Instrument" then names the same one.
    decideInstrument (
        [this, &restored]
        {
            parameters.replaceState (restored);
            handledInstrumentCode = truncated (raw.currentInstrument);
            if (truncated (raw.idNumber) != 0)
                loadInstrumentByIdNumber();
            else
                loadRestoredDroppedSample();
        });

    // The audio thread applies the restored settings at the start of its next block; nothing here
    // touches the effect units while it may be processing them.
    requestSettingsUpdate();
    bumpRefreshCounter (refreshCounter);
    rememberRestoredSound();
    // The window's steps led to a sound the host has just replaced.
    history.clear();
}

void Tessivo_DorvexAudioProcessor::loadDefault()
{
    for (const auto& definition : ParameterTable::all())
        if (definition.isIn (ParameterDefinition::resetByDefault))
            if (auto* parameter = parameters.getParameter (definition.id))
                parameter->setValueNotifyingHost (parameter->getDefaultValue());
    sampler.updateADSR();

    requestSettingsUpdate();
    bumpRefreshCounter (refreshCounter);
}

void Tessivo_DorvexAudioProcessor::resetToDefaults()
{
    const EditHistory::SoundChange step (history, "set to default");
    // The distortion and saturation stages are skipped while their settings are replaced in bulk.
    effectsChain.beginBulkChange();
    loadDefault();
    effectsChain.endBulkChange();
}
