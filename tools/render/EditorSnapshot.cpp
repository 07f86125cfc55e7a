/*
 * Builds the plug-in editor offscreen and returns a picture of it after replaying a user's steps.
 * The steps are the zoom, an optional file drop, then button clicks by component ID. After each
 * step, settle runs the message loop so deferred updates land before the next step and before the
 * picture is taken.
 */
#include "EditorSnapshot.h"

#include "PluginEditor.h"

namespace
{
// Long enough for the asynchronous tab and slider notifications and the editor's 37 ms waveform refresh.
constexpr int settleMilliseconds = 120;

void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (settleMilliseconds); }

// Depth-first search, in child order, through nested children, and the first match wins.
juce::Component* findById (juce::Component& parent, const juce::String& id)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getComponentID() == id)
            return child;
        if (auto* found = findById (*child, id))
            return found;
    }
    return nullptr;
}
} // namespace

juce::Image snapshotEditor (Tessivo_DorvexAudioProcessor& processor, const juce::StringArray& droppedFiles, float scale, int zoom,
                            const juce::StringArray& clicks, juce::String& error)
{
    std::unique_ptr<juce::AudioProcessorEditor> base (processor.createEditor());
    auto* editor = dynamic_cast<Tessivo_DorvexAudioProcessorEditor*> (base.get());
    // Returns an empty image without setting error when the editor is not this plug-in's type.
    if (editor == nullptr)
        return {};

    editor->setZoom (zoom, false);
    settle();
    if (! droppedFiles.isEmpty() && editor->isInterestedInFileDrag (droppedFiles))
    {
        // The drag enters before the drop, as a real drag would, at the same fixed point in the
        // editor.
        editor->fileDragEnter (droppedFiles, 150, 300);
        editor->filesDropped (droppedFiles, 150, 300);
        settle();
    }
    for (const auto& id : clicks)
    {
        auto* button = dynamic_cast<juce::Button*> (findById (*editor, id));
        if (button == nullptr)
        {
            error = "no button with the ID " + id;
            // Stops at the first ID with no button, after the earlier clicks have already taken
            // effect.
            return {};
        }
        button->triggerClick();
        settle();
    }
    // Child components are included, and scale sets the pixel density of the picture.
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, scale);
}
