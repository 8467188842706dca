/*
 * Encodes and decodes variable-length numbers, and checks counts against the bytes that are left.
 */
#include "base/io/binary.h"

#include "base/errors.h"

namespace velk {

void BinaryReader::ThrowEndOfStream() {
    throw EndOfStreamException("Unable to read beyond the end of the stream.");
}

std::uint32_t BinaryReader::Read7BitEncoded() {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint32_t byte = Read<std::uint8_t>();
        // The fifth byte has room for bits 28 to 31 only. This also rejects a continuation bit
        // there, so the shift never reaches 32.
        if (shift == 28 && byte > 0x0F)
            throw FormatException("A 7-bit encoded number has more than 32 bits.");
        value |= (byte & 0x7F) << shift;
        if (byte < 0x80)
            return value;
    }
}

std::size_t BinaryReader::CheckCount(std::int64_t count, std::size_t itemSize) const {
    if (count < 0)
        throw FormatException("A count is negative.");
    // Dividing avoids an overflowing product: with 10 bytes left and items of 4, 10 / 4 = 2, so a
    // count of 3 throws.
    if (static_cast<std::size_t>(count) > Remaining() / std::max<std::size_t>(itemSize, 1))
        ThrowEndOfStream();
    return static_cast<std::size_t>(count);
}

void BinaryWriter::WriteBytes(ByteView bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void BinaryWriter::Write7BitEncoded(std::size_t value) {
    if (value > UINT32_MAX)
        throw OverflowException("A 7-bit encoded number has at most 32 bits.");
    // 300 becomes 0xAC 0x02: the low seven bits with the top bit set, then 300 >> 7 = 2. Zero
    // still takes one byte.
    for (; value >= 0x80; value >>= 7)
        m_bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
    m_bytes.push_back(static_cast<std::uint8_t>(value));
}

void BinaryWriter::WriteString(std::string_view text) {
    Write7BitEncoded(text.size());
    WriteBytes(AsBytes(text));
}

}  // namespace velk
