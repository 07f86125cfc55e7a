#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

struct EditorLooks;

/** The small form of the preset browser: a name, a category and a note for "save as...", or a new name
    for "rename". Return in any field submits it (`onSubmit`), escape cancels it (`onCancel`). */
class PresetForm : public juce::Component
{
public:
    enum class Mode { saveAs, rename };

    explicit PresetForm (EditorLooks&);
    ~PresetForm() override;

    /** Fills the fields and gives the name field the keys; `categories` are offered in the category box. */
    void start (Mode mode, const juce::String& name, const juce::String& category, const juce::StringArray& categories);

    Mode getMode() const noexcept { return mode; }
    juce::String name() const { return nameEditor.getText().trim(); }
    juce::String category() const { return categoryBox.getText().trim(); }
    juce::String note() const { return noteEditor.getText(); }

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void()> onSubmit, onCancel;

private:
    Mode mode = Mode::saveAs;
    juce::Label heading, nameLabel, categoryLabel, noteLabel;
    juce::TextEditor nameEditor, noteEditor;
    juce::ComboBox categoryBox;
    juce::TextButton okButton{"save"}, cancelButton{"cancel"};
};
