#pragma once

#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "support/MessageLoop.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

namespace editor_test
{
using Editor = Tessivo_DorvexAudioProcessorEditor;

/** A library of eight instruments in three groups, each a constant level of its own, so the loaded
    instrument can be told by its level:
    group 0: "A Pure" (1), "B Pure" (7); group 1: "C Synth" (2) ... "G Synth" (6); group 2: "H Char" (8). */
struct GroupedLibrary : test_support::TemporaryLibrary
{
    struct Entry
    {
        const char* name;
        int idNumber, group;
        float level;
    };
    static constexpr Entry entries[] = {{"A Pure", 1, 0, 0.11f},  {"B Pure", 7, 0, 0.17f},  {"C Synth", 2, 1, 0.12f},
                                        {"D Synth", 3, 1, 0.13f}, {"E Synth", 4, 1, 0.14f}, {"F Synth", 5, 1, 0.15f},
                                        {"G Synth", 6, 1, 0.16f}, {"H Char", 8, 2, 0.18f}};

    GroupedLibrary()
    {
        juce::String text = "Instruments: ";
        juce::String lines;
        for (const auto& e : entries)
        {
            text << e.name << (&e == &entries[std::size (entries) - 1] ? "\n" : ", ");
            lines << e.name << " Settings: " << e.idNumber << ", " << e.group << ",\n";
            addConstantInstrument (e.name, e.level);
        }
        addSettings ("Test Settings.txt", text + "-END\n" + lines);
    }
};

/** A prepared processor on the grouped library, and its editor. */
struct EditorFixture : ::testing::Test
{
    EditorFixture() : rig (48000.0, 512, library.root) {}

    ~EditorFixture() override
    {
        editor.reset();
        test_support::runMessageLoop (60); // pending 37 ms callbacks fire before the processor goes
    }

    Editor& openEditor()
    {
        editor.reset (dynamic_cast<Editor*> (processor().createEditor()));
        return *editor;
    }

    Tessivo_DorvexAudioProcessor& processor() { return rig.processor; }

    /** Lets the next block follow an instrument change (the one route a change takes: the audio thread
        asks the change thread), the load finish and the window hear of the new sound. */
    void waitForInstrumentChange()
    {
        test_support::runMessageLoop (60);
        rig.renderBlock();
        processor().waitForInstrumentChanges();
        test_support::runMessageLoop (60);
    }

    /** Tells an open window of a bulk change (restore, defaults) as the processor does, and lets it
        read everything again at once. */
    void announceBulkChange()
    {
        auto& changes = processor().bulkChanges();
        changes = (int) changes.getValue() + 1;
        changes.getValueSource().sendChangeMessage (true);
    }

    float raw (const juce::String& id) { return processor().parameters.getRawParameterValue (id)->load(); }

    void setHost (const juce::String& id, float value) { test_support::setParameter (processor(), id, value); }

    /** The level of the loaded sound (every test instrument is a constant), or -1 with no sound. */
    float loadedLevel()
    {
        auto& synth = processor().sampler.synth;
        if (synth.getNumSounds() != 1)
            return -1.0f;
        auto* sound = dynamic_cast<SampleSound*> (synth.getSound (0).get());
        return sound != nullptr ? sound->getAudioData().getSample (0, 100) : -1.0f;
    }

    juce::SynthesiserSound* loadedSound()
    {
        auto& synth = processor().sampler.synth;
        return synth.getNumSounds() > 0 ? synth.getSound (0).get() : nullptr;
    }

    juce::Image snapshot() { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

    GroupedLibrary library;
    test_support::PreparedProcessor rig;
    std::unique_ptr<Editor> editor;
};

inline bool isNear (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** A mouse event on a component at `position`, for a press that began at `downPosition`. */
inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> downPosition, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, downPosition, now, clicks,
                             position != downPosition);
}

/** Counts the repaints a component and its children ask for: installed on a parent that holds the
    component, it sees every invalidation that reaches it, also those requested while painting. */
struct RepaintWatch : juce::CachedComponentImage
{
    int requests = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return ++requests, false; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++requests, false; }
    void releaseResources() override {}
};

/** The component with this ID anywhere inside `root`, as a T; fails the test when there is none. */
template <typename T = juce::Component>
T& find (juce::Component& root, const juce::String& id)
{
    std::function<juce::Component*(juce::Component&)> search = [&] (juce::Component& c) -> juce::Component*
    {
        if (c.getComponentID() == id)
            return &c;
        for (auto* child : c.getChildren())
            if (auto* found = search (*child))
                return found;
        return nullptr;
    };
    auto* typed = dynamic_cast<T*> (search (root));
    if (typed == nullptr)
        throw std::runtime_error ("no component \"" + id.toStdString() + "\" of the asked type");
    return *typed;
}

/** Whether a component with this ID is inside `root` and showing. */
inline bool isShowing (juce::Component& root, const juce::String& id) { return find (root, id).isVisible(); }

/** The level the waveform view shows (every test instrument is a constant level), or -1 when it shows nothing. */
inline float shownLevel (Editor& e)
{
    const auto& overview = find<Waveform> (e, "waveform").getOverview();
    return overview != nullptr && ! overview->getBuckets().empty() ? overview->getBuckets().front().first : -1.0f;
}

/** How many samples of its file the waveform view shows. */
inline juce::int64 shownLength (Editor& e)
{
    const auto& overview = find<Waveform> (e, "waveform").getOverview();
    return overview != nullptr ? overview->getSourceLength() : 0;
}

/** Where the test snapshots go, for people to look at: next to the test program. */
inline juce::File snapshotFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("snapshots");
}

inline void writeSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto folder = snapshotFolder();
    folder.createDirectory();
    const auto file = folder.getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace editor_test
