// Every button says what it is (a tooltip, which screen readers also read as its title) and every
// control can be hit: at least 20 x 20 window pixels to click, whatever is drawn.
#include "EditorTestSupport.h"

using namespace editor_test;

namespace
{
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

std::string nameOf (juce::Component& c)
{
    auto* button = dynamic_cast<juce::Button*> (&c);
    return (c.getComponentID() + " \"" + (button != nullptr ? button->getButtonText() : juce::String()) + "\"").toStdString();
}

struct ControlNaming : EditorFixture
{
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

TEST_F (ControlNaming, EveryControlIsAtLeast20By20ToClick)
{
    forEachShown (*editor,
                  [&] (juce::Component& c)
                  {
                      const bool control = dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::Slider*> (&c) != nullptr
                                           || dynamic_cast<juce::ComboBox*> (&c) != nullptr;
                      if (! control || ! c.isEnabled())
                          return;
                      const auto area = editor->getLocalArea (&c, c.getLocalBounds());
                      EXPECT_GE (area.getWidth(), 20) << nameOf (c);
                      EXPECT_GE (area.getHeight(), 20) << nameOf (c);
                  });
}
