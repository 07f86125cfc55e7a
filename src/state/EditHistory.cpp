/*
 * Records parameter gestures and whole-sound changes as steps in a juce::UndoManager. As a
 * listener to the processor, it gathers the begin and end of each parameter gesture on the message
 * thread and commits them as one ParameterStep once no gesture is open. A SoundChange object
 * brackets a sound change, captures the sound before and after, and pushes a SoundStep. While
 * replaying, or while inside a SoundChange, hears() is false, so the changes the history makes
 * itself are not recorded again.
 */
#include "state/EditHistory.h"

#include "parameters/ParameterGesture.h"

#include <utility>
#include <vector>

//==============================================================================
/** Parameters set from one set of values to another. */
class EditHistory::ParameterStep : public juce::UndoableAction
{
public:
    struct Change
    {
        int index;
        float before, after;
    };

    ParameterStep (juce::AudioProcessor& p, std::vector<Change> c) : processor (p), changes (std::move (c)) {}

    bool perform() override { return set (&Change::after); }
    bool undo() override { return set (&Change::before); }

    /** A step on the same parameters that follows at once (a burst of wheel steps) joins this one. */
    juce::UndoableAction* createCoalescedAction (juce::UndoableAction* next) override
    {
        auto* following = dynamic_cast<ParameterStep*> (next);
        // Joins only steps over the same parameters in the same order. The joined step keeps this
        // step's before values and takes the next step's after values, so 0.5 to 0.55 followed by
        // 0.55 to 0.6 becomes 0.5 to 0.6.
        if (following == nullptr || following->changes.size() != changes.size())
            return nullptr;
        auto joined = changes;
        for (size_t i = 0; i < joined.size(); ++i)
        {
            if (following->changes[i].index != joined[i].index)
                return nullptr;
            joined[i].after = following->changes[i].after;
        }
        return new ParameterStep (processor, std::move (joined));
    }

private:
    bool set (float Change::*value)
    {
        const auto& parameters = processor.getParameters();
        // Indices the processor no longer has are skipped, and set always reports success.
        for (const auto& change : changes)
            if (juce::isPositiveAndBelow (change.index, parameters.size()))
                ParameterGesture::setNormalised (*parameters[change.index], change.*value);
        return true;
    }

    juce::AudioProcessor& processor;
    std::vector<Change> changes;
};

/** The whole sound from one preset capture to another. */
class EditHistory::SoundStep : public juce::UndoableAction
{
public:
    // inPlace starts true, so the first perform returns through std::exchange without loading.
    // Only later performs, the redos, load after.
    SoundStep (Sounds& s, Preset b, Preset a) : sounds (s), before (std::move (b)), after (std::move (a)) {}

    // The first perform is the change that was just made: only a redo loads the sound again.
    bool perform() override { return std::exchange (inPlace, false) || load (after); }
    bool undo() override { return load (before); }
    // 10 units plus one per KiB of both presets' sample audio: two 512 KiB blocks give 10 + 1024 =
    // 1034.
    int getSizeInUnits() override { return 10 + (int) ((before.source.audio.getSize() + after.source.audio.getSize()) / 1024); }

private:
    bool load (const Preset& preset)
    {
        sounds.load (preset);
        return true;
    }

    Sounds& sounds;
    Preset before, after;
    bool inPlace = true;
};

//==============================================================================
EditHistory::EditHistory (juce::AudioProcessor& p, Sounds s)
    // Steps are counted in units (a parameter step is 10, a sound step more by its sample's audio); the
    // newest `minimumSteps` are kept whatever their size.
    : processor (p), sounds (std::move (s)), steps (200 * 10, minimumSteps)
{
    processor.addListener (this);
}

EditHistory::~EditHistory() { processor.removeListener (this); }

juce::String EditHistory::undoName() const { return canUndo() ? "undo " + steps.getUndoDescription() : juce::String(); }
juce::String EditHistory::redoName() const { return canRedo() ? "redo " + steps.getRedoDescription() : juce::String(); }

bool EditHistory::undo()
{
    bool undone = false;
    // replay keeps the parameter changes the undo makes from being recorded as new gestures.
    replay ([&] { undone = steps.undo(); });
    // With the key cleared, the next parameter step cannot join a step from before the undo.
    lastStepKey.clear();
    return undone;
}

bool EditHistory::redo()
{
    bool redone = false;
    replay ([&] { redone = steps.redo(); });
    lastStepKey.clear();
    return redone;
}

void EditHistory::clear()
{
    steps.clearUndoHistory();
    openGestures.clear();
    closedGestures.clear();
    lastStepKey.clear();
}

bool EditHistory::hears() const
{
    // Gestures are heard only on the message thread, outside replays and outside any SoundChange.
    return ! replaying && soundChangeDepth == 0 && juce::MessageManager::existsAndIsCurrentThread();
}

void EditHistory::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    if (! hears())
        return;
    const auto& parameters = processor.getParameters();
    // try_emplace keeps the value from the first begin if a second begin arrives before the end.
    if (juce::isPositiveAndBelow (index, parameters.size()))
        openGestures.try_emplace (index, parameters[index]->getValue());
}

void EditHistory::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (! hears())
        return;
    const auto open = openGestures.find (index);
    if (open == openGestures.end())
        return;
    // When the same parameter closed earlier in this group, its earliest before value is kept.
    const float before = closedGestures.count (index) != 0 ? closedGestures[index].first : open->second;
    closedGestures[index] = {before, processor.getParameters()[index]->getValue()};
    openGestures.erase (open);
    // Overlapping gestures, such as two parameters moved together, are committed as one step only
    // when the last of them closes.
    if (openGestures.empty())
        commitGestures();
}

void EditHistory::commitGestures()
{
    std::vector<ParameterStep::Change> changes;
    juce::String key, name;
    for (const auto& [index, values] : closedGestures)
        if (values.first != values.second)
        {
            changes.push_back ({index, values.first, values.second});
            key << index << ",";
            if (name.isEmpty())
                name = processor.getParameters()[index]->getName (64);
        }
    closedGestures.clear();
    if (changes.empty())
        return void (burstPending = false);

    const auto now = juce::Time::getMillisecondCounter();
    // Continues the previous step only when a burst was flagged, the same parameters changed, and
    // the change comes within burstMilliseconds of the last one. Without a new transaction, the
    // UndoManager tries to coalesce this step with the previous one.
    const bool continues = std::exchange (burstPending, false) && key == lastStepKey && now - lastStepTime < burstMilliseconds;
    lastStepKey = key;
    lastStepTime = now;
    if (! continues)
        steps.beginNewTransaction (name);
    // perform sets the parameters to values they already hold; replay keeps that from being heard
    // as new gestures.
    replay ([&] { steps.perform (new ParameterStep (processor, std::move (changes))); });
}

void EditHistory::replay (const std::function<void()>& change)
{
    const juce::ScopedValueSetter<bool> quiet (replaying, true);
    change();
}

//==============================================================================
EditHistory::SoundChange::SoundChange (EditHistory& h, const juce::String& stepName)
    : history (h), outermost (h.soundChangeDepth == 0 && h.hears()), name (stepName)
{
    // Only the outermost change captures and records. Nested changes just count depth, and a
    // change begun while not hearing records nothing.
    if (outermost)
        before = history.sounds.capture();
    ++history.soundChangeDepth;
}

EditHistory::SoundChange::~SoundChange()
{
    --history.soundChangeDepth;
    if (! outermost)
        return;
    auto after = history.sounds.capture();
    // A change that leaves the values and the source as they were adds no step.
    if (after.values == before.values && after.source == before.source)
        return;
    history.lastStepKey.clear();
    history.steps.beginNewTransaction (name);
    // The SoundStep's first perform does not reload the sound, which already holds the after
    // state.
    history.replay ([&] { history.steps.perform (new SoundStep (history.sounds, std::move (before), std::move (after))); });
}
