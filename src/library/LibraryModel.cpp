/*
 * Reads a library folder's settings texts into one instrument list and per-page lists, writes what
 * is wrong with the folder to the library's load line, and answers lookups by instrument code or
 * id number. Each read builds its lists and note outside the lock and only swaps them in under it.
 * `pending` starts true and is cleared once readFirstTime's lists are in place; until then code
 * lookups name nothing.
 */
#include "library/LibraryModel.h"

#include "library/InstrumentLibrary.h"
#include "library/LibraryLocation.h"

namespace
{
/** What is wrong with a library as read: the line over the waveform, with the path looked at, and the
    few words an empty list shows. Both empty when it lists instruments. */
struct LibraryProblem
{
    juce::String line, listNote;
};

// Checks run from the coarsest fault down and the first match wins: no folder, no visible entries
// (a folder holding only hidden files counts as empty), no settings texts, then texts that list no
// instrument. A folder passing all four gets two empty strings.
LibraryProblem describeLibraryProblem (const juce::File& folder, const std::vector<juce::String>& texts,
                                       const std::vector<Instrument>& instruments)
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
} // namespace

LibraryModel::LibraryModel (LoadMessages& messagesToWrite) : messages (messagesToWrite) {}

juce::File LibraryModel::getFolder() const
{
    {
        const juce::ScopedLock lists (lock);
        // An empty File means no folder was set or read yet; the fallback location is looked up
        // after the lock is released.
        if (folder != juce::File())
            return folder;
    }
    return LibraryLocation::current();
}

void LibraryModel::setFolder (const juce::File& newFolder)
{
    const juce::ScopedLock lists (lock);
    folder = newFolder;
}

void LibraryModel::readFirstTime()
{
    juce::File chosen;
    {
        const juce::ScopedLock lists (lock);
        // Copied under the lock and read outside it, because the read touches the file system and
        // readFrom takes the lock itself.
        chosen = folder;
    }
    readFrom (chosen != juce::File() ? chosen : LibraryLocation::current());
    // Cleared only after the lists are swapped in, so a thread that sees it false finds them
    // filled.
    pending = false;
}

void LibraryModel::readFrom (const juce::File& newFolder)
{
    auto texts = InstrumentLibrary::readSettingsTexts (newFolder);
    auto listed = InstrumentLibrary::parseInstruments (texts);
    std::array<std::vector<Instrument>, InstrumentCode::libraryPages> newPages;
    // An instrument whose group lies outside the library pages stays in the full list but appears
    // on no page.
    for (const auto& instrument : listed)
        if (instrument.group >= 0 && instrument.group < InstrumentCode::libraryPages)
            newPages[(size_t) instrument.group].push_back (instrument);

    auto problem = describeLibraryProblem (newFolder, texts, listed);
    // Set even when the line is empty, which clears a problem left by an earlier read.
    messages.set (LoadMessages::Topic::library, problem.line);

    {
        // Only exchanges happen under the lock; the lists they replace are freed after it.
        const juce::ScopedLock lists (lock);
        folder = newFolder;
        instruments.swap (listed);
        pages.swap (newPages);
        emptyLibraryNote.swapWith (problem.listNote);
    }
}

void LibraryModel::sayNotReadYet (bool standalone)
{
    messages.set (LoadMessages::Topic::library,
                  standalone
                      ? "Library not read yet: it is read once audio runs. Choose an audio device under Options > Audio/MIDI Settings."
                      : "Library not read yet: it is read when the host first prepares the plug-in to play.");
}

// Any page but 1 or 2 gives page 0's list, so page 5 or -1 shows page 0. No lock is taken here.
const std::vector<Instrument>& LibraryModel::listOnPage (int page) const { return pages[page == 2 || page == 1 ? (size_t) page : 0]; }

const Instrument* LibraryModel::instrumentForCode (int code) const
{
    const int page = InstrumentCode::pageOf (code);
    // The custom sample has no entry in any list, so its page never resolves to an instrument.
    if (page == InstrumentCode::customSamplePage)
        return nullptr;
    const auto& list = listOnPage (page);
    const int position = InstrumentCode::positionOf (code);
    // Position 3 on a page of three instruments is past the end and gives nullptr.
    if (position < 0 || position >= (int) list.size())
        return nullptr;
    return &list[(size_t) position];
}

std::vector<Instrument> LibraryModel::getAllInstruments() const
{
    const juce::ScopedLock lists (lock);
    return instruments;
}

std::optional<Instrument> LibraryModel::findByIdNumber (int idNumber) const
{
    const juce::ScopedLock lists (lock);
    if (const auto* found = InstrumentLibrary::findByIdNumber (instruments, idNumber))
        return *found;
    return std::nullopt;
}

std::optional<int> LibraryModel::codeForIdNumber (int idNumber) const
{
    const juce::ScopedLock lists (lock);
    // Scans page 0 first and each page in position order, so an id number listed twice gives the
    // code of the first found.
    for (int page = 0; page < InstrumentCode::libraryPages; ++page)
        for (size_t position = 0; position < pages[(size_t) page].size(); ++position)
            if (pages[(size_t) page][position].idNumber == idNumber)
                return InstrumentCode::of (page, (int) position);
    return std::nullopt;
}

bool LibraryModel::listsNothing() const
{
    const juce::ScopedLock lists (lock);
    return instruments.empty();
}

juce::File LibraryModel::folderForCode (int code) const
{
    const juce::ScopedLock lists (lock);
    return folderForCodeLocked (code);
}

std::optional<bool> LibraryModel::tryNamesInstrument (int code) const
{
    // Only tries the lock: while another thread holds it, for instance a read swapping lists in,
    // the answer is none instead of a wait.
    const juce::ScopedTryLock lists (lock);
    if (! lists.isLocked())
        return std::nullopt;
    return ! pending && code != InstrumentCode::customSample && instrumentForCode (code) != nullptr;
}

// The caller holds the lock; the folder and lists are read directly.
juce::File LibraryModel::folderForCodeLocked (int code) const
{
    // The lists are filled once, by the first read, before `pending` clears.
    if (pending || code == InstrumentCode::customSample)
        return {};
    const auto* instrument = instrumentForCode (code);
    return instrument != nullptr ? InstrumentLibrary::folderFor (folder, instrument->name) : juce::File();
}

juce::File LibraryModel::folderFor (const Instrument& instrument) const
{
    juce::File library;
    {
        const juce::ScopedLock lists (lock);
        library = folder;
    }
    // Searched outside the lock on the copied folder; a found folder leaves the sound line as it
    // is.
    const auto instrumentFolder = InstrumentLibrary::folderFor (library, instrument.name);
    if (instrumentFolder == juce::File())
        messages.set (LoadMessages::Topic::sound,
                      "Instrument folder not found: \"" + instrument.name + "\" in " + library.getFullPathName());
    return instrumentFolder;
}

juce::String LibraryModel::whyPageIsEmpty (int page) const
{
    // Read before the lock is taken, since `pending` is atomic.
    if (pending)
        return "the library is read when audio starts";
    const juce::ScopedLock lists (lock);
    if (! listOnPage (page).empty())
        return {};
    // A note kept from the last read names a problem with the whole library; with none, only this
    // page is empty.
    return emptyLibraryNote.isNotEmpty() ? emptyLibraryNote : "no instruments in this group";
}
