#pragma once

#include "gui/Box.h"
#include "gui/BrowserList.h"
#include "gui/EQBox.h"
#include "gui/MultibandDistortionWindow.h"
#include "gui/Waveform.h"
#include "looks/BandsLookAndFeel.h"
#include "looks/ButtonLook.h"
#include "looks/CleanLook.h"
#include "looks/DragLook.h"
#include "looks/LabelLook.h"
#include "looks/MenuLookAndFeel.h"
#include "looks/PreLook.h"
#include "looks/TessivoLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

class Tessivo_DorvexAudioProcessor;

/** The plug-in window: a fixed 1015 x 591 canvas over the background picture, with every control bound
    to its parameter. Everything it shows is read from the parameters and the processor, at construction
    and whenever the processor's refreshCounter changes after a bulk change (state restore, defaults).

    Threads: everything runs on the message thread. "Current Instrument" may be changed on another
    thread (host automation); the editor then shows the change later on the message thread. */
class Tessivo_DorvexAudioProcessorEditor : public juce::AudioProcessorEditor,
                                           public juce::AudioProcessorValueTreeState::Listener,
                                           public juce::FileDragAndDropTarget,
                                           public juce::Value::Listener
{
public:
    static constexpr int windowWidth = 1015;
    static constexpr int windowHeight = 591;
    static constexpr int customSampleCode = 1000;
    static constexpr int customSamplePage = 3;
    static constexpr int waveformRefreshDelayMs = 37;
    static constexpr juce::uint32 lilac = 0xffbb97ce;

    explicit Tessivo_DorvexAudioProcessorEditor (Tessivo_DorvexAudioProcessor&);
    ~Tessivo_DorvexAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueChanged (juce::Value&) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;

    /** Shows the page that "Current Group" names. */
    void setList();
    /** Sets "Current Group" to the page of the current sound. */
    void moveTab();

    /** The parameters of the attachments, in the order they were made. */
    const juce::StringArray& getAttachmentOrder() const { return attachmentOrder; }

    Tessivo_DorvexAudioProcessor& audioProcessor;
    BrowserList groupList0, groupList1, groupList2;
    juce::Slider attackSlider;
    juce::Label attackLabel;
    juce::Slider decaySlider;
    juce::Label decayLabel;
    juce::Slider sustainSlider;
    juce::Label sustainLabel;
    juce::Slider releaseSlider;
    juce::Label releaseLabel;
    juce::Slider glideSlider;
    juce::Label glideLabel;
    juce::Slider transposeSlider;
    juce::Slider widthSlider;
    juce::Label widthLabel;
    juce::Slider saturationSlider;
    juce::Label saturationLabel;
    juce::Slider mudSlider;
    juce::Label mudLabel;
    juce::TextButton preTab, postTab;
    juce::TextButton groupTab0, groupTab1, groupTab2, groupTab3;
    juce::Slider groupSlider;
    juce::TextButton customSampleButton;
    juce::Label sampleNoteLabel;
    std::vector<std::shared_ptr<void>> attachments; // slider, combo-box and button attachments alike
    juce::ImageComponent background;
    Waveform waveform;
    TessivoLookAndFeel tessivoLook;
    CleanLook cleanLook;
    PreLook preLook;
    juce::Font labelFont;
    MultibandDistortionWindow distortionWindow;
    EQBox eqBox;
    juce::Slider centsSlider;
    juce::Label transposeValueLabel, centsValueLabel;
    juce::Label transposeLabel, centsLabel;
    juce::ComboBox sampleNoteBox;
    bool dragHover = false;
    BandsLookAndFeel bandsLook;
    LabelLook labelLook;
    ButtonLook buttonLook;
    MenuLookAndFeel menuLook;
    juce::Label titleLabel, creditLabel;
    juce::TextButton effectsOnButton;
    juce::Slider velocitySlider;
    juce::Label velocityLabel;
    juce::Slider outputGainSlider;
    juce::Label outputGainLabel;
    juce::TextButton defaultButton;
    Box box;
    DragLook dragLook;
    juce::Label versionLabel;
    juce::Label envelopeLabel;

private:
    std::array<BrowserList*, 3> allLists() { return {&groupList0, &groupList1, &groupList2}; }
    std::array<juce::TextButton*, 4> groupTabs() { return {&groupTab0, &groupTab1, &groupTab2, &groupTab3}; }

    // Constructor steps
    void setUpBackground();
    void fillLists();
    void setUpTabs();
    void setUpTuningRow();
    void setUpTopStrip();
    void setUpInfoLabels();
    void createAttachments();
    void createKnobAttachments();
    void setUpSampleNoteBox();
    void setUpKnobs();
    void setUpCustomSamplePage();
    void setUpEnvelope();
    void setUpLabel (juce::Label&, const juce::String& text, float height, juce::Justification);
    void attachSlider (juce::Slider&, const juce::String& parameterID);

    // Behaviour
    int intParameter (const juce::String& parameterID);
    void setParameterValue (const juce::String& parameterID, const juce::var& value);
    void selectRowsForIdNumber();
    void showInstrumentChange (int instrumentCode);
    void showCustomSampleName();
    void refreshWaveform();
    void scheduleWaveformRefresh();
    void refreshFromProcessor();
    void turnOnTabForGroup();
    void deselectAllLists();
    void customSampleClicked();
    void sampleNoteChanged();
    void groupTabClicked (int page);
    void viewTabClicked (int view);
    void updateReadouts();
    void installEnvelopeReadout (juce::Slider&, juce::Label&, const juce::String& caption);
    void installKnobReadout (juce::Slider&, juce::Label&, const juce::String& caption, const juce::String& unit);
    void installStyleButtons();
    void detachLooks();

    /** Calls back when the tree's "Current Instrument" changed, which is when the processor loads:
        a host's change reaches the tree only when the parameter tree writes it back, later than the
        parameter listener hears of it. */
    struct TreeValueWatcher : juce::Value::Listener
    {
        std::function<void()> onChange;
        void valueChanged (juce::Value&) override { onChange(); }
    };

    /** Calls back when a load put new sounds in place, which the instrument-change thread does at a
        time of its own. */
    struct SoundWatcher : juce::ChangeListener
    {
        std::function<void()> onChange;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { onChange(); }
    };

    juce::StringArray attachmentOrder;
    TreeValueWatcher instrumentWatcher;
    SoundWatcher soundWatcher;
    juce::Value watchedInstrument;
    juce::Component::SafePointer<Tessivo_DorvexAudioProcessorEditor> self{this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessivo_DorvexAudioProcessorEditor)
};
