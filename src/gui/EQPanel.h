#pragma once

#include "parameters/ParameterReferences.h"
#include "gui/EQBox.h"
#include "gui/WithParameterMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

class EditorConnection;
struct EditorLooks;

/** The EQ section: the "pre eq" and "post eq" tabs, bound to "EQ View", over the curve editor. */
class EQPanel : public juce::Component
{
public:
    EQPanel (const EQParameters& pre, const EQParameters& post, juce::RangedAudioParameter& eqView, EditorConnection&, EditorLooks&);

    void resized() override;

private:
    void showView (int view);

    ParameterButton preTab, postTab;
    EQBox eqBox;
    juce::ParameterAttachment viewBinding;
};
