#pragma once

#include "presets/Preset.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <map>

/** The window's undo and redo: one step per editor gesture.

    Parameter steps are heard, not told: the window wraps every change it makes in a host gesture, and a
    host's automation never opens one, so the gestures that begin and end on the message thread are
    exactly the window's edits. Overlapping gestures (an EQ handle moves frequency and gain) are one step;
    a burst of small steps (wheel notches, arrow keys: the control says so with `continueBurst`) on the
    same parameters, each within `burstMilliseconds` of the last, is one step too.

    Whole-sound changes (an instrument choice, a dropped sample, a preset load, "set to default") are
    told, by a `SoundChange` around them: the sound before and after is captured as a preset and a step
    loads it back. Gestures inside one belong to it.

    Threads: message thread only; gesture calls from other threads are ignored. */
class EditHistory : private juce::AudioProcessorListener
{
public:
    static constexpr int minimumSteps = 100;
    static constexpr juce::uint32 burstMilliseconds = 400;

    /** What a sound step needs of the processor: the sound in place as a preset, and loading one. */
    struct Sounds
    {
        std::function<Preset()> capture;
        std::function<void (const Preset&)> load;
    };

    EditHistory (juce::AudioProcessor&, Sounds);
    ~EditHistory() override;

    bool canUndo() const { return steps.canUndo(); }
    bool canRedo() const { return steps.canRedo(); }
    /** "undo Attack", "redo instrument", or empty when there is none. */
    juce::String undoName() const;
    juce::String redoName() const;
    bool undo();
    bool redo();
    /** Forgets every step: a host restored a state. */
    void clear();

    /** The next gesture is a small step of a burst: it joins the last step when that changed the same
        parameters less than `burstMilliseconds` ago. */
    void continueBurst() { burstPending = true; }

    /** Records the whole-sound change made while it lives as one step named `name`. Nested ones are part
        of the outermost. */
    class SoundChange
    {
    public:
        SoundChange (EditHistory&, const juce::String& name);
        ~SoundChange();

    private:
        EditHistory& history;
        bool outermost;
        juce::String name;
        Preset before;
        JUCE_DECLARE_NON_COPYABLE (SoundChange)
    };

private:
    class ParameterStep;
    class SoundStep;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    bool hears() const;
    void commitGestures();
    void add (std::unique_ptr<juce::UndoableAction>, bool continuesLastStep);
    /** Runs a step's change without hearing it as a new edit. */
    void replay (const std::function<void()>& change);

    juce::AudioProcessor& processor;
    Sounds sounds;
    juce::UndoManager steps;
    std::map<int, float> openGestures;                    // parameter index -> value when its gesture began
    std::map<int, std::pair<float, float>> closedGestures; // of the step being gathered: before, after
    juce::String lastStepKey;                              // which parameters the last step changed
    juce::uint32 lastStepTime = 0;
    int soundChangeDepth = 0;
    bool replaying = false;
    bool burstPending = false;
};

/** The window that owns an edit history (its menus offer undo and redo). */
struct EditHistoryOwner
{
    virtual ~EditHistoryOwner() = default;
    virtual EditHistory& getEditHistory() = 0;
};
