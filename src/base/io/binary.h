#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <type_traits>

#include "base/bytes.h"

namespace velk {

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory");

/// Reads little-endian values from borrowed bytes. Reading past the end throws `EndOfStreamException`.
class BinaryReader {
public:
    explicit BinaryReader(ByteView bytes) : m_bytes(bytes) {}

    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }

    template <class T>
        requires std::is_arithmetic_v<T>
    T Read() {
        if constexpr (std::is_same_v<T, bool>)
            return Read<std::uint8_t>() != 0;
        else
            return std::bit_cast<T>(ReadArray<sizeof(T)>());
    }

    template <class T>
    T ReadBigEndian() {
        auto bytes = ReadArray<sizeof(T)>();
        std::ranges::reverse(bytes);
        return std::bit_cast<T>(bytes);
    }

    /// A view of the reader's own bytes.
    ByteView ReadBytes(std::size_t count) {
        if (count > Remaining())
            ThrowEndOfStream();
        m_position += count;
        return m_bytes.subspan(m_position - count, count);
    }

    /// Seven bits a byte, lowest first. More than 32 bits throw `FormatException`.
    std::uint32_t Read7BitEncoded();
    /// Bytes behind their 7-bit encoded count.
    std::string ReadString() { return std::string(AsText(ReadBytes(Read7BitEncoded()))); }

    /// Gives back a count that was just read, once it is sure that so many items of at least `itemSize` bytes are
    /// left. A negative one throws `FormatException`.
    std::size_t CheckCount(std::int64_t count, std::size_t itemSize = 1) const;

private:
    [[noreturn]] static void ThrowEndOfStream();

    template <std::size_t SIZE>
    std::array<std::uint8_t, SIZE> ReadArray() {
        std::array<std::uint8_t, SIZE> bytes;
        std::copy_n(ReadBytes(SIZE).begin(), SIZE, bytes.begin());
        return bytes;
    }

    ByteView m_bytes;
    std::size_t m_position = 0;
};

/// Writes what `BinaryReader` reads.
class BinaryWriter {
public:
    template <class T>
        requires std::is_arithmetic_v<T>
    void Write(T value) {
        WriteBytes(std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value));
    }

    template <class T>
    void WriteBigEndian(T value) {
        Write(value);
        std::reverse(m_bytes.end() - sizeof(T), m_bytes.end());
    }

    void WriteBytes(ByteView bytes);
    /// More than 32 bits throw `OverflowException`.
    void Write7BitEncoded(std::size_t value);
    void WriteString(std::string_view text);

    const Bytes& Written() const { return m_bytes; }
    Bytes Take() { return std::move(m_bytes); }

private:
    Bytes m_bytes;
};

}  // namespace velk
