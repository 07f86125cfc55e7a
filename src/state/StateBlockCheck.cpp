#include "state/StateBlockCheck.h"

#include <cstdint>
#include <cstring>

namespace
{
// Minimum encoded sizes: a tree needs a one-letter type, its terminator and two counts; a value at
// least its size byte.
constexpr size_t smallestTree = 4;
constexpr size_t smallestValue = 1;

enum ValueMarker : uint8_t {
    intMarker = 1,
    trueMarker = 2,
    falseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};

/** Reads the encoding the way the framework's stream reader does: at the end every read yields nothing. */
class EncodedReader
{
public:
    EncodedReader (const uint8_t* d, size_t n) : data (d), remaining (n) {}

    size_t bytesLeft() const { return remaining; }

    uint8_t readByte()
    {
        if (remaining == 0)
            return 0;
        --remaining;
        return *data++;
    }

    void skip (int64_t count)
    {
        const auto n = count <= 0 ? 0 : (size_t) count < remaining ? (size_t) count : remaining;
        data += n;
        remaining -= n;
    }

    /** Skips a zero-terminated string and tells whether it was empty. */
    bool skipStringWasEmpty()
    {
        const auto* end = static_cast<const uint8_t*> (std::memchr (data, 0, remaining));
        const size_t length = end != nullptr ? (size_t) (end - data) : remaining;
        skip ((int64_t) length + (end != nullptr ? 1 : 0));
        return length == 0;
    }

    int readCompressedInt()
    {
        const uint8_t sizeByte = readByte();
        const int numBytes = sizeByte & 0x7f;
        if (sizeByte == 0 || numBytes > 4 || (size_t) numBytes > remaining)
        {
            skip (numBytes <= 4 ? numBytes : 0);
            return 0;
        }
        uint32_t value = 0;
        for (int i = 0; i < numBytes; ++i)
            value |= (uint32_t) readByte() << (8 * i);
        const auto magnitude = (int) value;
        return (sizeByte & 0x80) != 0 ? -magnitude : magnitude;
    }

private:
    const uint8_t* data;
    size_t remaining;
};

bool fits (EncodedReader& reader, int count, size_t eachAtLeast)
{
    return count <= 0 || (size_t) count <= reader.bytesLeft() / eachAtLeast;
}

bool checkValue (EncodedReader& reader, int depth);

bool checkArray (EncodedReader& reader, int depth)
{
    const int count = reader.readCompressedInt();
    if (! fits (reader, count, smallestValue) || depth > StateBlockCheck::maximumDepth)
        return false;
    for (int i = 0; i < count; ++i)
        if (! checkValue (reader, depth + 1))
            return false;
    return true;
}

bool checkValue (EncodedReader& reader, int depth)
{
    const int numBytes = reader.readCompressedInt();
    if (numBytes <= 0)
        return true;
    // Each kind reads exactly what the framework's reader reads, whatever size the value claims.
    switch (reader.readByte())
    {
        case trueMarker:
        case falseMarker: return true;
        case intMarker: reader.skip (4); return true;
        case doubleMarker:
        case int64Marker: reader.skip (8); return true;
        case arrayMarker: return checkArray (reader, depth);
        case binaryMarker:
            // The reader allocates the claimed size before it reads, so the bytes must be there.
            if ((size_t) numBytes - 1 > reader.bytesLeft() || (size_t) numBytes - 1 > StateBlockCheck::maximumBinaryBytes)
                return false;
            reader.skip (numBytes - 1);
            return true;
        case stringMarker:
        default: reader.skip (numBytes - 1); return true;
    }
}

/** Returns false for a dangerous tree; `stopped` tells that the reader would stop reading the parent's
    children here (an empty type makes the child invalid). */
bool checkTree (EncodedReader& reader, int depth, bool& stopped)
{
    if (reader.skipStringWasEmpty())
    {
        stopped = true;
        return true;
    }
    if (depth > StateBlockCheck::maximumDepth)
        return false;

    // A negative count ends this tree without its children, and its parent reads on from here.
    const int numProperties = reader.readCompressedInt();
    if (numProperties < 0)
        return true;
    if (! fits (reader, numProperties, 2 * smallestValue))
        return false;
    for (int i = 0; i < numProperties; ++i)
        if (! reader.skipStringWasEmpty() && ! checkValue (reader, depth))
            return false;

    const int numChildren = reader.readCompressedInt();
    if (! fits (reader, numChildren, smallestTree))
        return false;
    for (int i = 0; i < numChildren; ++i)
    {
        bool childStopped = false;
        if (! checkTree (reader, depth + 1, childStopped))
            return false;
        if (childStopped)
            break;
    }
    return true;
}
}

bool StateBlockCheck::isSafeToRead (const void* data, size_t size)
{
    if (data == nullptr)
        return false;
    EncodedReader reader (static_cast<const uint8_t*> (data), size);
    bool stopped = false;
    return checkTree (reader, 0, stopped);
}
