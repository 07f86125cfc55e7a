#pragma once

#include "library/Instrument.h"
#include "library/InstrumentCode.h"
#include "library/LoadMessages.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <optional>
#include <vector>

/** The instrument lists of the library one plug-in instance reads: where it lies, what its settings
    texts list, the browser pages, what an instrument code names, and what the window says when the
    library cannot be read.

    Threads: the lists are read and replaced on the message thread (or the host's preparing thread,
    for the first read) and read there without a lock; the replacement happens under `lock`, which
    the instrument-change thread takes for a folder and the audio thread only ever tries. */
class LibraryModel
{
public:
    explicit LibraryModel (LoadMessages& messagesToWrite);

    /** The folder this instance reads: the one read or set last, else where the library lies now
        (LibraryLocation). Any thread but audio. */
    juce::File getFolder() const;

    /** Decides the folder the first read takes (a tool's option, a test, the window before the first
        prepare); the lists are not read. */
    void setFolder (const juce::File& folder);

    /** True until the lists have been read once. */
    bool isPending() const noexcept { return pending; }

    /** Reads the lists for the first time, from the folder set or else where the library lies now. */
    void readFirstTime();

    /** Reads the lists from this folder, replacing those in place, and says what is wrong with it. */
    void readFrom (const juce::File& folder);

    /** Says in the library's line that the lists are read when the host first prepares the instance. */
    void sayNotReadYet (bool standalone);

    /** The instruments listed on a library page (0-2), in the order of their codes. Message thread. */
    const std::vector<Instrument>& listOnPage (int page) const;

    /** Every listed instrument, sorted by name (a copy). Any thread but audio. */
    std::vector<Instrument> getAllInstruments() const;

    /** The library instrument an instrument code names, or nullptr (the custom sample, a code past the end
        of its list). Message thread, or with the lock held. */
    const Instrument* instrumentForCode (int code) const;

    /** The instrument with this number, if the lists name one. Any thread but audio. */
    std::optional<Instrument> findByIdNumber (int idNumber) const;

    /** The instrument code of the instrument with this number in the lists now, if they name one. Any
        thread but audio. */
    std::optional<int> codeForIdNumber (int idNumber) const;

    /** True when the lists name no instrument at all. Any thread but audio. */
    bool listsNothing() const;

    /** The folder the instrument of this code loads from, or an invalid File when the code names none
        (or the lists are not read yet). Any thread but audio. */
    juce::File folderForCode (int code) const;

    /** Whether the code names a listed instrument, for the audio thread: none when the lists are being
        replaced at this moment (or have not been read yet: false). */
    std::optional<bool> tryNamesInstrument (int code) const;

    /** The folder of a listed instrument; says so in the sound's line when it is not there. */
    juce::File folderFor (const Instrument& instrument) const;

    /** Why a library page lists no instrument, in a few words; empty when it lists some. Message thread. */
    juce::String whyPageIsEmpty (int page) const;

private:
    juce::File folderForCodeLocked (int code) const;

    LoadMessages& messages;
    mutable juce::CriticalSection lock;
    juce::File folder;                                                       // under lock
    std::vector<Instrument> instruments;                                     // every listed instrument, sorted by name; under lock
    std::array<std::vector<Instrument>, InstrumentCode::libraryPages> pages; // under lock
    juce::String emptyLibraryNote;                                           // what an empty list says of the library read last; under lock
    std::atomic<bool> pending{true};
};
