/*
 * Gives memory and files one interface of bytes with a position. The base class holds the
 * position; transfers take it from Start, which refuses a negative one, and move it with Advance
 * once they succeed. DiskStream sets the descriptor to that position before each transfer.
 */
#include "base/io/stream.h"

#include <unistd.h>

#include <algorithm>

#include "base/errors.h"

namespace velk {

std::int64_t Stream::Seek(std::int64_t offset, SeekOrigin origin) {
    if (origin != SeekOrigin::Begin && origin != SeekOrigin::Current && origin != SeekOrigin::End)
        return m_position;
    const std::int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::End ? Length() : m_position;
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target))
        throw ArgumentOutOfRangeException("The position does not fit 64 bits.", "offset");
    // The target may be negative or past the end; a negative one throws only at the next transfer.
    return m_position = target;
}

std::size_t Stream::Start() const {
    if (m_position < 0)
        throw IOException("The position is before the start of the stream.");
    return static_cast<std::size_t>(m_position);
}

std::size_t Stream::Available(std::size_t wanted) const {
    const auto length = static_cast<std::size_t>(Length());
    // Capping the start at the length keeps the unsigned subtraction from wrapping: at position 12
    // of 10 bytes, 10 - 10 leaves 0.
    return std::min(wanted, length - std::min(Start(), length));
}

void MemoryStream::SetLength(std::int64_t length) {
    if (length < 0)
        throw ArgumentOutOfRangeException("A length cannot be negative.", "length");
    if (static_cast<std::size_t>(length) > m_limit)
        throw NotSupportedException("The memory stream cannot grow that far.");
    m_bytes.resize(static_cast<std::size_t>(length));
    SetPosition(std::min(Position(), length));
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    const std::size_t count = Available(buffer.size());
    // With nothing to read, the start may lie past the end, where there is no element to index.
    if (count > 0)
        std::copy_n(&m_bytes[Start()], count, buffer.begin());
    Advance(count);
    return count;
}

void MemoryStream::Write(ByteView bytes) {
    const std::size_t end = Start() + bytes.size();
    // At position 8 of 5 bytes, writing 2 grows the stream to 10, and bytes 5 to 7 stay zero. A
    // refused growth throws before a byte is copied.
    if (end > m_bytes.size())
        SetLength(static_cast<std::int64_t>(end));
    std::ranges::copy(bytes, m_bytes.data() + Start());
    Advance(bytes.size());
}

DiskStream::DiskStream(const std::string& path, bool writable)
    : m_file(path, writable ? FileStream::Mode::Update : FileStream::Mode::Read), m_writable(writable) {}

void DiskStream::SetLength(std::int64_t length) {
    RequireWritable();
    // This also lengthens a file, with zeros; a negative length fails here.
    if (ftruncate(m_file.Descriptor(), length) != 0)
        throw IOException("The file's length cannot be set.");
    SetPosition(std::min(Position(), length));
}

std::size_t DiskStream::Read(std::span<std::uint8_t> buffer) {
    const std::size_t count = FileAtPosition().Read(buffer);
    Advance(count);
    return count;
}

void DiskStream::Write(ByteView bytes) {
    RequireWritable();
    // If this throws, the position stays where it was.
    FileAtPosition().Write(bytes);
    Advance(bytes.size());
}

void DiskStream::RequireWritable() const {
    if (!m_writable)
        throw NotSupportedException("The file is open for reading only.");
}

FileStream& DiskStream::FileAtPosition() {
    if (lseek(m_file.Descriptor(), static_cast<off_t>(Start()), SEEK_SET) < 0)
        throw IOException("The file's position cannot be set.");
    return m_file;
}

}  // namespace velk
