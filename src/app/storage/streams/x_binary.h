#pragma once

#include <array>
#include <bit>
#include <string>

#include "base/io/stream.h"

namespace velk {

/// Reads the forms of `BinaryReader` from a stream, which must outlive it. Throws `EndOfStreamException`.
class XBinaryReader {
public:
    explicit XBinaryReader(Stream& stream) : m_stream(stream) {}

    template <class T>
        requires std::is_arithmetic_v<T>
    T Read() {
        std::array<std::uint8_t, sizeof(T)> bytes;
        ReadExactly(bytes);
        if constexpr (std::is_same_v<T, bool>)
            return bytes[0] != 0;
        else
            return std::bit_cast<T>(bytes);
    }

    /// As many bytes as there are; gives the count.
    std::size_t Read(std::span<std::uint8_t> buffer) { return m_stream.Read(buffer); }
    std::string ReadString();

private:
    void ReadExactly(std::span<std::uint8_t> buffer);

    Stream& m_stream;
};

/// Writes what `XBinaryReader` reads.
class XBinaryWriter {
public:
    explicit XBinaryWriter(Stream& stream) : m_stream(stream) {}

    template <class T>
        requires std::is_arithmetic_v<T>
    void Write(T value) {
        WriteBytes(std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value));
    }

    void WriteBytes(ByteView bytes) { m_stream.Write(bytes); }
    void WriteString(std::string_view text);

private:
    Stream& m_stream;
};

struct BinaryWritterExt2 {
    /// A 32-bit count, the text in ASCII with '?' for other characters, and a zero byte, which the count includes.
    static void WriteAsciiString(XBinaryWriter& bw, std::string_view str);
};

}  // namespace velk
