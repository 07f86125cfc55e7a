// The processor's library and its one route for an instrument change: the audio thread follows
// "Current Instrument" and the change thread loads; the message thread keeps "ID Num" in line.
#include "PluginProcessor.h"

#include "library/InstrumentLibrary.h"
#include "library/LibraryLocation.h"
#include "parameters/ParameterTable.h"

namespace
{
namespace ID = ParameterIDs;
}

void Tessivo_DorvexAudioProcessor::readLibrary()
{
    library.readFirstTime();

    // A window opened before the first prepare (the standalone application before it has an audio
    // device) shows empty lists: it reads everything again, as after a state restore.
    if (getActiveEditor() != nullptr)
        refreshCounter = (int) refreshCounter.getValue() + 1;
}

void Tessivo_DorvexAudioProcessor::chooseLibraryFolder (const juce::File& folder)
{
    LibraryLocation::chooseForUser (folder);

    if (library.isPending())
    {
        library.setFolder (folder); // the first prepare reads it
        return;
    }

    decideInstrument (
        [this, folder]
        {
            library.readFrom (folder);
            loadInstrumentByIdNumber();
        });
}

const std::vector<Instrument>& Tessivo_DorvexAudioProcessor::instrumentsOnPage (int page) const { return library.listOnPage (page); }

void Tessivo_DorvexAudioProcessor::chooseInstrument (int instrumentCode)
{
    const EditHistory::SoundChange step (history, "instrument");
    // One gesture for the host; the audio thread's next block follows the new code (followInstrumentCode).
    auto* parameter = parameters.getParameter (ID::currentInstrument);
    if ((int) parameter->convertFrom0to1 (parameter->getValue()) == instrumentCode)
        return;
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) instrumentCode));
    parameter->endChangeGesture();
    keepIdNumberInLine (instrumentCode);
}

void Tessivo_DorvexAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Host automation reaches the tree when the parameter tree writes its values back (message thread).
    if (property == juce::Identifier ("value") && tree.getProperty ("id").toString() == ID::currentInstrument)
        keepIdNumberInLine ((int) (double) tree.getProperty ("value"));
}

void Tessivo_DorvexAudioProcessor::keepIdNumberInLine (int instrumentCode)
{
    if (instrumentCode == handledInstrumentCode)
        return;
    handledInstrumentCode = instrumentCode;

    // The saved state reloads the instrument by its number, whoever changed the code.
    if (const auto* instrument = library.instrumentForCode (instrumentCode))
        parameters.getParameterAsValue (ID::idNumber) = instrument->idNumber;
}

void Tessivo_DorvexAudioProcessor::followInstrumentCode()
{
    // While a restore, a prepare or a folder choice decides the instrument, the code it leaves is
    // not a choice to follow: it names what that decision loaded.
    const int decisions = instrumentDecisions.load();
    if ((decisions & 1) != 0)
        return;
    // A change dropped because the code had moved on is asked for again if the code comes back.
    if (const int dropped = droppedInstrumentCode.exchange (-1); dropped >= 0 && dropped == followedInstrumentCode)
        followedInstrumentCode = -1;
    if (const int decided = decidedInstrumentCode.exchange (-1); decided >= 0)
        followedInstrumentCode = decided;

    const int code = truncated (raw.currentInstrument);
    if (code == followedInstrumentCode)
        return;

    // While the message thread replaces the library lists, the code is looked at again next block.
    const auto namesInstrument = library.tryNamesInstrument (code);
    if (! namesInstrument.has_value() || instrumentDecisions.load() != decisions)
        return;
    followedInstrumentCode = code;
    if (! *namesInstrument)
        return;

    sampler.synth.expectSoundChange(); // a note starting in this block sounds the new instrument

    if (! isNonRealtime())
    {
        instrumentChanges->request (code, false); // the change thread fades a sounding note and loads
        return;
    }

    changeInstrumentOffline (code);
}

void Tessivo_DorvexAudioProcessor::changeInstrumentOffline (int code)
{
    // Offline, the change is complete before this block renders, and a sounding note starts its
    // fade in this block: the same in every render. A load that does not end in time is given up, so
    // the render keeps the instrument in place throughout instead of swapping it at some later block.
    if (folderToLoad (code) == juce::File())
        return;
    if (sampler.anyNoteActive())
        sampler.startQuickFade();
    const auto ticket = instrumentChanges->request (code, true);
    if (! instrumentChanges->waitUntilDone (ticket, offlineLoadWait.load()) && instrumentChanges->cancel (ticket))
        ++offlineLoadsGivenUp;
}

void Tessivo_DorvexAudioProcessor::waitForInstrumentChanges() { instrumentChanges->waitUntilIdle(); }

void Tessivo_DorvexAudioProcessor::instrumentRequested (int instrumentCode)
{
    // The tree's listener misses a code that went away and came back between two write-backs (a
    // host's automation, a decision's renaming): the message thread hears of every request too.
    juce::MessageManager::callAsync (
        [processor = selfReference, instrumentCode]
        {
            if (processor != nullptr)
                processor->keepIdNumberInLine (instrumentCode);
        });
}

bool Tessivo_DorvexAudioProcessor::stillWants (int instrumentCode)
{
    const bool wanted = (instrumentDecisions.load() & 1) == 0 && truncated (raw.currentInstrument) == instrumentCode;
    if (! wanted)
        droppedInstrumentCode = instrumentCode; // its sounds are not installed: see followInstrumentCode
    return wanted;
}

void Tessivo_DorvexAudioProcessor::decideInstrument (const std::function<void()>& decide)
{
    // Message thread (or the host's, while nothing renders). The audio thread neither follows nor
    // installs a code while the count is odd, and takes the code left in place as followed.
    ++instrumentDecisions;
    decide();
    decidedInstrumentCode = truncated (raw.currentInstrument);
    ++instrumentDecisions;
}

void Tessivo_DorvexAudioProcessor::nameLoadedInstrument (int instrumentCode)
{
    // "Current Instrument" names what plays, so that a host that sets this code changes nothing and
    // one that sets another changes the instrument. "ID Num" already names it.
    handledInstrumentCode = instrumentCode;
    auto* parameter = parameters.getParameter (ID::currentInstrument);
    if ((int) parameter->convertFrom0to1 (parameter->getValue()) != instrumentCode)
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) instrumentCode));
}

juce::File Tessivo_DorvexAudioProcessor::folderToLoad (int instrumentCode)
{
    const auto folder = library.folderForCode (instrumentCode);
    return folder != juce::File() && ! sampler.hasLoadedFolder (folder) ? folder : juce::File();
}

void Tessivo_DorvexAudioProcessor::loadInstrumentByIdNumber()
{
    const int idNumber = truncated (raw.idNumber);
    if (idNumber == 0)
        return;

    if (const auto instrument = library.findByIdNumber (idNumber))
    {
        if (const auto folder = library.folderFor (*instrument); folder != juce::File())
            sampler.loadInstrument (folder);
        if (const auto code = library.codeForIdNumber (idNumber))
            nameLoadedInstrument (*code);
    }
    else if (library.isPending()) // before the first prepare nothing has been read yet
    {
        return;
    }
    else if (library.listsNothing()) // the library's own line says why
    {
        loadMessages.clear (LoadMessages::Topic::sound);
    }
    else
    {
        loadMessages.set (LoadMessages::Topic::sound, "No instrument has number " + juce::String (idNumber) + " in the settings texts of " +
                                                          InstrumentLibrary::settingsFolder (library.getFolder()).getFullPathName());
    }
}
