#pragma once

#include <memory>
#include <optional>

#include "app/storage/streams/x_binary.h"
#include "base/math/color.h"
#include "base/math/vector.h"
#include "base/value.h"

namespace velk {

/// A stream with its reader and writer, and the forms of a few compound values. Using a part that the tool lacks, or
/// any after `Dispose`, throws `NullReferenceException`.
class StreamTool {
public:
    /// In memory that grows.
    explicit StreamTool(int capacity = 16);
    /// In memory that can't grow beyond `vec`.
    explicit StreamTool(Bytes vec);
    explicit StreamTool(std::unique_ptr<MemoryStream> stream);
    /// Only writes, or only reads.
    StreamTool(std::unique_ptr<Stream> stream, bool write);
    /// Always reads. For writing too, a missing file is made and one that exists keeps its content.
    StreamTool(const std::string& path, bool write);
    virtual ~StreamTool() = default;

    /// Closes the stream.
    virtual void Dispose();
    bool Disposed() const { return !m_buffer; }

    Stream& Buffer() const { return Require(m_buffer, "The tool's stream"); }
    XBinaryReader& In() { return Require(m_in, "The tool's reader"); }
    XBinaryWriter& Out() { return Require(m_out, "The tool's writer"); }

    /// Empties the stream.
    StreamTool& Clear();
    StreamTool& Flush();
    int BytesAvaliable() const { return static_cast<int>(Buffer().Length() - Buffer().Position()); }
    int Position() const { return static_cast<int>(Buffer().Position()); }
    void SetPosition(int position) { Buffer().SetPosition(position); }

    void Read(Vector2& value) { value = {ReadFloat(), ReadFloat()}; }
    void Write(Vector2 value) { WriteAll(value.x, value.y); }
    void Read(Vector2Int& value) { value = {In().Read<int>(), In().Read<int>()}; }
    void Write(Vector2Int value) { WriteAll(value.x, value.y); }
    Vector3 ReadVector3() { return {ReadFloat(), ReadFloat(), ReadFloat()}; }
    void WriteVector3(Vector3 value) { WriteAll(value.x, value.y, value.z); }
    Color ReadColor() { return {ReadFloat(), ReadFloat(), ReadFloat(), ReadFloat()}; }
    void WriteColor(Color value) { WriteAll(value.r, value.g, value.b, value.a); }

    std::vector<std::string> ReadStrings();
    /// Appends to `output`.
    std::vector<std::string>& ReadStrings(std::vector<std::string>& output);
    void WriteStrings(std::span<const std::string> list);
    /// A 32-bit count of bytes and the UTF-8 text, without a terminator.
    void WriteAsciiString(std::string_view str);

    /// Moves `size` bytes, or as many as are left, in pieces that fit `swap`.
    void CopyTo(StreamTool& st, int size, std::span<std::uint8_t> swap);

    /// A missing file is logged, and throws `FileNotFoundException`.
    static Bytes OpenRead(const std::string& filePath);
    /// Into the start of `cached`, which grows if need be and never shrinks.
    static Bytes& OpenRead(const std::string& filePath, Bytes& cached);
    static void OpenWrite(const std::string& filePath, ByteView data);
    static void MakeSureFolderExist(const std::string& filePath);

    /// See `ObjectSerializer`.
    static Bytes Encode(const Value& value);
    static Value Decode(ByteView value);

private:
    void Init(bool readEnable, bool writeEnable);
    float ReadFloat() { return In().Read<float>(); }
    void WriteAll(auto... numbers) { (Out().Write(numbers), ...); }

    std::unique_ptr<Stream> m_buffer;
    std::optional<XBinaryReader> m_in;
    std::optional<XBinaryWriter> m_out;
};

}  // namespace velk
