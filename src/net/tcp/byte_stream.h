#pragma once

#include <memory>
#include <string>

#include "base/bytes.h"

namespace velk::ZoEGame {

/// Bytes that wait to be read, in a buffer of fixed size. A slice is good until the next `AddBuffer` or `Rebuild`.
class ByteStream {
public:
    explicit ByteStream(int bufferSize);

    int AvailableLength() const { return mLength; }
    /// Drops the unread bytes.
    void Init() { mPosition = mLength = 0; }

    /// Throws `IndexOutOfRangeException`, and copies nothing, when there is no room behind the unread bytes.
    void AddBuffer(ByteView data);
    /// Up to `count` unread bytes.
    ByteView Peek(int count) const;
    /// The same, and they are no longer unread.
    ByteView ReadZeroCopy(int count);
    /// Moves the unread bytes to the start of the buffer.
    void Rebuild();

    std::string ToString() const;

private:
    std::unique_ptr<std::uint8_t[]> mBuffer;
    int mPosition = 0;
    int mLength = 0;
    int mBufferSize;
};

}  // namespace velk::ZoEGame
