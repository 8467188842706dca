/*
 * Unpacks a ZIP archive through libzip, one entry after another. `UnpackArchive` picks the entries
 * and their targets, `Extract` makes each file appear whole or not at all, and `CopyEntry` moves
 * the data in blocks and reports them to `onBlock`. An exception from any of these ends the work,
 * and the files finished before it stay.
 */
#include "net/patch/update/archive.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "base/errors.h"
#include "base/io/file.h"
#include "base/io/path.h"

namespace velk {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

constexpr std::size_t BLOCK_SIZE = 64 << 10;

void CopyEntry(zip_file_t& entry, const std::string& path, FunctionRef<void(std::size_t)> onBlock) {
    FileStream file(path, FileStream::Mode::Create);
    Bytes block(BLOCK_SIZE);
    // `zip_fread` gives 0 at the end and -1 on failure. The -1 enters the loop too, and has to be
    // caught before the cast would make it a huge size.
    while (const zip_int64_t count = zip_fread(&entry, block.data(), block.size())) {
        if (count < 0)
            throw IOException(zip_file_strerror(&entry));
        file.Write(ByteView(block).first(static_cast<std::size_t>(count)));
        onBlock(static_cast<std::size_t>(count));
    }
}

/// Writes beside the target and then renames, because the checksum is only known at the end.
void Extract(zip_file_t& entry, const std::string& target, FunctionRef<void(std::size_t)> onBlock) {
    const std::string partial = target + ".unpacking";
    try {
        // The stream is closed once `CopyEntry` returns or throws, so neither the rename nor the
        // deletion meets an open file.
        CopyEntry(entry, partial, onBlock);
        File::Move(partial, target);
    } catch (...) {
        File::Delete(partial);
        throw;
    }
}

}  // namespace

void UnpackArchive(const std::string& zipFile, const std::string& dir, const std::string& password, bool overWrite,
                   FunctionRef<void(std::size_t)> onBlock) {
    if (!File::Exists(zipFile))
        return;
    // The archive is only read, so it is discarded rather than closed with changes; a null handle
    // never reaches the deleter.
    const Archive archive(zip_open(zipFile.c_str(), ZIP_RDONLY, nullptr), zip_discard);
    if (!archive)
        throw IOException("'" + zipFile + "' is not a readable archive.");
    // Has to come before the entries are opened, as they are decrypted with this default.
    if (!password.empty())
        zip_set_default_password(archive.get(), password.c_str());

    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        const char* storedName = zip_get_name(archive.get(), index, 0);
        std::string name = storedName ? storedName : "";
        if (!Path::IsSafeName(name))
            continue;
        // From here on only "/" separates folders, so "ui\a.png" is placed as "ui/a.png" and a
        // folder entry is known by its ending.
        std::ranges::replace(name, '\\', '/');
        const std::string target = Path::JoinSafely(dir, name);
        // An archive need not have entries for its folders, so each target's folder is created
        // here.
        Directory::Create(Path::Folder(target));
        // Tested before the entry is opened, so a file that is kept is neither decompressed nor
        // reported to `onBlock`.
        if (name.ends_with('/') || (!overWrite && File::Exists(target)))
            continue;

        const Entry entry(zip_fopen_index(archive.get(), index, 0), zip_fclose);
        if (!entry)
            throw IOException(zip_strerror(archive.get()));
        Extract(*entry, target, onBlock);
    }
}

}  // namespace velk
