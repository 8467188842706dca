#include "base/wire/coded_stream.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>

#include "base/errors.h"
#include "base/text/utf.h"

namespace velk {
namespace {

using Decoder = google::protobuf::io::CodedInputStream;
using Encoder = google::protobuf::io::CodedOutputStream;

constexpr std::size_t LONGEST_TAG_AND_VARINT = 5 + 10;
/// Most runs are short, and growing a list from nothing costs more than reading them.
constexpr std::size_t SHORT_RUN = 6;

[[noreturn]] void ThrowMalformed() {
    throw FormatException("The protocol message is cut short or malformed.");
}

[[noreturn]] void ThrowOutOfRoom() {
    throw EndOfStreamException("The protocol message does not fit into its buffer.");
}

void Check(bool wasRead) {
    if (!wasRead) [[unlikely]]
        ThrowMalformed();
}

/// Eight bytes at a time.
bool IsAscii(std::string_view bytes) {
    constexpr std::uint64_t HIGH_BITS = 0x8080'8080'8080'8080;
    std::size_t at = 0;
    for (std::uint64_t word = 0; at + sizeof(word) <= bytes.size(); at += sizeof(word)) {
        std::memcpy(&word, bytes.data() + at, sizeof(word));
        if (word & HIGH_BITS)
            return false;
    }
    return std::ranges::all_of(bytes.substr(at), [](unsigned char byte) { return byte < 0x80; });
}

std::uint64_t ReadVarint(Decoder& decoder) {
    std::uint64_t value = 0;
    Check(decoder.ReadVarint64(&value));
    return value;
}

/// A count of bytes that are really there.
int ReadLength(Decoder& decoder) {
    const std::uint64_t length = ReadVarint(decoder);
    Check(std::cmp_less_equal(length, decoder.BytesUntilLimit()));
    return static_cast<int>(length);
}

std::size_t TagSize(int fieldNumber) {
    return Encoder::VarintSize32(MakeTag(fieldNumber, WireType::Varint));
}

}  // namespace

struct CodedInputStream::State {
    std::optional<Decoder> decoder;
};

CodedInputStream::CodedInputStream(ByteView bytes) : m_state(std::make_unique<State>()) {
    Reset(bytes);
}

CodedInputStream::~CodedInputStream() = default;

void CodedInputStream::Reset(ByteView bytes) {
    Check(bytes.size() < std::numeric_limits<int>::max());
    m_state->decoder.emplace(bytes.data(), static_cast<int>(bytes.size()));
}

std::uint32_t CodedInputStream::ReadTag() {
    // The library's own ReadTag gives 0 for a broken tag too.
    Decoder& decoder = *m_state->decoder;
    // Over one array the buffer ends where the limit does, and an empty one is the end.
    const void* data = nullptr;
    int buffered = 0;
    decoder.GetDirectBufferPointerInline(&data, &buffered);
    return buffered == 0 ? 0 : static_cast<std::uint32_t>(ReadVarint(decoder));
}

void CodedInputStream::SkipField(std::uint32_t tag) {
    Check(google::protobuf::internal::WireFormatLite::SkipField(&*m_state->decoder, tag));
}

std::int64_t CodedInputStream::ReadInt64() {
    return static_cast<std::int64_t>(ReadVarint(*m_state->decoder));
}

float CodedInputStream::ReadFloat() {
    std::uint32_t bits = 0;
    Check(m_state->decoder->ReadLittleEndian32(&bits));
    return std::bit_cast<float>(bits);
}

std::string CodedInputStream::ReadString() {
    Decoder& decoder = *m_state->decoder;
    const int length = ReadLength(decoder);
    // The input is one array, so whatever lies within the limit is in the decoder's buffer.
    const void* data = nullptr;
    int buffered = 0;
    decoder.GetDirectBufferPointerInline(&data, &buffered);
    Check(length <= buffered);
    const std::string_view bytes(static_cast<const char*>(data), static_cast<std::size_t>(length));
    Check(decoder.Skip(length));
    // Most texts are plain ASCII, which is copied as it stands.
    return IsAscii(bytes) ? std::string(bytes) : ToValidUtf8(bytes);
}

void CodedInputStream::ReadNested(FunctionRef<void()> read) {
    Decoder& decoder = *m_state->decoder;
    Check(decoder.IncrementRecursionDepth());
    const Decoder::Limit outer = decoder.PushLimit(ReadLength(decoder));
    read();
    decoder.PopLimit(outer);
    decoder.DecrementRecursionDepth();
}

std::vector<std::int32_t> CodedInputStream::ReadInt32Run(std::uint32_t tag) {
    Decoder& decoder = *m_state->decoder;
    std::vector<std::int32_t> run;
    run.reserve(SHORT_RUN);
    if (static_cast<WireType>(tag & 7) == WireType::LengthDelimited) {
        ReadNested([&] {
            while (decoder.BytesUntilLimit() > 0)
                run.push_back(ReadInt32());
        });
    } else {
        do {
            run.push_back(ReadInt32());
        } while (decoder.ExpectTag(tag));
    }
    return run;
}

void CodedOutputStream::Reset(std::span<std::uint8_t> buffer, std::size_t offset) {
    if (offset > buffer.size())
        throw ArgumentOutOfRangeException("The offset lies beyond the buffer.", "offset");
    m_start = buffer.data();
    m_next = m_start + offset;
    m_end = m_start + buffer.size();
}

void CodedOutputStream::WriteInt64(int fieldNumber, std::int64_t value) {
    WriteTagAndVarint(MakeTag(fieldNumber, WireType::Varint), static_cast<std::uint64_t>(value));
}

void CodedOutputStream::WriteFloat(int fieldNumber, float value) {
    RequireRoom(FloatSize(fieldNumber));
    m_next = Encoder::WriteTagToArray(MakeTag(fieldNumber, WireType::Fixed32), m_next);
    m_next = Encoder::WriteLittleEndian32ToArray(std::bit_cast<std::uint32_t>(value), m_next);
}

void CodedOutputStream::WriteString(int fieldNumber, std::string_view value) {
    WriteTagAndVarint(MakeTag(fieldNumber, WireType::LengthDelimited), value.size());
    RequireRoom(value.size());
    m_next = std::copy_n(AsBytes(value).data(), value.size(), m_next);
}

void CodedOutputStream::BeginNested(int fieldNumber, int size) {
    WriteTagAndVarint(MakeTag(fieldNumber, WireType::LengthDelimited), static_cast<std::uint32_t>(size));
}

int CodedOutputStream::Int64Size(int fieldNumber, std::int64_t value) {
    return static_cast<int>(TagSize(fieldNumber) + Encoder::VarintSize64(static_cast<std::uint64_t>(value)));
}

int CodedOutputStream::FloatSize(int fieldNumber) {
    return static_cast<int>(TagSize(fieldNumber) + sizeof(float));
}

int CodedOutputStream::NestedSize(int fieldNumber, std::size_t size) {
    return static_cast<int>(TagSize(fieldNumber) + Encoder::VarintSize64(size) + size);
}

void CodedOutputStream::WriteTagAndVarint(std::uint32_t tag, std::uint64_t value) {
    if (std::cmp_less(m_end - m_next, LONGEST_TAG_AND_VARINT))
        RequireRoom(Encoder::VarintSize32(tag) + Encoder::VarintSize64(value));
    m_next = Encoder::WriteVarint64ToArray(value, Encoder::WriteTagToArray(tag, m_next));
}

void CodedOutputStream::RequireRoom(std::size_t count) const {
    if (std::cmp_less(m_end - m_next, count)) [[unlikely]]
        ThrowOutOfRoom();
}

}  // namespace velk
