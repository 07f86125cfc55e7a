// The processor's library: where it lies, reading its lists and loading an instrument by number.
#include "PluginProcessor.h"

#include "engine/InstrumentLibrary.h"
#include "engine/LibraryLocation.h"

#include <optional>

namespace
{
/** What is wrong with a library as read: the line over the waveform, with the path looked at, and the
    few words an empty list shows. Both empty when it lists instruments. */
struct LibraryProblem
{
    juce::String line, listNote;
};

LibraryProblem describeLibraryProblem (const juce::File& folder, const std::vector<juce::String>& texts, const std::vector<Instrument>& instruments)
{
    const auto path = folder.getFullPathName();
    if (! folder.isDirectory())
        return {"Library folder not found: " + path, "no library folder: choose one below"};
    if (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles) == 0)
        return {"Library folder is empty: " + path, "the library folder is empty: choose another below"};
    const auto settings = InstrumentLibrary::settingsFolder (folder).getFullPathName();
    if (texts.empty())
        return {"No settings texts in " + settings, "the library lists no instruments"};
    if (instruments.empty())
        return {"No instruments listed in the settings texts of " + settings, "the library lists no instruments"};
    return {};
}

juce::String notReadYet (juce::AudioProcessor::WrapperType wrapper)
{
    if (wrapper == juce::AudioProcessor::wrapperType_Standalone)
        return "Library not read yet: it is read once audio runs. Choose an audio device under Options > Audio/MIDI Settings.";
    return "Library not read yet: it is read when the host first prepares the plug-in to play.";
}
} // namespace

juce::File Tessivo_DorvexAudioProcessor::getLibraryFolder() const
{
    {
        const juce::ScopedLock lists (libraryLock);
        if (sampler.libraryFolder != juce::File())
            return sampler.libraryFolder;
    }
    return LibraryLocation::current();
}

void Tessivo_DorvexAudioProcessor::chooseLibraryFolder (const juce::File& folder)
{
    LibraryLocation::chooseForUser (folder);

    if (libraryPending)
    {
        // The first prepare reads it.
        const juce::ScopedLock lists (libraryLock);
        sampler.libraryFolder = folder;
        return;
    }

    readLibraryLists (folder);
    loadInstrumentByIdNumber();
}

void Tessivo_DorvexAudioProcessor::readLibrary()
{
    juce::File folder;
    {
        const juce::ScopedLock lists (libraryLock);
        folder = sampler.libraryFolder;
    }
    if (folder == juce::File())
        folder = LibraryLocation::current();

    readLibraryLists (folder);
    sampler.instrumentIdValue.referTo (parameters.getParameterAsValue ("ID Num"));
    libraryPending = false;

    // A window opened before the first prepare (the standalone application before it has an audio
    // device) shows empty lists: it reads everything again, as after a state restore.
    if (getActiveEditor() != nullptr)
        refreshCounter = (int) refreshCounter.getValue() + 1;
}

void Tessivo_DorvexAudioProcessor::readLibraryLists (const juce::File& folder)
{
    auto texts = InstrumentLibrary::readSettingsTexts (folder);
    auto instruments = InstrumentLibrary::parseInstruments (texts);
    auto all = instruments;
    std::vector<Instrument> groups[3];
    for (const auto& instrument : all)
        if (instrument.group >= 0 && instrument.group < 3)
            groups[instrument.group].push_back (instrument);

    auto problem = describeLibraryProblem (folder, texts, instruments);
    loadMessages.set (LoadMessages::Topic::library, problem.line);

    {
        // Only exchanges happen under the lock; the lists they replace are freed after it.
        const juce::ScopedLock lists (libraryLock);
        sampler.libraryFolder = folder;
        sampler.settingsTexts.swap (texts);
        sampler.instruments.swap (instruments);
        allInstruments.swap (all);
        group0Instruments.swap (groups[0]);
        group1Instruments.swap (groups[1]);
        group2Instruments.swap (groups[2]);
        emptyLibraryNote.swapWith (problem.listNote);
    }
}

void Tessivo_DorvexAudioProcessor::sayLibraryIsNotReadYet()
{
    loadMessages.set (LoadMessages::Topic::library, notReadYet (wrapperType));
}

juce::String Tessivo_DorvexAudioProcessor::emptyPageNote (int page) const
{
    if (libraryPending)
        return "the library is read when audio starts";
    const juce::ScopedLock lists (libraryLock);
    if (! instrumentsOnPage (page).empty())
        return {};
    return emptyLibraryNote.isNotEmpty() ? emptyLibraryNote : "no instruments in this group";
}

void Tessivo_DorvexAudioProcessor::loadInstrumentByIdNumber()
{
    const int idNumber = truncated (raw.idNum);
    if (idNumber == 0)
        return;

    std::optional<Instrument> instrument;
    juce::File folder;
    bool libraryListsNothing = false;
    {
        const juce::ScopedLock lists (libraryLock);
        if (const auto* found = InstrumentLibrary::findByIdNumber (sampler.instruments, idNumber))
            instrument = *found;
        folder = sampler.libraryFolder;
        libraryListsNothing = sampler.instruments.empty();
    }

    if (instrument.has_value())
        loadLibraryInstrument (*instrument);
    else if (libraryPending) // before the first prepare nothing has been read yet
        return;
    else if (libraryListsNothing) // the library's own line says why
        loadMessages.clear (LoadMessages::Topic::sound);
    else
        loadMessages.set (LoadMessages::Topic::sound, "No instrument has number " + juce::String (idNumber) + " in the settings texts of "
                                                          + InstrumentLibrary::settingsFolder (folder).getFullPathName());
}

void Tessivo_DorvexAudioProcessor::loadLibraryInstrument (const Instrument& instrument)
{
    juce::File library;
    {
        const juce::ScopedLock lists (libraryLock);
        library = sampler.libraryFolder;
    }
    if (auto folder = InstrumentLibrary::folderFor (library, instrument.name); folder != juce::File())
        sampler.loadInstrument (folder);
    else
        loadMessages.set (LoadMessages::Topic::sound, "Instrument folder not found: \"" + instrument.name + "\" in " + library.getFullPathName());
}
