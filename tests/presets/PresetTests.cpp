/*
 * Checks how Preset writes itself as XML and reads that text back. It covers a full round trip,
 * raw sample audio, the clamping and filtering of parameter values, and a table of damaged or
 * unwelcome texts that must each be refused with a reason. Preset::read returns an optional preset
 * together with a problem string, and every test looks at one or both. The last test goes through
 * readFile instead, where the file's size is judged before its content.
 */
#include "presets/Preset.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

namespace
{
Preset instrumentPreset()
{
    Preset preset;
    // The angle brackets, ampersand and quotes must be escaped on writing and restored on reading,
    // and the line break in the note must survive too, or the round trip below fails.
    preset.name = "Night <Drive> & \"Sub\"";
    preset.category = "Distorted";
    preset.author = "Someone";
    preset.note = "two lines:\nthe second";
    preset.pluginVersion = "1.0.0";
    preset.values = {{"Attack", 0.25f}, {"Widener", 60.0f}, {"Bands", 3.0f}, {"Band 2 Gain2", -4.5f}};
    // An instrument source, named both by id number and by folder, so the whole source has to come
    // back equal.
    preset.source.idNumber = 12;
    preset.source.folderName = "Reese Growl";
    return preset;
}

juce::String withRoot (const juce::String& attributes, const juce::String& children)
{
    return "<TessivoDorvexPreset " + attributes + ">" + children + "</TessivoDorvexPreset>";
}

const juce::String validSource = "<Source kind=\"instrument\" idNumber=\"7\" folder=\"Deep Sine\"/>";
}

TEST (Preset, AnInstrumentPresetReadsBackAsWritten)
{
    const auto written = instrumentPreset();
    const auto read = Preset::read (written.toXmlText());
    ASSERT_TRUE (read.preset.has_value()) << read.problem;
    const auto& preset = *read.preset;
    EXPECT_EQ (preset.name, written.name);
    EXPECT_EQ (preset.category, written.category);
    EXPECT_EQ (preset.author, written.author);
    EXPECT_EQ (preset.note, written.note);
    EXPECT_EQ (preset.pluginVersion, written.pluginVersion);
    EXPECT_EQ (preset.values, written.values);
    EXPECT_EQ (preset.source, written.source);
    // Writing the read preset again must give identical text, so a round trip neither reorders nor
    // reformats anything.
    EXPECT_EQ (preset.toXmlText(), written.toXmlText()) << "writing is stable";
}

TEST (Preset, ASamplePresetCarriesItsAudioByteForByte)
{
    Preset written;
    written.name = "Dropped";
    written.source.kind = Preset::Source::Kind::sample;
    written.source.samplePath = "/home/someone/my sub A1.wav";
    // The zero bytes and the byte 255 would be lost by any path that stopped at a zero or
    // re-encoded high bytes. The damaged-audio case below shows that the audio travels as a base64
    // attribute.
    const char bytes[] = {'f', 'L', 'a', 'C', 0, 1, 2, (char) 255, 0, 'x'};
    written.source.audio = juce::MemoryBlock (bytes, sizeof (bytes));

    const auto read = Preset::read (written.toXmlText());
    ASSERT_TRUE (read.preset.has_value()) << read.problem;
    EXPECT_EQ (read.preset->source.kind, Preset::Source::Kind::sample);
    EXPECT_EQ (read.preset->source.samplePath, written.source.samplePath);
    EXPECT_EQ (read.preset->source.audio, written.source.audio);
}

TEST (Preset, ValuesAreHeldToTheirRangeAndOnlyPresetParametersAreRead)
{
    // The first two values lie outside their ranges and are clamped: 250 for Widener becomes 100
    // and -3 for Attack becomes 0. Gain is a real parameter that is kept out of presets, and the
    // last id names no parameter, so neither reaches values.
    const auto read = Preset::read (withRoot ("version=\"1\" name=\"x\"", validSource + "<PARAM id=\"Widener\" value=\"250\"/>"
                                                                                        "<PARAM id=\"Attack\" value=\"-3\"/>"
                                                                                        "<PARAM id=\"Gain\" value=\"6\"/>"
                                                                                        "<PARAM id=\"Not A Parameter\" value=\"1\"/>"));
    ASSERT_TRUE (read.preset.has_value()) << read.problem;
    EXPECT_EQ (read.preset->values.at ("Widener"), 100.0f);
    EXPECT_EQ (read.preset->values.at ("Attack"), 0.0f);
    EXPECT_EQ (read.preset->values.count ("Gain"), 0u) << "the output gain is a performance setting, not part of a sound";
    EXPECT_EQ (read.preset->values.count ("Not A Parameter"), 0u);
}

TEST (Preset, DamagedHostileAndForeignTextsAreRefusedWithAReason)
{
    // This document type declares entities that expand into one another. The reader must refuse
    // the document type itself rather than expand it.
    const juce::String laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]>" +
                                withRoot ("version=\"1\" name=\"&lol2;\"", validSource);
    // The root is opened and then 5000 elements are opened and never closed. The expected reason
    // is the nesting one, so depth is judged before the text is found to end early.
    juce::String deep = "<TessivoDorvexPreset version=\"1\" name=\"x\">" + validSource;
    for (int i = 0; i < 5000; ++i)
        deep << "<a>";

    // Each case pairs a text with a word that its refusal reason must contain. "cut short" drops
    // the last 10 characters, which are part of the closing root tag. "1e999" overflows to
    // infinity and is refused like a word. The 25 MiB of spaces is expected to pass the size
    // limit.
    const struct
    {
        const char* name;
        juce::String text;
        const char* reasonContains;
    } cases[] = {
        {"empty", "", "not readable XML"},
        {"not XML", "Instruments: Deep Sine\n-END\n", "not readable XML"},
        {"cut short", withRoot ("version=\"1\" name=\"x\"", validSource).dropLastCharacters (10), "cut short"},
        {"another root", "<PARAMETERS version=\"1\" name=\"x\"/>", "not a preset"},
        {"no version", withRoot ("name=\"x\"", validSource), "no format version"},
        {"a newer version", withRoot ("version=\"2\" name=\"x\"", validSource), "newer version"},
        {"entities", laughs, "document type"},
        {"deep nesting", deep, "nest deeper"},
        {"no name", withRoot ("version=\"1\" name=\"  \"", validSource), "no name"},
        {"no source", withRoot ("version=\"1\" name=\"x\"", ""), "no sound source"},
        {"a source of no kind", withRoot ("version=\"1\" name=\"x\"", "<Source kind=\"radio\"/>"), "no known kind"},
        {"an instrument named by nothing", withRoot ("version=\"1\" name=\"x\"", "<Source kind=\"instrument\"/>"), "neither"},
        {"a sample without a path", withRoot ("version=\"1\" name=\"x\"", "<Source kind=\"sample\"/>"), "no path"},
        {"damaged audio", withRoot ("version=\"1\" name=\"x\"", "<Source kind=\"sample\" path=\"/a.wav\" audio=\"!!not base64\"/>"),
         "damaged"},
        {"a value that is no number", withRoot ("version=\"1\" name=\"x\"", validSource + "<PARAM id=\"Attack\" value=\"fast\"/>"),
         "not a number"},
        {"a value that is not finite", withRoot ("version=\"1\" name=\"x\"", validSource + "<PARAM id=\"Attack\" value=\"1e999\"/>"),
         "not a number"},
        {"larger than any preset",
         withRoot ("version=\"1\" name=\"x\"", validSource + juce::String::repeatedString (" ", 25 * 1024 * 1024)), "larger"},
    };
    for (const auto& c : cases)
    {
        // All cases share these two expectations, so the trace names the failing case in the
        // message.
        SCOPED_TRACE (c.name);
        const auto read = Preset::read (c.text);
        EXPECT_FALSE (read.preset.has_value());
        EXPECT_TRUE (read.problem.contains (c.reasonContains)) << read.problem;
    }
}

TEST (Preset, AFileLargerThanAnyPresetIsRefusedBeforeItIsRead)
{
    const auto file = test_support::uniqueTempFile ("tessivo-preset", ".xml");
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        // The file holds only spaces, which as text would be refused as unreadable XML. Expecting
        // "larger" therefore shows that the size is checked before the content is parsed.
        out.writeRepeatedByte (' ', (size_t) Preset::maximumFileBytes + 1);
    }
    const auto read = Preset::readFile (file);
    EXPECT_FALSE (read.preset.has_value());
    EXPECT_TRUE (read.problem.contains ("larger")) << read.problem;
    file.deleteFile();

    // Once the file is deleted, the same path gives the missing-file reason rather than a size or
    // parse reason.
    EXPECT_TRUE (Preset::readFile (file).problem.contains ("not there"));
}
