/*
 * Owns one stream and binds a reader and a writer to it. Both work on that stream's single
 * position, so reading back what was just written needs a `SetPosition` first. Lists and texts
 * carry their count in front. The static helpers work on whole files or objects and need no tool.
 */
#include "app/storage/streams/stream_tool.h"

#include <algorithm>

#include "base/serialization/object_serializer.h"
#include "runtime/system/log.h"

namespace velk {

StreamTool::StreamTool(int capacity) : StreamTool(std::make_unique<MemoryStream>(std::max(capacity, 0))) {}

StreamTool::StreamTool(Bytes vec) : StreamTool(std::make_unique<MemoryStream>(std::move(vec))) {}

StreamTool::StreamTool(std::unique_ptr<MemoryStream> stream) : m_buffer(std::move(stream)) {
    Init(true, true);
}

StreamTool::StreamTool(std::unique_ptr<Stream> stream, bool write) : m_buffer(std::move(stream)) {
    Init(!write, write);
}

StreamTool::StreamTool(const std::string& path, bool write) : m_buffer(std::make_unique<DiskStream>(path, write)) {
    Init(true, write);
}

// The reader and writer keep references to the stream, so `m_buffer` must be set before this runs.
void StreamTool::Init(bool readEnable, bool writeEnable) {
    if (readEnable)
        m_in.emplace(Buffer());
    if (writeEnable)
        m_out.emplace(Buffer());
}

// The reader and writer go first because they refer to the stream.
void StreamTool::Dispose() {
    m_in.reset();
    m_out.reset();
    m_buffer.reset();
}

StreamTool& StreamTool::Clear() {
    Buffer().SetLength(0);
    return *this;
}

StreamTool& StreamTool::Flush() {
    Buffer().Flush();
    return *this;
}

std::vector<std::string> StreamTool::ReadStrings() {
    std::vector<std::string> list;
    ReadStrings(list);
    return list;
}

// A count of zero or less adds nothing. When the stream ends too early, the texts read so far stay
// in `output`.
std::vector<std::string>& StreamTool::ReadStrings(std::vector<std::string>& output) {
    for (int left = In().Read<int>(); left > 0; --left)
        output.push_back(In().ReadString());
    return output;
}

void StreamTool::WriteStrings(std::span<const std::string> list) {
    Out().Write(static_cast<std::int32_t>(list.size()));
    for (const std::string& text : list)
        Out().WriteString(text);
}

// "abc" becomes the number 3 in four bytes and then three bytes. `XBinaryReader::ReadString`
// expects another form of length and can't read this back.
void StreamTool::WriteAsciiString(std::string_view str) {
    Out().Write(static_cast<std::int32_t>(str.size()));
    Out().WriteBytes(AsBytes(str));
}

// With a `size` of 2500 and a `swap` of 1024 bytes, the pieces are 1024, 1024 and 452 bytes. A
// negative `size` copies nothing.
void StreamTool::CopyTo(StreamTool& st, int size, std::span<std::uint8_t> swap) {
    for (auto left = static_cast<std::size_t>(std::max(size, 0)); left > 0;) {
        const std::size_t count = In().Read(swap.first(std::min(left, swap.size())));
        // Nothing read means that the source is at its end or `swap` is empty. Without this return
        // the loop would not end.
        if (count == 0)
            return;
        st.Out().WriteBytes(swap.first(count));
        left -= count;
    }
}

Bytes StreamTool::OpenRead(const std::string& filePath) {
    Bytes content;
    OpenRead(filePath, content);
    return content;
}

Bytes& StreamTool::OpenRead(const std::string& filePath, Bytes& cached) {
    if (!File::Exists(filePath))
        Log::Info("File not found:" + filePath);
    FileStream file(filePath, FileStream::Mode::Read);
    // A buffer of 100 bytes and a file of 60 leave the last 40 bytes as they were, so the size of
    // the result doesn't tell the file's length.
    cached.resize(std::max(cached.size(), static_cast<std::size_t>(file.Length())));
    file.Read(cached);
    return cached;
}

void StreamTool::OpenWrite(const std::string& filePath, ByteView data) {
    File::Replace(filePath, data);
}

// Creates the folder that holds the file: "a/b/c.txt" gives "a/b". A bare name, or a file directly
// below the root, needs none.
void StreamTool::MakeSureFolderExist(const std::string& filePath) {
    if (const std::size_t slash = filePath.rfind('/'); slash != filePath.npos && slash > 0)
        Directory::Create(filePath.substr(0, slash));
}

Bytes StreamTool::Encode(const Value& value) {
    return ObjectSerializer::Serialize(value);
}

Value StreamTool::Decode(ByteView value) {
    return ObjectSerializer::Deserialize(value);
}

}  // namespace velk
