#pragma once

#include <string>

#include "base/bytes.h"
#include "base/io/file.h"

namespace velk {

enum class SeekOrigin { Begin, Current, End };

/// Bytes with a position, for code that must not care where they are kept. What a stream can't do throws
/// `NotSupportedException`. The position may be set anywhere: past the end a read gives nothing and a write leaves a
/// gap of zeros, and before the start both throw `IOException`.
class Stream {
public:
    virtual ~Stream() = default;

    virtual bool CanRead() const { return true; }
    virtual bool CanSeek() const { return true; }
    virtual bool CanWrite() const = 0;

    virtual std::int64_t Length() const = 0;
    virtual void SetLength(std::int64_t length) = 0;
    std::int64_t Position() const { return m_position; }
    void SetPosition(std::int64_t position) { m_position = position; }
    /// Gives the new position.
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);

    /// Fills `buffer`, unless the stream ends first, and gives the count.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    virtual void Write(ByteView bytes) = 0;
    virtual void Flush() {}

protected:
    /// The position of a read or a write that is about to begin.
    std::size_t Start() const;
    /// How many of `wanted` bytes lie between there and the end.
    std::size_t Available(std::size_t wanted) const;
    void Advance(std::size_t count) { m_position += static_cast<std::int64_t>(count); }

private:
    std::int64_t m_position = 0;
};

class MemoryStream final : public Stream {
public:
    /// Empty, and grows as it is written.
    explicit MemoryStream(std::size_t capacity = 0) { m_bytes.reserve(capacity); }
    /// Never grows beyond the size of `content`.
    explicit MemoryStream(Bytes content) : m_bytes(std::move(content)), m_limit(m_bytes.size()) {}

    bool CanWrite() const override { return true; }
    std::int64_t Length() const override { return std::ssize(m_bytes); }
    void SetLength(std::int64_t length) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(ByteView bytes) override;

    const Bytes& Content() const { return m_bytes; }

private:
    Bytes m_bytes;
    std::size_t m_limit = INT32_MAX;
};

/// A file that can be read and written anywhere. It has no buffer.
class DiskStream final : public Stream {
public:
    /// For writing, a missing file is made; one that exists keeps its content.
    DiskStream(const std::string& path, bool writable);

    bool CanWrite() const override { return m_writable; }
    std::int64_t Length() const override { return m_file.Length(); }
    void SetLength(std::int64_t length) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(ByteView bytes) override;

private:
    void RequireWritable() const;
    FileStream& FileAtPosition();

    FileStream m_file;
    bool m_writable;
};

}  // namespace velk
