#include "EditorTestSupport.h"

using namespace editor_test;

TEST (EQBox, NamesItsBandSlidersInAttachmentOrder)
{
    struct Case
    {
        int index;
        const char* id;
    };
    const Case cases[] = {{0, "Band 1 Freq"},  {3, "Band 4 Freq"},   {4, "Band 1 Gain"},   {11, "Band 4 Q"},
                          {15, "Band 4 Mode"}, {16, "Band 1 Freq2"}, {22, "Band 3 Gain2"}, {31, "Band 4 Mode2"}};
    for (const auto& c : cases)
        EXPECT_EQ (EQBox::bandParameterId (c.index), c.id) << c.index;
}

TEST (EQBox, BindsThePreSetForView1AndThePostSetOtherwise)
{
    Tessivo_DorvexAudioProcessor processor;
    EQBox box (processor);
    struct Case
    {
        double view;
        bool pre;
    };
    for (const auto& c : {Case{1.0, true}, Case{2.0, false}, Case{0.0, false}})
    {
        box.viewSlider.setRange (0.0, 2.0, 1.0);
        box.viewSlider.setValue (c.view, juce::dontSendNotification);
        box.bindViewedSet();
        EXPECT_EQ (box.isViewingPre(), c.pre) << c.view;
        const int first = c.pre ? 0 : 16;
        EXPECT_EQ (box.boundGain[2], &box.bandSliders[(size_t) first + 6]);
        EXPECT_EQ (box.boundMode[3], &box.bandSliders[(size_t) first + 15]);
    }
}
