#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/function_ref.h"

// The protocol-buffer encoding, value by value. field_table.h builds whole records on it.
namespace velk {

enum class WireType : std::uint32_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

constexpr std::uint32_t MakeTag(int fieldNumber, WireType type) {
    return static_cast<std::uint32_t>(fieldNumber) << 3 | static_cast<std::uint32_t>(type);
}

/// Reads borrowed bytes. Input that is cut short or malformed throws `FormatException`.
class CodedInputStream {
public:
    explicit CodedInputStream(ByteView bytes = {});
    ~CodedInputStream();

    /// Starts again on other bytes, without allocating.
    void Reset(ByteView bytes);

    /// 0 at the end of the input, or of the nested message being read.
    std::uint32_t ReadTag();
    /// Passes over the value that follows `tag`.
    void SkipField(std::uint32_t tag);

    std::int64_t ReadInt64();
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadInt64()); }
    bool ReadBool() { return ReadInt64() != 0; }
    float ReadFloat();
    /// What is not valid UTF-8 reads as U+FFFD.
    std::string ReadString();

    /// Reads a length, and calls `read` with the input limited to so many bytes.
    void ReadNested(FunctionRef<void()> read);
    /// After the `tag` of a repeated field numbered below 2048: its packed block, or all its consecutive elements.
    std::vector<std::int32_t> ReadInt32Run(std::uint32_t tag);

private:
    struct State;

    std::unique_ptr<State> m_state;
};

/// Writes into a borrowed buffer. A value that does not fit throws `EndOfStreamException`.
class CodedOutputStream {
public:
    explicit CodedOutputStream(std::span<std::uint8_t> buffer, std::size_t offset = 0) { Reset(buffer, offset); }

    /// Starts again at `offset` of another buffer.
    void Reset(std::span<std::uint8_t> buffer, std::size_t offset = 0);
    /// Counted from the start of the buffer, not from the offset.
    std::size_t Position() const { return static_cast<std::size_t>(m_next - m_start); }

    /// Also for an int32, a boolean and an enumeration.
    void WriteInt64(int fieldNumber, std::int64_t value);
    void WriteFloat(int fieldNumber, float value);
    void WriteString(int fieldNumber, std::string_view value);
    /// The tag and length of a nested message, whose `size` bytes the caller writes next.
    void BeginNested(int fieldNumber, int size);

    // What the writes above take, with their tags and the nested message's own bytes.
    static int Int64Size(int fieldNumber, std::int64_t value);
    static int FloatSize(int fieldNumber);
    static int NestedSize(int fieldNumber, std::size_t size);

private:
    void WriteTagAndVarint(std::uint32_t tag, std::uint64_t value);
    void RequireRoom(std::size_t count) const;

    std::uint8_t* m_start;
    std::uint8_t* m_next;
    std::uint8_t* m_end;
};

}  // namespace velk
