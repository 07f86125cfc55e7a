/*
 * Builds an LV2 preset bundle in memory, then writes it to disk. add turns each accepted preset at
 * once into its full Turtle document and keeps it in entries in call order. writeTo empties the
 * folder, writes those documents and then manifest.ttl, which lists each entry's URI, label and
 * file. Every document starts with the same prefix block and uses the one property that
 * stateProperty names.
 */
#include "Lv2PresetBundle.h"

#include "HostPresetFileName.h"

namespace
{
// The prefix declarations that each written document starts with, so that short names such as
// pset:Preset and rdfs:label resolve; the trailing blank line separates them from the statements.
constexpr const char* prefixes = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                                 "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n"
                                 "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                                 "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                                 "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                 "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                                 "@prefix xsd: <http://www.w3.org/2001/XMLSchema#> .\n\n";

/** A Turtle string literal: quotes, backslashes and line breaks escaped. */
juce::String literal (const juce::String& text)
{
    // Backslashes are doubled first; done after the other replacements, it would also double the
    // backslashes they insert. Example: the text a"b becomes the literal "a\"b".
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"").replace ("\n", "\\n").replace ("\r", "\\r").replace ("\t", "\\t") +
           "\"";
}

// Escapes what cannot stand in a URI, so that a name with spaces or punctuation still gives a
// usable reference between angle brackets; used both for preset URIs and for the manifest's
// relative file references.
juce::String escapedPath (const juce::String& text) { return juce::URL::addEscapeChars (text, false, false); }
}

Lv2PresetBundle::Lv2PresetBundle (juce::String uri) : pluginUri (std::move (uri)) {}

juce::String Lv2PresetBundle::presetUri (const juce::String& presetName) const
{
    return pluginUri + "/presets/" + escapedPath (presetName);
}

juce::Result Lv2PresetBundle::add (const Preset& preset, const juce::MemoryBlock& state)
{
    Entry entry{presetUri (preset.name), preset.name, hostPresetFileName (preset, ".ttl"), {}};
    // File names are compared ignoring case, since a case-insensitive file system would store both
    // under one name. On a clash the entries stay unchanged, and the Turtle text is built only
    // once the preset is accepted.
    for (const auto& other : entries)
        if (other.fileName.equalsIgnoreCase (entry.fileName) || other.uri == entry.uri)
            return juce::Result::fail ("\"" + preset.name + "\" and \"" + other.label + "\" would share the file " + entry.fileName);
    entry.turtle = presetTurtle (preset, state);
    entries.push_back (std::move (entry));
    return juce::Result::ok();
}

juce::String Lv2PresetBundle::presetTurtle (const Preset& preset, const juce::MemoryBlock& state) const
{
    juce::String text (prefixes);
    text << "<" << presetUri (preset.name) << ">\n"
         << "    a pset:Preset ;\n"
         << "    lv2:appliesTo <" << pluginUri << "> ;\n"
         << "    rdfs:label " << literal (preset.name) << " ;\n";
    // The comment is written only for a non-empty note; every line before state:state ends in a
    // semicolon because that property always follows.
    if (preset.note.isNotEmpty())
        text << "    rdfs:comment " << literal (preset.note) << " ;\n";
    text << "    state:state [\n"
         << "        <" << stateProperty() << "> " << literal (state.toBase64Encoding()) << "\n"
         << "    ] .\n";
    return text;
}

juce::String Lv2PresetBundle::manifest() const
{
    // The label is here too, so that a host lists the presets without reading every file. The state
    // property is described as a property of its own, which validators want of every property used.
    juce::String text (prefixes);
    text << "<" << stateProperty() << ">\n"
         << "    a rdf:Property , owl:DatatypeProperty ;\n"
         << "    rdfs:label \"saved state\" ;\n"
         << "    rdfs:comment \"The plug-in's whole saved state, in the text its LV2 wrapper stores it as.\" ;\n"
         << "    rdfs:range xsd:string .\n\n";
    // One block per entry, in the order added. rdfs:seeAlso gives the file relative to the
    // manifest, escaped like a URI because the file name may hold spaces.
    for (const auto& entry : entries)
        text << "<" << entry.uri << ">\n"
             << "    a pset:Preset ;\n"
             << "    lv2:appliesTo <" << pluginUri << "> ;\n"
             << "    rdfs:label " << literal (entry.label) << " ;\n"
             << "    rdfs:seeAlso <" << escapedPath (entry.fileName) << "> .\n\n";
    return text;
}

juce::Result Lv2PresetBundle::writeTo (const juce::File& bundle) const
{
    // The whole folder is removed first, so files of presets not added this time never linger; the
    // manifest is written last, after every file it names.
    if (bundle.exists() && ! bundle.deleteRecursively())
        return juce::Result::fail ("Cannot replace " + bundle.getFullPathName());
    if (const auto made = bundle.createDirectory(); made.failed())
        return made;

    // UTF-8 text without a byte-order mark and with \n line ends on every platform.
    const auto write = [&bundle] (const juce::String& fileName, const juce::String& text)
    { return bundle.getChildFile (fileName).replaceWithText (text, false, false, "\n"); };
    for (const auto& entry : entries)
        if (! write (entry.fileName, entry.turtle))
            return juce::Result::fail ("Cannot write " + bundle.getChildFile (entry.fileName).getFullPathName());
    if (! write ("manifest.ttl", manifest()))
        return juce::Result::fail ("Cannot write " + bundle.getChildFile ("manifest.ttl").getFullPathName());
    return juce::Result::ok();
}
