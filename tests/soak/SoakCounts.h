/*
 * Tallies how often each soak action happened and holds a few other measures shared across
 * threads. Every action has an atomic counter indexed by Action, and add and get use relaxed order
 * because they are only tallies. It also flags each automated parameter index and keeps the
 * slowest instance close through a compare-exchange loop. print writes one line per action, so
 * names must stay in Action order.
 */
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <iostream>

/** How often each host action ran during a soak, counted from every thread. */
class SoakCounts
{
public:
    enum Action {
        blocks,
        oversizedBlocks,
        poisonedBuffers,
        noteOns,
        noteOffs,
        pitchWheels,
        allNotesOff,
        audioThreadAutomation,
        hostThreadAutomation,
        instrumentCodeFromHost,
        instrumentCodeFromBrowser,
        chooseInstrumentCalls,
        validDrops,
        missingDrops,
        notAudioDrops,
        stateSaves,
        wholeRestores,
        truncatedRestores,
        damagedRestores,
        noiseRestores,
        emptyRestores,
        prepares,
        resets,
        releases,
        nonRealtimeToggles,
        editorsOpened,
        editorsClosed,
        editorPaints,
        instancesClosedDuringLoads,
        /* numActions stays last so that it equals the number of actions and sizes both arrays. */
        numActions
    };

    void add (Action action, std::int64_t amount = 1) noexcept { counts[(size_t) action].fetch_add (amount, std::memory_order_relaxed); }
    std::int64_t get (Action action) const noexcept { return counts[(size_t) action].load (std::memory_order_relaxed); }

    /** Marks the parameter at this index of getParameters() as automated at least once. */
    void noteAutomated (int parameterIndex) noexcept
    {
        /* Indices outside 0 to 255 are dropped, so numAutomated counts only parameters below
           maxParameters. */
        if (parameterIndex >= 0 && parameterIndex < maxParameters)
            automated[(size_t) parameterIndex].store (true, std::memory_order_relaxed);
    }

    /* This counts distinct parameter indices, not automation events. */
    int numAutomated() const noexcept
    {
        int touched = 0;
        for (const auto& flag : automated)
            touched += flag.load (std::memory_order_relaxed) ? 1 : 0;
        return touched;
    }

    /** Keeps the longest time an instance took to close. */
    void noteCloseTime (std::int64_t microseconds) noexcept
    {
        /* On failure compare_exchange_weak reloads worst, and the loop ends once the stored value
           is at least microseconds. For example, if the stored value is 300, a new 500 is stored,
           while a new 200 leaves the loop at once. */
        for (auto worst = worstClose.load(); worst < microseconds && ! worstClose.compare_exchange_weak (worst, microseconds);)
        {
        }
    }

    std::int64_t getWorstCloseMicroseconds() const noexcept { return worstClose.load(); }

    void print (std::ostream& out) const
    {
        static constexpr const char* names[numActions] = {
            "blocks rendered",
            "blocks longer than prepared",
            "buffers handed in holding NaN",
            "note-ons",
            "note-offs",
            "pitch wheel moves",
            "all-notes-off",
            "automation from the audio thread",
            "automation from the host",
            "instrument codes from host",
            "instrument codes from browser",
            "chooseInstrument calls",
            "valid sample drops",
            "missing file drops",
            "non-audio file drops",
            "state saves",
            "whole state restores",
            "truncated state restores",
            "damaged state restores",
            "noise state restores",
            "empty state restores",
            "prepareToPlay calls",
            "reset calls",
            "releaseResources calls",
            "setNonRealtime toggles",
            "editors opened",
            "editors closed",
            "editor paints",
            "instances closed while loading",
        };
        /* Each action prints on its own line, indented, with its current count. */
        for (int action = 0; action < numActions; ++action)
            out << "  " << names[action] << ": " << get ((Action) action) << "\n";
    }

private:
    static constexpr int maxParameters = 256;
    std::array<std::atomic<std::int64_t>, numActions> counts{};
    std::array<std::atomic<bool>, maxParameters> automated{};
    std::atomic<std::int64_t> worstClose{0};
};
