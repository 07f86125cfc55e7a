#include "PluginProcessor.h"
#include "state/StateBlockCheck.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock encode (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return stream.getMemoryBlock();
}

/** A tree named "T" with no properties whose child count is written as `claimedChildren`. */
juce::MemoryBlock treeClaimingChildren (int claimedChildren)
{
    juce::MemoryOutputStream stream;
    stream.writeString ("T");
    stream.writeCompressedInt (0);
    stream.writeCompressedInt (claimedChildren);
    return stream.getMemoryBlock();
}

/** A tree with one property whose value is a var of the given marker and claimed size. */
juce::MemoryBlock treeWithValue (int claimedBytes, uint8_t marker, int arrayCount = 0)
{
    juce::MemoryOutputStream stream;
    stream.writeString ("T");
    stream.writeCompressedInt (1);
    stream.writeString ("p");
    stream.writeCompressedInt (claimedBytes);
    stream.writeByte ((char) marker);
    if (marker == 7)
        stream.writeCompressedInt (arrayCount);
    stream.writeCompressedInt (0);
    return stream.getMemoryBlock();
}

juce::MemoryBlock nestedTrees (int depth)
{
    juce::ValueTree root ("Root"), tree = root;
    for (int i = 0; i < depth; ++i)
    {
        juce::ValueTree child ("C");
        tree.appendChild (child, nullptr);
        tree = child;
    }
    return encode (root);
}
}

TEST (StateBlockCheck, PassesRealStatesAndRefusesClaimsTheBytesCannotBack)
{
    Tessivo_DorvexAudioProcessor processor;
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    juce::ValueTree withArray ("T");
    withArray.setProperty ("list", juce::Array<juce::var>{1, "two", 3.0}, nullptr);
    withArray.setProperty ("blob", juce::var (juce::MemoryBlock ("abc", 3)), nullptr);

    // A binary value as large as a stored sample may be, and one larger than any the processor writes.
    auto withBinaryOf = [] (size_t size)
    {
        juce::MemoryBlock blob (size, true);
        return encode (juce::ValueTree ("T", {{"audio", juce::var (blob)}}));
    };

    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
        bool safe;
    };
    const Case cases[] = {
        {"a saved state", saved, true},
        {"a saved state cut short", juce::MemoryBlock (saved.getData(), saved.getSize() / 2), true},
        {"arrays and binary values", encode (withArray), true},
        {"two children that are there", encode (juce::ValueTree ("T", {}, {juce::ValueTree ("A"), juce::ValueTree ("B")})), true},
        {"a billion children", treeClaimingChildren (1'000'000'000), false},
        {"a billion-byte binary value", treeWithValue (1'000'000'000, 8), false},
        {"the largest stored sample", withBinaryOf (StateBlockCheck::maximumBinaryBytes), true},
        {"a binary value beyond any stored sample", withBinaryOf (StateBlockCheck::maximumBinaryBytes + 1), false},
        {"a billion-element array", treeWithValue (2, 7, 1'000'000'000), false},
        {"nesting as deep as the limit", nestedTrees (StateBlockCheck::maximumDepth), true},
        {"nesting deeper than any state", nestedTrees (StateBlockCheck::maximumDepth + 2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ (StateBlockCheck::isSafeToRead (c.block.getData(), c.block.getSize()), c.safe) << c.name;
}

TEST (StateBlockCheck, ADamagedBlockClaimingHugeCountsChangesNothing)
{
    Tessivo_DorvexAudioProcessor processor;
    processor.parameters.getParameter ("Gain")->setValueNotifyingHost (0.9f);
    for (const auto& block : {treeClaimingChildren (2'000'000'000), treeWithValue (2'000'000'000, 8)})
        processor.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_FLOAT_EQ (processor.parameters.getParameter ("Gain")->getValue(), 0.9f);
    EXPECT_EQ ((int) processor.bulkChanges().getValue(), 0);
}

TEST (StateBlockCheck, FollowsTheReaderPastATreeThatEndsEarly)
{
    // A child whose property count is negative ends at once, but the reader goes on with the next
    // child from there: a huge count further on must still be seen.
    juce::MemoryOutputStream stream;
    stream.writeString ("Root");
    stream.writeCompressedInt (0);
    stream.writeCompressedInt (2);
    stream.writeString ("EndsEarly");
    stream.writeCompressedInt (-5);
    stream.writeString ("Next");
    stream.writeCompressedInt (50'000'000);
    EXPECT_FALSE (StateBlockCheck::isSafeToRead (stream.getData(), stream.getDataSize()));
}

TEST (StateBlockCheck, ReadsABooleanAsTheReaderDoesWhateverSizeItClaims)
{
    // The reader takes a boolean as its marker alone, so the bytes after it are the next item (here a
    // huge property count of the first child), not part of the value as its claimed size says.
    juce::MemoryOutputStream stream;
    stream.writeString ("Root");
    stream.writeCompressedInt (1);
    stream.writeString ("flag");
    stream.writeCompressedInt (40); // claims 40 bytes
    stream.writeByte (2);           // but a boolean is its marker alone
    stream.writeCompressedInt (1);  // so this is the root's child count
    stream.writeString ("Child");
    stream.writeCompressedInt (1'800'000'000);
    for (int i = 0; i < 40; ++i)
        stream.writeByte ('x');
    EXPECT_FALSE (StateBlockCheck::isSafeToRead (stream.getData(), stream.getDataSize()));
}
