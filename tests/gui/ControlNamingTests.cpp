// Every button says what it is: a tooltip, which screen readers also read as its title.
#include "EditorTestSupport.h"

using namespace editor_test;

namespace
{
// Visits every visible descendant depth first, each parent before its children. A hidden component
// is skipped together with its whole subtree, so only controls a user can reach are checked.
template <typename Visit>
void forEachShown (juce::Component& root, Visit&& visit)
{
    for (auto* child : root.getChildren())
        if (child->isVisible())
        {
            visit (*child);
            forEachShown (*child, visit);
        }
}

// Identifies a failing component by its ID plus, for buttons, its button text in quotes.
std::string nameOf (juce::Component& c)
{
    auto* button = dynamic_cast<juce::Button*> (&c);
    return (c.getComponentID() + " \"" + (button != nullptr ? button->getButtonText() : juce::String()) + "\"").toStdString();
}

struct ControlNaming : EditorFixture
{
    // Opens the editor before each test.
    ControlNaming() { openEditor(); }
};
} // namespace

TEST_F (ControlNaming, EveryButtonHasATooltipAndATitle)
{
    int buttons = 0;
    forEachShown (*editor,
                  [&] (juce::Component& c)
                  {
                      if (auto* button = dynamic_cast<juce::Button*> (&c))
                      {
                          ++buttons;
                          EXPECT_TRUE (button->getTooltip().isNotEmpty()) << nameOf (c);
                          EXPECT_TRUE (button->getTitle().isNotEmpty()) << nameOf (c);
                      }
                  });
    // The lower bound stops a walk that finds almost no buttons from passing with nothing checked.
    EXPECT_GT (buttons, 20);
}

TEST_F (ControlNaming, IconButtonsSayWhatTheyDo)
{
    const std::pair<const char*, const char*> cases[] = {
        {"eq-low-shelf", "low shelf"}, {"eq-bell", "bell"}, {"bands-2", "2 bands"},     {"bands-1", "1 band"},
        {"tube-1", "tube"},            {"yuck-1", "yuck"},  {"effects-on", "effects on"},
    };
    for (const auto& [id, tooltip] : cases)
        EXPECT_EQ (find<juce::Button> (*editor, id).getTooltip(), tooltip) << id;
}
