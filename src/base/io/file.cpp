/*
 * Wraps POSIX descriptors and std::filesystem, and turns their error numbers into the program's
 * exceptions through ThrowFileError. FileStream loops over partial transfers and interrupted
 * calls. File builds whole-file operations on it, and Replace and Copy share one helper that
 * writes a temporary file and renames it. Directory makes, removes and lists folders through
 * std::filesystem.
 */
#include "base/io/file.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/errors.h"
#include "base/text/format.h"
#include "base/text/strings.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// The default argument reads errno at the call, before the formatting here can change it. A path
// component that is not a folder counts as not found, and a read-only file system as denied.
[[noreturn]] void ThrowFileError(std::string_view path, int error = errno) {
    const std::string message = Format("{0}: {1}", path, std::generic_category().message(error));
    if (error == ENOENT || error == ENOTDIR)
        throw FileNotFoundException(message);
    if (error == EACCES || error == EPERM || error == EROFS)
        throw AccessDeniedException(message);
    throw IOException(message);
}

/// The system would stop reading the path at a NUL, and so reach another file.
const char* SystemPath(const std::string& path) {
    if (path.find('\0') != path.npos)
        ThrowFileError(path.c_str(), EINVAL);
    return path.c_str();
}

template <class Work>
void TranslatingErrors(const std::string& path, Work work) {
    try {
        work(fs::path(SystemPath(path)));
    } catch (const fs::filesystem_error& error) {
        ThrowFileError(path, error.code().value());
    }
}

int Open(const std::string& path, FileStream::Mode mode) {
    using enum FileStream::Mode;
    const int flags = mode == Read     ? O_RDONLY
                      : mode == Update ? O_RDWR | O_CREAT
                                       : O_WRONLY | O_CREAT | (mode == Create ? O_TRUNC : O_APPEND);
    // O_CLOEXEC keeps the descriptor out of programs started by exec, and the process's umask
    // narrows 0666. A failure gives -1, which the FileStream constructor turns into an exception.
    return open(SystemPath(path), flags | O_CLOEXEC, 0666);
}

// Any failure of stat, even a denied one, reads as false. Links are followed, so a link to a file
// counts as a file.
bool HasType(const std::string& path, mode_t type) {
    struct stat facts {};
    return path.find('\0') == path.npos && stat(path.c_str(), &facts) == 0 && (facts.st_mode & S_IFMT) == type;
}

DateTime TimeOf(timespec time) {
    // The fraction is counted in steps of 100 ns: 123456789 ns give 1234567, and the last two
    // digits are lost.
    return DateTime::UnixEpoch().AddSeconds(static_cast<double>(time.tv_sec)) + TimeSpan{time.tv_nsec / 100};
}

template <class Iterator, class Filter>
std::vector<std::string> List(const std::string& path, Filter wanted) {
    std::vector<std::string> paths;
    TranslatingErrors(path, [&](const fs::path& folder) {
        for (const fs::directory_entry& entry : Iterator(folder))
            if (wanted(entry))
                paths.push_back(entry.path());
    });
    std::ranges::sort(paths);
    return paths;
}

// The temporary lies in the target's own folder, since rename can't cross file systems. The
// thread's id in its name keeps threads that replace the same file at once off each other's
// temporary. A failure removes it and is passed on.
template <class Fill>
void ReplaceThroughTemporary(const std::string& path, Fill fill) {
    const std::string temporary = Format("{0}.{1}.tmp", path, gettid());
    try {
        FileStream file(temporary, FileStream::Mode::Create);
        fill(file);
        // The content must reach the disk before the rename, or a crash could leave the final name
        // on a partial file.
        file.Sync();
        if (rename(temporary.c_str(), path.c_str()) != 0)
            ThrowFileError(path);
    } catch (...) {
        unlink(SystemPath(temporary));
        throw;
    }
}

}  // namespace

FileStream::FileStream(std::string path, Mode mode) : FileStream(Open(path, mode), path) {}

FileStream::FileStream(int descriptor, std::string name) : m_path(std::move(name)), m_descriptor(descriptor) {
    // A throw here skips the destructor, so close never gets a negative descriptor.
    if (m_descriptor < 0)
        ThrowFileError(m_path);
}

FileStream::~FileStream() {
    close(m_descriptor);
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    // One read may give less than was asked for without being at the end; only a count of 0 ends
    // the loop early.
    while (filled < buffer.size()) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(m_descriptor, buffer.data() + filled, buffer.size() - filled));
        if (count < 0)
            ThrowFileError(m_path);
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    return filled;
}

Bytes FileStream::ReadAt(std::int64_t offset, std::size_t count) const {
    Bytes bytes(count);
    for (std::size_t filled = 0; filled < count;) {
        const ssize_t got = TEMP_FAILURE_RETRY(
            pread(m_descriptor, bytes.data() + filled, count - filled, offset + static_cast<std::int64_t>(filled)));
        if (got < 0)
            ThrowFileError(m_path);
        if (got == 0)
            throw EndOfStreamException("'" + m_path + "' ends too early.");
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

void FileStream::Write(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(m_descriptor, bytes.data(), bytes.size()));
        if (count < 0)
            ThrowFileError(m_path);
        // The system may take only part of the bytes; the rest goes round again.
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
}

std::int64_t FileStream::Length() const {
    struct stat facts {};
    if (fstat(m_descriptor, &facts) != 0)
        ThrowFileError(m_path);
    return facts.st_size;
}

void FileStream::Sync() {
    if (fsync(m_descriptor) != 0)
        ThrowFileError(m_path);
}

bool File::Exists(const std::string& path) {
    return HasType(path, S_IFREG);
}

FileFacts File::Inspect(const std::string& path) {
    struct stat facts {};
    if (stat(SystemPath(path), &facts) != 0)
        ThrowFileError(path);
    return {facts.st_size, TimeOf(facts.st_atim), TimeOf(facts.st_mtim)};
}

Bytes File::ReadBytes(const std::string& path) {
    // The system's own files claim to be empty, so the length is only a hint.
    constexpr std::size_t SPARE = 4096;
    FileStream file(path, FileStream::Mode::Read);
    Bytes content(static_cast<std::size_t>(file.Length()) + SPARE);
    std::size_t filled = 0;
    // A full buffer may mean that more is to come, so it doubles and reading goes on; a short read
    // proves the end. With a reported length of 0 and 5000 real bytes, the first 4096 fill the
    // buffer, it grows to 8192, and the next read adds 904.
    while ((filled += file.Read(std::span(content).subspan(filled))) == content.size())
        content.resize(content.size() * 2);
    content.resize(filled);
    return content;
}

std::string File::ReadText(const std::string& path) {
    return std::string(WithoutByteOrderMark(AsText(ReadBytes(path))));
}

void File::Replace(const std::string& path, ByteView content) {
    ReplaceThroughTemporary(path, [content](FileStream& file) { file.Write(content); });
}

void File::Append(const std::string& path, ByteView content) {
    FileStream(path, FileStream::Mode::Append).Write(content);
}

void File::Copy(const std::string& from, const std::string& to) {
    FileStream source(from, FileStream::Mode::Read);
    ReplaceThroughTemporary(to, [&source](FileStream& file) {
        Bytes buffer(64 * 1024);
        while (const std::size_t count = source.Read(buffer))
            file.Write({buffer.data(), count});
    });
}

void File::Move(const std::string& from, const std::string& to) {
    if (rename(SystemPath(from), SystemPath(to)) == 0)
        return;
    // Only a move between file systems falls through to copying. The source goes last, so a failed
    // copy leaves it in place.
    if (errno != EXDEV)
        ThrowFileError(from);
    Copy(from, to);
    Delete(from);
}

void File::Delete(const std::string& path) {
    if (unlink(SystemPath(path)) != 0 && errno != ENOENT)
        ThrowFileError(path);
}

bool Directory::Exists(const std::string& path) {
    return HasType(path, S_IFDIR);
}

void Directory::Create(const std::string& path) {
    TranslatingErrors(path, [](const fs::path& folder) { fs::create_directories(folder); });
}

void Directory::Delete(const std::string& path) {
    TranslatingErrors(path, [](const fs::path& folder) { fs::remove_all(folder); });
}

std::vector<std::string> Directory::Files(const std::string& path, const std::string& pattern, Depth depth) {
    // To fnmatch, [ opens a set, and [[] is a set of just that character. So the pattern a[1].txt
    // finds the file of that very name. FNM_NOESCAPE below makes a backslash literal as well.
    const std::string wild = pattern == "*.*" ? "*" : ReplaceAll(pattern, "[", "[[]");
    const auto matches = [&](const fs::directory_entry& entry) {
        return entry.is_regular_file() && fnmatch(wild.c_str(), entry.path().filename().c_str(), FNM_NOESCAPE) == 0;
    };
    return depth == Depth::Recursive ? List<fs::recursive_directory_iterator>(path, matches)
                                     : List<fs::directory_iterator>(path, matches);
}

std::vector<std::string> Directory::Folders(const std::string& path) {
    return List<fs::directory_iterator>(path, [](const fs::directory_entry& entry) { return entry.is_directory(); });
}

}  // namespace velk
