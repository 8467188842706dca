#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/time/date_time.h"

// A failure throws `FileNotFoundException`, `AccessDeniedException` or a plain `IOException`.
namespace velk {

/// An open file, without a buffer.
class FileStream {
public:
    enum class Mode {
        Read,
        /// Makes the file, or empties it.
        Create,
        /// Makes the file when it is missing.
        Append,
        /// Reads and writes. Makes the file when it is missing.
        Update,
    };

    FileStream(std::string path, Mode mode);
    /// Takes over an open descriptor; `name` serves the error texts.
    FileStream(int descriptor, std::string name);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream();

    /// Fills `buffer`, unless the file ends first, and gives the count.
    std::size_t Read(std::span<std::uint8_t> buffer);
    /// Exactly `count` bytes, or an `EndOfStreamException`. The position stays, so threads may share the stream.
    Bytes ReadAt(std::int64_t offset, std::size_t count) const;
    void Write(ByteView bytes);
    std::int64_t Length() const;
    /// Returns once what was written is on the disk.
    void Sync();
    int Descriptor() const { return m_descriptor; }

private:
    std::string m_path;
    int m_descriptor;
};

struct FileFacts {
    std::int64_t size;
    DateTime lastAccessUtc;
    DateTime lastWriteUtc;
};

struct File {
    /// False for a folder.
    static bool Exists(const std::string& path);
    static FileFacts Inspect(const std::string& path);

    static Bytes ReadBytes(const std::string& path);
    /// Without a leading byte-order mark.
    static std::string ReadText(const std::string& path);

    /// Writes beside the file and then renames, so that a kill at any moment leaves the old content or the new.
    static void Replace(const std::string& path, ByteView content);
    static void Append(const std::string& path, ByteView content);

    /// These two replace an existing `to`.
    static void Copy(const std::string& from, const std::string& to);
    static void Move(const std::string& from, const std::string& to);
    /// A missing file is no error.
    static void Delete(const std::string& path);
};

struct Directory {
    enum class Depth { TopOnly, Recursive };

    static bool Exists(const std::string& path);
    /// With its missing parents.
    static void Create(const std::string& path);
    /// With its content. A missing folder is no error.
    static void Delete(const std::string& path);

    /// The sorted paths of the files whose names match `pattern`, in which * and ? are wild. "*.*" also matches
    /// names without a dot.
    static std::vector<std::string> Files(const std::string& path, const std::string& pattern = "*",
                                          Depth depth = Depth::TopOnly);
    static std::vector<std::string> Folders(const std::string& path);
};

}  // namespace velk
