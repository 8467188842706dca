/*
 * Checks each length against what is left before it takes bytes from the reader.
 */
#include "app/storage/streams/read_stream.h"

#include "base/slice.h"
#include "base/text/strings.h"
#include "base/text/utf.h"

namespace velk {

void ReadStream::ReadBytes(std::span<std::uint8_t> dest) {
    CheckOutOfBound(std::ssize(dest));
    std::ranges::copy(m_reader.ReadBytes(dest.size()), dest.begin());
}

void ReadStream::ReadBytes(std::span<std::uint8_t> dest, int start, int length) {
    ReadBytes(Slice(dest, start, length));
}

std::string ReadStream::ReadString(bool translate) {
    const int length = ReadShort();
    // The length is signed, so a damaged one may be negative. It has to be refused before the cast
    // below would make it huge.
    CheckOutOfBound(length);
    const std::string text = ToValidUtf8(AsText(m_reader.ReadBytes(static_cast<std::size_t>(length))));
    return translate ? ReplaceAll(text, "\\n", "\n") : text;
}

// Takes 36 bytes, three floats a column. Each column gets 0 as its fourth number, and the last
// column stays that of the identity.
Matrix4 ReadStream::ReadMatrix3x3() {
    Matrix4 matrix;
    for (int column = 0; column < 3; ++column)
        matrix.columns[column] = {ReadVector3(), 0};
    return matrix;
}

// The wide signed parameter lets one check catch negative lengths as well as those that are too
// large.
void ReadStream::CheckOutOfBound(std::int64_t len) const {
    if (len < 0 || static_cast<std::size_t>(len) > m_reader.Remaining())
        ThrowIndexOutOfRange(len, m_reader.Remaining());
}

}  // namespace velk
