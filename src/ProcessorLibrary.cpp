// The processor's library: where it lies, reading its lists and loading an instrument by number.
#include "PluginProcessor.h"

#include "engine/InstrumentLibrary.h"
#include "engine/LibraryLocation.h"

#include <optional>

namespace
{
/** What is wrong with a library as read, with the path looked at; empty when it lists instruments. */
juce::String describeLibraryProblem (const juce::File& folder, const std::vector<juce::String>& texts, const std::vector<Instrument>& instruments)
{
    if (! folder.isDirectory())
        return "Library folder not found: " + folder.getFullPathName();
    const auto settings = InstrumentLibrary::settingsFolder (folder).getFullPathName();
    if (texts.empty())
        return "No settings texts in " + settings;
    if (instruments.empty())
        return "No instruments listed in the settings texts of " + settings;
    return {};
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

    loadMessages.set (LoadMessages::Topic::library, describeLibraryProblem (folder, texts, instruments));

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
    }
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
