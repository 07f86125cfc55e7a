/*
 * Scales the travel since the anchor, and on each change of shift folds the travel so far into
 * followedAnchor.
 */
#include "FineDrag.h"

void FineDrag::start (juce::Point<float> position, bool fine)
{
    anchor = followedAnchor = position;
    wasFine = fine;
}

juce::Point<float> FineDrag::follow (juce::Point<float> position, bool fine)
{
    if (fine != wasFine)
    {
        // A fine drag from x 0 to 50 leaves followedAnchor at 5. Letting go of shift then
        // continues from 5, so the mouse at 60 gives 15.
        followedAnchor += (position - anchor) * (wasFine ? fineScale : 1.0f);
        anchor = position;
        wasFine = fine;
    }
    return followedAnchor + (position - anchor) * (fine ? fineScale : 1.0f);
}

juce::MouseEvent FineDrag::follow (const juce::MouseEvent& e) { return e.withNewPosition (follow (e.position, e.mods.isShiftDown())); }
