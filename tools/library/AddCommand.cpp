/*
 * Adds a set of audio files to an instrument library as one named instrument. run keeps a fixed
 * order: check the name, open every file, find each file's root and refuse shared roots, then read
 * the library, decide whether an existing instrument is replaced, choose its number and compose
 * the new user settings text. Only when all of that has passed does it write the samples and
 * settings into a LibraryTransaction and commit. sources, number, settingsText, keepsListing and
 * replacing carry the results from step to step.
 */
#include "AddCommand.h"

#include "KeyMap.h"
#include "LibraryTransaction.h"
#include "LibraryView.h"
#include "RootDescription.h"
#include "UserSettingsText.h"

#include "library/InstrumentLibrary.h"
#include "tuning/NoteName.h"
#include "tuning/RootFinder.h"

#include <algorithm>
#include <map>

namespace
{
constexpr int libraryNameLength = 11; // "RRR-LLL-HHH"
constexpr int defaultGroup = 0;

/** The part of a source file's name kept after the new range fields; a name already in the library's
    form loses its old fields. */
juce::String restOfName (const juce::String& fileName)
{
    // A name in the library's form loses its first 11 characters and the spaces after them; any
    // other name is kept whole, and the new range fields go before it.
    return KeyMap::followsNaming (fileName) ? fileName.substring (libraryNameLength).trimStart() : fileName;
}

int wavBitsFor (const juce::AudioFormatReader& reader)
{
    // Floating-point data or more than 24 bits are written at 32 bits, 17 to 24 bits at 24, and
    // anything up to 16 at 16. Example: a 20-bit source gets 24 bits.
    if (reader.usesFloatingPointData || reader.bitsPerSample > 24)
        return 32;
    return reader.bitsPerSample > 16 ? 24 : 16;
}

/** The settings texts with the user's own one replaced, or added when it is new, at the given end: the
    plug-in reads the texts in the directory's order, which the tool cannot know. */
std::vector<juce::String> textsWithUserSettings (const LibraryView& view, const juce::String& userText, bool userFirst)
{
    std::vector<juce::String> texts;
    // settingsFiles and settingsTexts are read index by index as one list; the user's own file is
    // skipped by name so that its text appears once, at the chosen end.
    for (size_t i = 0; i < view.settingsFiles.size(); ++i)
        if (view.settingsFiles[i].getFileName() != UserSettingsText::fileName)
            texts.push_back (view.settingsTexts[i]);
    texts.insert (userFirst ? texts.begin() : texts.end(), userText);
    return texts;
}

bool sameRecords (const std::vector<Instrument>& a, const std::vector<Instrument>& b)
{
    // Only name, number and group are compared, in order, and the lengths must match; the field
    // the new record sets to -1 is not compared.
    return std::equal (a.begin(), a.end(), b.begin(), b.end(),
                       [] (const Instrument& x, const Instrument& y)
                       { return x.name == y.name && x.idNumber == y.idNumber && x.group == y.group; });
}
} // namespace

AddCommand::AddCommand (Options optionsToUse, std::ostream& output, std::ostream& errors)
    : options (std::move (optionsToUse)), out (output), err (errors)
{
    formats.registerBasicFormats();
}

int AddCommand::refuse (const juce::String& message)
{
    err << "tessivo-library add: " << message << "\n";
    return 1;
}

bool AddCommand::reject (const juce::String& message)
{
    refuse (message);
    return false;
}

int AddCommand::run()
{
    // Each check runs only when those before it passed, so no root is searched while a file is
    // unreadable.
    if (! checkName() || ! openFiles() || ! findRoots() || ! checkDistinctRoots())
        return 1;
    if (options.group && (*options.group < 0 || *options.group >= LibraryView::numGroups))
        return refuse ("--group must be 0, 1 or 2");

    const auto view = LibraryView::read (options.library, formats, false);
    const bool folderExists = options.library.getChildFile (options.name).exists();
    const auto* listed = view.find (options.name);
    // An instrument counts as present when its folder exists or the settings list it; either case
    // needs --replace.
    if ((folderExists || listed != nullptr) && ! options.replace)
        return refuse (
            options.name.quoted() + " is already in " + options.library.getFullPathName() +
            (listed != nullptr ? " (listed with number " + juce::String (listed->record.idNumber) + ")" : juce::String (" (a folder)")) +
            "; give --replace to replace its samples");

    // keepsListing means the settings already name the instrument, so its number and group stay
    // and no settings text is written; replacing only changes the wording printResult uses.
    keepsListing = listed != nullptr;
    replacing = folderExists || listed != nullptr;
    if (! chooseNumber (view) || ! composeSettings (view))
        return 1;

    // Nothing reaches the library before every check above has passed: samples and settings go
    // into the transaction's staged places and arrive only through commit.
    LibraryTransaction transaction (options.library);
    if (auto begun = transaction.begin(); begun.failed())
        return refuse ("cannot write in " + options.library.getFullPathName() + " (" + begun.getErrorMessage() +
                       "): the command needs the rights for that folder. Run it with sudo for the system library, "
                       "or give --library DIR for a library of your own");

    if (auto written = writeSamples (transaction.stagedInstrumentFolder()); written.failed())
        return refuse (written.getErrorMessage());
    // When the listing is kept, the staged settings file stays unwritten and commit gets an empty
    // file name for it.
    if (! keepsListing && ! transaction.stagedSettingsFile().replaceWithText (settingsText, false, false, "\n"))
        return refuse ("cannot write " + transaction.stagedSettingsFile().getFullPathName());
    if (auto committed =
            transaction.commit (options.name, keepsListing ? juce::String() : juce::String (UserSettingsText::fileName), options.replace);
        committed.failed())
        return refuse (committed.getErrorMessage());

    printResult();
    return 0;
}

bool AddCommand::checkName()
{
    if (const auto why = UserSettingsText::whyNameIsRefused (options.name); why.isNotEmpty())
        return reject ("the name " + options.name.quoted() + " is refused: " + why);
    return true;
}

bool AddCommand::openFiles()
{
    bool allOpen = true;
    // Every file is tried even after one fails, so a single run reports all unreadable files; each
    // source is kept, with a null reader on failure.
    for (const auto& argument : options.files)
    {
        Source source;
        source.argument = argument;
        source.file = options.workingDirectory.getChildFile (argument);
        source.sample = SampleFile::open (formats, source.file);
        if (source.sample.reader == nullptr)
            allOpen = reject (argument + ": " + (source.file.existsAsFile() ? "not audio that can be read" : "no such file"));
        sources.push_back (std::move (source));
    }
    return allOpen;
}

bool AddCommand::parseGivenRoots (std::vector<std::optional<int>>& given)
{
    // given[i] is the root from --root for sources[i], or nullopt when none was given for it.
    given.assign (sources.size(), std::nullopt);
    for (const auto& text : options.roots)
    {
        // With FILE=NOTE the text is split at the last '=', and FILE is matched against both the
        // argument as typed and the bare file name, so it may match several sources; a later
        // --root for the same file overwrites an earlier one. Example: --root kick.wav=C2.
        const bool named = text.containsChar ('=');
        const auto note = NoteName::parse (named ? text.fromLastOccurrenceOf ("=", false, false) : text);
        if (! note)
            return reject ("--root " + text + ": not a note from 0 to 127 (a number or a name like C2, F#1, Eb0)");
        if (! named && sources.size() != 1)
            return reject ("--root " + text + ": with several files, say which one: --root FILE=NOTE");

        const auto fileText = text.upToLastOccurrenceOf ("=", false, false);
        bool matched = ! named;
        for (size_t i = 0; i < sources.size(); ++i)
            if (! named || sources[i].argument == fileText || sources[i].file.getFileName() == fileText)
                given[i] = note, matched = true;
        if (! matched)
            return reject ("--root " + text + ": " + fileText + " is none of the files given");
    }
    return true;
}

bool AddCommand::findRoots()
{
    std::vector<std::optional<int>> given;
    if (! parseGivenRoots (given))
        return false;

    bool allFound = true;
    for (size_t i = 0; i < sources.size(); ++i)
    {
        auto& source = sources[i];
        // The given root, if any, is handed to RootFinder with the file; each result is printed
        // before any refusal, so the user sees which files lack a pitch.
        source.root = RootFinder::find (*source.sample.reader, source.file, given[i]);
        out << source.argument << ": " << RootDescription::of (source.root) << "\n";
        allFound = allFound && source.root.found();
    }
    if (! allFound)
        return reject ("no instrument made: give the root of every file whose pitch was not found, with --root FILE=NOTE");
    return true;
}

bool AddCommand::checkDistinctRoots()
{
    std::map<int, juce::String> fileByRoot;
    bool distinct = true;
    for (const auto& source : sources)
        if (const auto [it, added] = fileByRoot.emplace (source.root.note, source.argument); ! added)
            distinct = reject (it->second + " and " + source.argument + " both have root " + juce::String (source.root.note) + " (" +
                               NoteName::format (source.root.note) + "): keep one of them, or give another root with --root");
    return distinct;
}

bool AddCommand::chooseNumber (const LibraryView& view)
{
    // A listed instrument keeps its record's number and group; a --number or --group that differs
    // is refused rather than ignored.
    if (keepsListing)
    {
        const auto& record = view.find (options.name)->record;
        if ((options.number && *options.number != record.idNumber) || (options.group && *options.group != record.group))
            return reject (options.name.quoted() + " keeps its number " + juce::String (record.idNumber) + " and group " +
                           juce::String (record.group) + " when replaced; change them in its settings text");
        number = record.idNumber;
        return true;
    }

    if (options.number)
    {
        number = *options.number;
        if (number < 1 || number > highestNumber)
            return reject ("--number must be from 1 to " + juce::String (highestNumber));
        if (view.numberIsTaken (number))
            return reject ("number " + juce::String (number) + " is taken; leave --number out to get the next free one");
        return true;
    }

    // After the highest, so that a number a deleted instrument had (and a saved project may name) comes back last.
    number = view.highestNumber() + 1;
    // The loop runs only when one past the highest number is out of range, and it stops at the
    // first free candidate because number then falls within range. Example: with every number
    // taken but 5 and 9, number becomes 5.
    for (int candidate = 1; number > highestNumber && candidate <= highestNumber; ++candidate)
        if (! view.numberIsTaken (candidate))
            number = candidate;
    if (number > highestNumber)
        return reject ("every number from 1 to " + juce::String (highestNumber) + " is taken");
    return true;
}

bool AddCommand::composeSettings (const LibraryView& view)
{
    if (keepsListing)
        return true;

    // The new text is the user's current settings file, or an empty text when there is none, with
    // the instrument's line added.
    const auto userFile = InstrumentLibrary::settingsFolder (options.library).getChildFile (UserSettingsText::fileName);
    const auto current = userFile.existsAsFile() ? userFile.loadFileAsString() : juce::String();
    const int group = options.group.value_or (defaultGroup);
    settingsText = UserSettingsText::withInstrument (current, options.name, number, group);

    // The plug-in's own reader must see exactly the old records plus the new one, whichever order the
    // directory gives the texts in: a name found inside another's line would otherwise change numbers.
    for (const bool userFirst : {true, false})
    {
        // What the reader should find: the records of the current texts plus the new one, sorted
        // by name with stable_sort, to be compared in order with what it reads from the new texts.
        auto expected = InstrumentLibrary::parseInstruments (textsWithUserSettings (view, current, userFirst));
        expected.push_back ({options.name, -1, number, group});
        std::stable_sort (expected.begin(), expected.end(), [] (const auto& a, const auto& b) { return a.name < b.name; });

        if (! sameRecords (InstrumentLibrary::parseInstruments (textsWithUserSettings (view, settingsText, userFirst)), expected))
            return reject ("the name " + options.name.quoted() +
                           " is refused: the plug-in finds settings lines by plain search, "
                           "and this name is part of another instrument's name (or holds one): their numbers would mix");
    }
    return true;
}

juce::Result AddCommand::writeSamples (const juce::File& folder)
{
    std::vector<int> roots;
    for (const auto& source : sources)
        roots.push_back (source.root.note);
    // KeyMap::split gives one key range per root; since the roots are distinct, each range matches
    // exactly one source, and the files are written in the order of the ranges.
    const auto ranges = KeyMap::split (roots);

    for (const auto& range : ranges)
        for (const auto& source : sources)
            if (source.root.note == range.root)
                if (auto written = writeSample (source, range, folder); written.failed())
                    return written;
    return juce::Result::ok();
}

juce::Result AddCommand::writeSample (const Source& source, const SampleKeyRange& range, const juce::File& folder)
{
    const auto name = restOfName (source.file.getFileName());
    // A file the plug-in reads as it is gets copied byte for byte, under its name with the new
    // range fields.
    if (source.sample.pluginReadsIt)
    {
        const auto target = folder.getChildFile (KeyMap::fileNameFor (range, name));
        out << "  " << target.getFileName() << ": keys " << KeyMap::describeKeys (range) << "\n";
        if (! source.file.copyFileTo (target))
            return juce::Result::fail ("cannot copy " + source.file.getFullPathName() + " to " + target.getFullPathName());
        return juce::Result::ok();
    }

    // Audio the plug-in would not open under this extension: written out as WAV, which it always reads.
    const auto target = folder.getChildFile (
        KeyMap::fileNameFor (range, juce::File::createFileWithoutCheckingPath (name).getFileNameWithoutExtension() + ".wav"));
    out << "  " << target.getFileName() << ": keys " << KeyMap::describeKeys (range) << " (converted to WAV)\n";
    auto& reader = *source.sample.reader;
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileOutputStream> (target);
    if (! stream->openedOk())
        return juce::Result::fail ("cannot write " + target.getFullPathName());
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), reader.sampleRate, reader.numChannels, wavBitsFor (reader), {}, 0));
    if (writer == nullptr)
        return juce::Result::fail ("no WAV writer for " + target.getFullPathName());
    stream.release(); // the writer owns it now
    if (! writer->writeFromAudioReader (reader, 0, reader.lengthInSamples))
        return juce::Result::fail ("converting " + source.file.getFullPathName() + " failed");
    return juce::Result::ok();
}

void AddCommand::printResult()
{
    // The library is read again after the commit, with no formats registered since only the
    // listing is needed, so the number and group printed are the ones the settings now give; when
    // the name is not found, only the first line is printed.
    juce::AudioFormatManager noFormats;
    const auto view = LibraryView::read (options.library, noFormats, false);
    const auto* entry = view.find (options.name);
    out << (replacing ? "replaced " : "added ") << options.name.quoted() << " in " << options.library.getFullPathName();
    if (entry != nullptr)
        out << ": number " << entry->record.idNumber << ", group " << entry->record.group
            << (entry->code ? ", browser code " + juce::String (*entry->code) : juce::String (", not selectable in the browser"));
    out << "\nA newly opened plug-in shows it.\n";
}
