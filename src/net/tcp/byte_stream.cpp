/*
 * Keeps the unread bytes as one window, given by start and length, in a buffer that is allocated
 * once. Adding extends the window at its end and reading moves its start forward, so neither
 * shifts bytes. Room in front of the window comes back only through `Rebuild` or `Init`.
 */
#include "net/tcp/byte_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/errors.h"
#include "base/text/format.h"

namespace velk::ZoEGame {

ByteStream::ByteStream(int bufferSize) : mBufferSize(bufferSize) {
    if (bufferSize < 0)
        throw ArgumentOutOfRangeException("A buffer's size can't be negative.", "bufferSize");
    // The memory starts uninitialized, so only bytes inside the window may be read.
    mBuffer = std::make_unique_for_overwrite<std::uint8_t[]>(bufferSize);
}

void ByteStream::AddBuffer(ByteView data) {
    const int end = mPosition + mLength;
    // Compares signed with unsigned without conversion. With a size of 10, a position of 4 and a
    // length of 3, three bytes fit and four throw, although four more are free in front.
    if (std::cmp_greater(data.size(), mBufferSize - end))
        throw IndexOutOfRangeException(Format("No room for {0} more bytes: {1}", data.size(), *this));
    std::copy_n(data.data(), data.size(), mBuffer.get() + end);
    mLength += static_cast<int>(data.size());
}

ByteView ByteStream::Peek(int count) const {
    // A negative count gives an empty slice, and one that is too large gives all that is unread.
    return {mBuffer.get() + mPosition, static_cast<std::size_t>(std::clamp(count, 0, mLength))};
}

ByteView ByteStream::ReadZeroCopy(int count) {
    const ByteView slice = Peek(count);
    mPosition += static_cast<int>(slice.size());
    mLength -= static_cast<int>(slice.size());
    return slice;
}

void ByteStream::Rebuild() {
    // The two ranges may overlap, which `memcpy` would not allow: five bytes at position 2 move
    // from 2-6 to 0-4.
    if (mPosition > 0)
        std::memmove(mBuffer.get(), mBuffer.get() + mPosition, mLength);
    mPosition = 0;
}

std::string ByteStream::ToString() const {
    return Format("mBufferSize={0}, mPositon={1}, mLenght={2}", mBufferSize, mPosition, mLength);
}

}  // namespace velk::ZoEGame
