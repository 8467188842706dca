/*
 * Adds text to the stream's plain numbers, leaving the form of the length prefix to `BinaryReader`
 * and `BinaryWriter`.
 */
#include "app/storage/streams/x_binary.h"

#include "base/errors.h"
#include "base/io/binary.h"
#include "base/text/ascii.h"
#include "base/text/utf.h"

namespace velk {
namespace {

[[noreturn]] void ThrowEndOfStream() {
    throw EndOfStreamException("Unable to read beyond the end of the stream.");
}

}  // namespace

// A prefix byte of 0x80 or more says that another follows, so a length of 300 takes the two bytes
// 0xAC and 0x02. Five bytes are enough for 32 bits.
std::string XBinaryReader::ReadString() {
    constexpr std::size_t LONGEST_PREFIX = 5;
    Bytes prefix;
    do
        prefix.push_back(Read<std::uint8_t>());
    while (prefix.back() >= 0x80 && prefix.size() < LONGEST_PREFIX);

    const std::uint32_t length = BinaryReader(prefix).Read7BitEncoded();
    // Checked before the buffer is made, or a damaged length could ask for gigabytes.
    if (length > m_stream.Length() - m_stream.Position())
        ThrowEndOfStream();
    Bytes text(length);
    ReadExactly(text);
    return ToValidUtf8(AsText(text));
}

void XBinaryReader::ReadExactly(std::span<std::uint8_t> buffer) {
    if (m_stream.Read(buffer) != buffer.size())
        ThrowEndOfStream();
}

void XBinaryWriter::WriteString(std::string_view text) {
    BinaryWriter encoded;
    encoded.WriteString(text);
    WriteBytes(encoded.Written());
}

// "Hi" is written as the count 3, the two letters and the zero byte.
void BinaryWritterExt2::WriteAsciiString(XBinaryWriter& bw, std::string_view str) {
    const std::string text = ToAscii(str) + '\0';
    bw.Write(static_cast<std::int32_t>(text.size()));
    bw.WriteBytes(AsBytes(text));
}

}  // namespace velk
