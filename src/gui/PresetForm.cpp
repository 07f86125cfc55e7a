/*
 * Builds the preset browser's small form: a heading, labelled name, category and note fields, and
 * ok and cancel buttons. The constructor wires every control once. start() then picks the mode,
 * refills the fields and gives the name field the keys, so it is called each time the form is
 * reused. Return in either text editor and the ok button run onSubmit; escape and the cancel
 * button run onCancel. These callbacks are read only when fired, so they may be set after
 * construction. resized() stacks the rows from the top and pins the buttons to the bottom right.
 */
#include "PresetForm.h"

#include "gui/ControlSetup.h"
#include "looks/EditorLooks.h"
#include "looks/Palette.h"
#include "looks/Resources.h"

namespace
{
// Layout in pixels: with a 12 margin and 8 gaps, the name row starts at 12 + 24 + 8 = 44, the
// category row at 76, and the note field (three rows) at 108, ending at 180.
constexpr int margin = 12, rowHeight = 24, labelWidth = 70, gap = 8, buttonWidth = 80;
constexpr float captionHeight = 13.0f;

// Gives both text editors the same white field with black text and outline, and a purple outline
// while focused.
void dressEditor (juce::TextEditor& editor)
{
    editor.setFont (Resources::font (Resources::menuFont, 14.0f));
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    editor.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::black);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, Palette::purple);
    editor.setColour (juce::TextEditor::highlightColourId, Palette::lilac);
}
}

PresetForm::PresetForm (EditorLooks& looks)
{
    setComponentID ("preset-form");
    // The heading text is left empty here because start() sets it for the mode.
    ControlSetup::caption (heading, {}, 15.0f, juce::Justification::centredLeft);
    ControlSetup::caption (nameLabel, "name:", captionHeight, juce::Justification::centredRight);
    ControlSetup::caption (categoryLabel, "category:", captionHeight, juce::Justification::centredRight);
    // The note caption is aligned to the top so it faces the first line of its taller, multi-line
    // field.
    ControlSetup::caption (noteLabel, "note:", captionHeight, juce::Justification::topRight);

    nameEditor.setComponentID ("preset-form-name");
    categoryBox.setComponentID ("preset-form-category");
    noteEditor.setComponentID ("preset-form-note");
    okButton.setComponentID ("preset-form-ok");
    cancelButton.setComponentID ("preset-form-cancel");

    dressEditor (nameEditor);
    dressEditor (noteEditor);
    nameEditor.setTooltip ("The preset's name");
    noteEditor.setTooltip ("A few words on the sound, found by the search");
    categoryBox.setTooltip ("Choose a category or type a new one");
    // The note wraps words, but return does not start a new line, so return in the note field
    // submits just as it does in the name field.
    noteEditor.setMultiLine (true, true);
    noteEditor.setReturnKeyStartsNewLine (false);
    // Editable text lets the user type a category that is not in the list; category() reads
    // whatever text the box holds.
    categoryBox.setEditableText (true);
    // The panel look-and-feel set on the box and both buttons is cleared again in the destructor.
    categoryBox.setLookAndFeel (&looks.panel);
    categoryBox.setColour (juce::ComboBox::backgroundColourId, juce::Colours::white);
    categoryBox.setColour (juce::ComboBox::textColourId, juce::Colours::black);
    categoryBox.setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
    categoryBox.setColour (juce::ComboBox::arrowColourId, juce::Colours::black);

    for (auto* button : {&okButton, &cancelButton})
    {
        button->setLookAndFeel (&looks.panel);
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::white);
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    }
    // Each lambda tests the std::function when clicked, so an unset handler makes the button do
    // nothing.
    okButton.onClick = [this]
    {
        if (onSubmit)
            onSubmit();
    };
    cancelButton.onClick = [this]
    {
        if (onCancel)
            onCancel();
    };
    // This must run after the button callbacks are assigned, or the editors would copy empty
    // functions. The copies capture this, so later assignments to onSubmit and onCancel still
    // reach them.
    for (auto* editor : {&nameEditor, &noteEditor})
    {
        editor->onReturnKey = okButton.onClick;
        editor->onEscapeKey = cancelButton.onClick;
    }

    for (juce::Component* c : std::initializer_list<juce::Component*>{&heading, &nameLabel, &categoryLabel, &noteLabel, &nameEditor,
                                                                      &categoryBox, &noteEditor, &okButton, &cancelButton})
        addAndMakeVisible (c);
}

// Undoes the setLookAndFeel calls of the constructor before the child members are destroyed.
PresetForm::~PresetForm()
{
    categoryBox.setLookAndFeel (nullptr);
    okButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

// In saveAs mode the category and note controls show; in rename mode they are hidden, leaving only
// the name. The note is always cleared. The list is rebuilt with item IDs from 1, because a
// ComboBox reserves 0 for no selection. The given category is then set as the text, whether or not
// it is in the list.
void PresetForm::start (Mode newMode, const juce::String& name, const juce::String& category, const juce::StringArray& categories)
{
    mode = newMode;
    const bool saving = mode == Mode::saveAs;
    heading.setText (saving ? "save the sound as a preset" : "rename the preset", juce::dontSendNotification);
    okButton.setButtonText (saving ? "save" : "rename");
    for (juce::Component* c : std::initializer_list<juce::Component*>{&categoryLabel, &categoryBox, &noteLabel, &noteEditor})
        c->setVisible (saving);

    // The name is filled without a change message, then fully selected so typing replaces it.
    nameEditor.setText (name, false);
    noteEditor.clear();
    categoryBox.clear (juce::dontSendNotification);
    categoryBox.addItemList (categories, 1);
    categoryBox.setText (category, juce::dontSendNotification);
    nameEditor.selectAll();
    // Only a showing component can take the keys; if the form is not on screen yet, the name field
    // is left without focus.
    if (isShowing())
        nameEditor.grabKeyboardFocus();
}

// A screen-coloured fill with a one-pixel black border round the whole form.
void PresetForm::paint (juce::Graphics& g)
{
    g.fillAll (Palette::screen);
    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds(), 1);
}

// Each row's label keeps rowHeight even when its field is taller, so the note caption stays at the
// top. The buttons are cut separately from the bottom, so the form needs at least 180 + 24 + 12 =
// 216 pixels of height for them to clear the note field.
void PresetForm::resized()
{
    auto area = getLocalBounds().reduced (margin);
    heading.setBounds (area.removeFromTop (rowHeight));
    area.removeFromTop (gap);
    auto row = [&] (juce::Label& label, juce::Component& field, int height)
    {
        auto line = area.removeFromTop (height);
        label.setBounds (line.removeFromLeft (labelWidth).withHeight (rowHeight));
        line.removeFromLeft (gap);
        field.setBounds (line);
        area.removeFromTop (gap);
    };
    row (nameLabel, nameEditor, rowHeight);
    row (categoryLabel, categoryBox, rowHeight);
    row (noteLabel, noteEditor, 3 * rowHeight);

    // Cancel takes the rightmost 80 pixels, then comes an 8-pixel gap, then ok to its left.
    auto buttons = getLocalBounds().reduced (margin).removeFromBottom (rowHeight);
    cancelButton.setBounds (buttons.removeFromRight (buttonWidth));
    buttons.removeFromRight (gap);
    okButton.setBounds (buttons.removeFromRight (buttonWidth));
}
