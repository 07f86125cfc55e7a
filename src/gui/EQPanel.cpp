/*
 * The EQ section, where the "EQ View" parameter alone decides which EQ is shown. A tab click
 * writes the parameter; the parameter's callback, which sendInitialUpdate also runs once at
 * construction, lights the matching tab and switches the curve box.
 */
#include "EQPanel.h"

#include "layout/EditorLayout.h"
#include "looks/EditorLooks.h"

namespace
{
namespace L = EditorLayout;
// One radio group for both tabs, so lighting one turns the other off.
constexpr int viewTabGroup = 1010;
constexpr int preView = 1, postView = 2;
} // namespace

EQPanel::EQPanel (const EQParameters& pre, const EQParameters& post, juce::RangedAudioParameter& eqView, EditorConnection& connection,
                  EditorLooks& looks)
    : eqBox (pre, post, connection, looks), viewBinding (eqView, [this] (float view) { showView ((int) view); })
{
    setComponentID ("eq");
    setInterceptsMouseClicks (false, true);
    preTab.setComponentID ("pre-eq");
    postTab.setComponentID ("post-eq");
    preTab.setTooltip ("pre eq: before the distortion");
    postTab.setTooltip ("post eq: after the distortion");
    preTab.setButtonText ("pre eq");
    postTab.setButtonText ("post eq");
    for (auto [tab, view] : {std::pair<ParameterButton*, int>{&preTab, preView}, {&postTab, postView}})
    {
        tab->setClickingTogglesState (true);
        tab->setLookAndFeel (&looks.viewTab);
        tab->setRadioGroupId (viewTabGroup);
        // The radio group also sends a click to the tab that goes dark. Only the tab that is lit
        // writes, so one click makes one change.
        tab->onClick = [this, tab = tab, view = view]
        {
            if (tab->getToggleState())
                viewBinding.setValueAsCompleteGesture ((float) view);
        };
        addAndMakeVisible (tab);
    }
    addAndMakeVisible (eqBox);
    // Runs after both tabs and the box exist, because the first showView touches all of them.
    viewBinding.sendInitialUpdate();
    preTab.setMenuParameter (eqView);
    postTab.setMenuParameter (eqView);
}

void EQPanel::showView (int view)
{
    // "EQ View" 1 shows the pre EQ; any other value the post EQ.
    if (view == preView)
        preTab.setToggleState (true, juce::dontSendNotification);
    else if (view == postView)
        postTab.setToggleState (true, juce::dontSendNotification);
    eqBox.viewPre (view == preView);
}

void EQPanel::resized()
{
    // The layout's rectangles are in window coordinates. Subtracting the panel's own position
    // turns them into child coordinates.
    const auto origin = getPosition();
    preTab.setBounds (L::preTab.rect() - origin);
    postTab.setBounds (L::postTab.rect() - origin);
    eqBox.setBounds (L::eqBox.rect() - origin);
}
