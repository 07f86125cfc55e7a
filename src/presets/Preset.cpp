/*
 * Writes a Preset as XML text and reads one back, checking it both before and after parsing.
 * toXmlText puts the header on the root element, adds one source element, then adds one PARAM
 * element per stored value in table order. read refuses oversized text, document type declarations
 * and deep nesting before juce::XmlDocument sees the text. After parsing it checks the root, the
 * closing tag, the version, the name and the source, and keeps only values the table marks as
 * stored in a preset. readFile adds existence, size and UTF-8 checks first. Every refusal carries
 * a reason.
 */
#include "presets/Preset.h"

#include "parameters/ParameterTable.h"

#include <cmath>
#include <limits>

namespace
{
const juce::Identifier rootTag ("TessivoDorvexPreset");
const juce::Identifier sourceTag ("Source");
const juce::Identifier parameterTag ("PARAM");

namespace Attribute
{
const juce::Identifier version ("version"), name ("name"), category ("category"), author ("author"), note ("note"),
    pluginVersion ("pluginVersion"), kind ("kind"), idNumber ("idNumber"), folder ("folder"), path ("path"), audio ("audio"), id ("id"),
    value ("value");
}

constexpr const char* instrumentKind = "instrument";
constexpr const char* sampleKind = "sample";

// A refusal holds no preset, only the reason.
Preset::ReadResult refused (const juce::String& why) { return {std::nullopt, why}; }

/** How deep the elements of an XML text nest, counted without parsing: the parser recurses once per
    level, so a hostile file could otherwise exhaust the stack. A preset nests two deep. */
int nestingDepth (const juce::String& text)
{
    // "<a><b/></a>" gives 1: the self-closed b is not counted, closing tags step back up, and "<?"
    // and "<!" are skipped. A tag with no closing '>' ends the scan.
    int depth = 0, deepest = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (*p != '<')
            continue;
        const auto next = *(p + 1);
        if (next == '/')
            --depth;
        else if (next != '?' && next != '!')
        {
            auto end = p;
            while (! end.isEmpty() && *end != '>')
                ++end;
            if (end.isEmpty())
                break;
            if (*(end - 1) != '/')
                deepest = juce::jmax (deepest, ++depth);
            p = end;
        }
    }
    return deepest;
}

// Far above the two levels a preset uses.
constexpr int maximumDepth = 8;

std::optional<int> wholeNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    // Only digits and '-' are allowed, and at most nine characters, so the value fits in an int;
    // "12a" gives nothing.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("-0123456789") || trimmed.length() > 9)
        return std::nullopt;
    return trimmed.getIntValue();
}

std::optional<float> finiteNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("-+.0123456789eE"))
        return std::nullopt;
    const double value = trimmed.getDoubleValue();
    // An exponent too large for a double comes back infinite and is refused here.
    if (! std::isfinite (value))
        return std::nullopt;
    return (float) value;
}

juce::XmlElement sourceElement (const Preset::Source& source)
{
    juce::XmlElement element (sourceTag);
    // An instrument stores its number and folder name; a sample stores its path, plus base64 audio
    // only when there is audio.
    if (source.kind == Preset::Source::Kind::instrument)
    {
        element.setAttribute (Attribute::kind, instrumentKind);
        element.setAttribute (Attribute::idNumber, source.idNumber);
        element.setAttribute (Attribute::folder, source.folderName);
    }
    else
    {
        element.setAttribute (Attribute::kind, sampleKind);
        element.setAttribute (Attribute::path, source.samplePath);
        if (! source.audio.isEmpty())
            element.setAttribute (Attribute::audio, source.audio.toBase64Encoding());
    }
    return element;
}

std::optional<Preset::Source> readSource (const juce::XmlElement& element, juce::String& problem)
{
    Preset::Source source;
    const auto kind = element.getStringAttribute (Attribute::kind);
    if (kind == instrumentKind)
    {
        const auto number = wholeNumber (element.getStringAttribute (Attribute::idNumber));
        source.folderName = element.getStringAttribute (Attribute::folder);
        // An instrument needs a number of at least 1 or a folder name. A negative number with a
        // folder name is kept as 0.
        if (number.value_or (0) < 1 && source.folderName.isEmpty())
        {
            problem = "its instrument has neither a number nor a folder name";
            return std::nullopt;
        }
        source.idNumber = juce::jmax (0, number.value_or (0));
        return source;
    }
    if (kind == sampleKind)
    {
        source.kind = Preset::Source::Kind::sample;
        source.samplePath = element.getStringAttribute (Attribute::path);
        const auto audio = element.getStringAttribute (Attribute::audio);
        // A sample must have a path; a missing audio attribute is accepted and leaves the audio
        // empty.
        if (source.samplePath.isEmpty() || (audio.isNotEmpty() && ! source.audio.fromBase64Encoding (audio)))
        {
            problem = "its sample has no path, or its audio is damaged";
            return std::nullopt;
        }
        return source;
    }
    problem = "its sound source is of no known kind";
    return std::nullopt;
}
}

bool Preset::Source::operator== (const Source& other) const
{
    if (kind != other.kind)
        return false;
    // Folder names are compared only when both sides know theirs; samples compare by path alone,
    // never by audio.
    if (kind == Kind::instrument)
        return idNumber == other.idNumber && (folderName == other.folderName || folderName.isEmpty() || other.folderName.isEmpty());
    return samplePath == other.samplePath;
}

juce::String Preset::toXmlText() const
{
    juce::XmlElement root (rootTag);
    root.setAttribute (Attribute::version, formatVersion);
    root.setAttribute (Attribute::name, name);
    root.setAttribute (Attribute::category, category);
    root.setAttribute (Attribute::author, author);
    root.setAttribute (Attribute::note, note);
    root.setAttribute (Attribute::pluginVersion, pluginVersion);
    root.addChildElement (new juce::XmlElement (sourceElement (source)));

    // In the table's order, so that two saves of one sound give the same text.
    for (const auto& definition : ParameterTable::all())
        if (const auto found = values.find (definition.id); found != values.end())
        {
            auto* parameter = root.createNewChildElement (parameterTag);
            parameter->setAttribute (Attribute::id, definition.id);
            // Values are written in the parameter's own units, not normalised.
            parameter->setAttribute (Attribute::value, (double) found->second);
        }

    // One element per line: attributes are not wrapped, so that a long note or audio stays one line.
    auto format = juce::XmlElement::TextFormat().withoutHeader();
    // A long note or base64 audio stays on one line.
    format.lineWrapLength = std::numeric_limits<int>::max();
    return root.toString (format) + "\n";
}

Preset::ReadResult Preset::read (const juce::String& text)
{
    // Measured in UTF-8 bytes, against the same limit readFile applies to file size.
    if (text.getNumBytesAsUTF8() > (size_t) maximumFileBytes)
        return refused ("it is larger than any preset");
    // A document type declaration is how entities are declared; no preset has one.
    if (text.contains ("<!DOCTYPE") || text.contains ("<!ENTITY"))
        return refused ("it declares a document type");

    // Checked before parsing, because the parser recurses once per level.
    if (nestingDepth (text) > maximumDepth)
        return refused ("its elements nest deeper than any preset's");

    juce::XmlDocument document (text);
    const auto root = document.getDocumentElement();
    if (root == nullptr)
        return refused ("it is not readable XML (" + document.getLastParseError() + ")");
    if (! root->hasTagName (rootTag.toString()))
        return refused ("it is not a preset of this instrument");
    // The parser forgives a missing end tag; a preset cut short is damaged all the same.
    if (! text.trimEnd().endsWith ("</" + rootTag.toString() + ">"))
        return refused ("it is cut short");

    const auto version = wholeNumber (root->getStringAttribute (Attribute::version));
    if (! version.has_value() || *version < 1)
        return refused ("it has no format version");
    // Versions 1 up to formatVersion are read; a higher one is refused rather than guessed at.
    if (*version > formatVersion)
        return refused ("a newer version of the plug-in wrote it (format " + juce::String (*version) + ")");

    Preset preset;
    // The name and category are trimmed and the author and note are kept as written, so a name of
    // only spaces is refused.
    preset.name = root->getStringAttribute (Attribute::name).trim();
    preset.category = root->getStringAttribute (Attribute::category).trim();
    preset.author = root->getStringAttribute (Attribute::author);
    preset.note = root->getStringAttribute (Attribute::note);
    preset.pluginVersion = root->getStringAttribute (Attribute::pluginVersion);
    if (preset.name.isEmpty())
        return refused ("it has no name");

    auto* sourceXml = root->getChildByName (sourceTag.toString());
    if (sourceXml == nullptr)
        return refused ("it names no sound source");
    juce::String problem;
    auto source = readSource (*sourceXml, problem);
    if (! source.has_value())
        return refused (problem);
    preset.source = std::move (*source);

    // Unknown identifiers and ones not stored in presets are skipped. If an identifier repeats,
    // the last one wins. A value that is not a number refuses the whole preset, and a number out
    // of range is clamped, so Transpose 50 becomes 36.
    for (auto* parameter : root->getChildWithTagNameIterator (parameterTag.toString()))
    {
        const auto id = parameter->getStringAttribute (Attribute::id);
        const auto* definition = ParameterTable::find (id);
        if (definition == nullptr || ! definition->isIn (ParameterDefinition::storedInPreset))
            continue;
        const auto value = finiteNumber (parameter->getStringAttribute (Attribute::value));
        if (! value.has_value())
            return refused ("its value of \"" + id + "\" is not a number");
        preset.values[id] = juce::jlimit (definition->minimum, definition->maximum, *value);
    }
    return {std::move (preset), {}};
}

Preset::ReadResult Preset::readFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return refused ("the file is not there");
    // The size is checked before loading, so an oversized file is never read into memory.
    if (file.getSize() > maximumFileBytes)
        return refused ("it is larger than any preset");
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return refused ("the file cannot be read");
    // Bytes that are not valid UTF-8 are refused before they are treated as text.
    if (! juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes.getData()), (int) bytes.getSize()))
        return refused ("it is not text");
    return read (bytes.toString());
}
