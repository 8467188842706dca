/*
 * Keeps typed values in memory and writes them to one file as a whole. Loading checks the magic
 * and the digest before it reads an entry, then fills the map; setters only mark the store as
 * changed, and nothing reaches the disk until a save. The global store is opened by its first use,
 * so the data folder must be set before that.
 */
#include "runtime/system/preferences.h"

#include <optional>
#include <utility>

#include "base/crypto/md5.h"
#include "base/immortal.h"
#include "base/io/binary.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/format.h"
#include "runtime/system/application.h"
#include "runtime/system/log.h"

// The file: MAGIC, the MD5 of the rest, then entries of a key, the index of the value's type, and the value.

namespace velk {
namespace {

constexpr std::string_view MAGIC = "VPR1";

std::optional<Preferences>& GlobalStore() {
    static Immortal<std::optional<Preferences>> store;
    return *store;
}

}  // namespace

Preferences& Preferences::Global() {
    auto& store = GlobalStore();
    return store ? *store : store.emplace(Path::Combine(Application::DataFolder, "preferences.bin"));
}

void Preferences::SaveGlobal() {
    if (auto& store = GlobalStore())
        store->Save();
}

void Preferences::CloseGlobal() {
    // Closed even when the save throws.
    if (std::optional<Preferences> closed = std::exchange(GlobalStore(), std::nullopt))
        closed->Save();
}

Preferences::Preferences(std::string path) : m_path(std::move(path)) {
    if (!File::Exists(m_path))
        return;
    // Read outside the try, so a file that can't be read is not set aside as damaged.
    const Bytes file = File::ReadBytes(m_path);
    try {
        Decode(file);
    } catch (const Exception& error) {
        // Decode may have stored some entries before it failed.
        m_entries.clear();
        File::Move(m_path, m_path + ".damaged");
        Log::Error(Format("{0} is damaged and has been set aside: {1}", m_path, error.Message()));
    }
}

void Preferences::Decode(ByteView file) {
    BinaryReader in(file);
    const bool hasMagic = AsText(in.ReadBytes(MAGIC.size())) == MAGIC;
    const ByteView digest = in.ReadBytes(sizeof(Md5::Digest));
    // After 4 bytes of magic and 16 of digest the position is 20, and the digest covers everything
    // from there on.
    if (!hasMagic || !std::ranges::equal(digest, Md5::Of(file.subspan(in.Position()))))
        throw FormatException("Its checksum does not match.");

    while (in.Remaining() > 0) {
        Entry& entry = m_entries[in.ReadString()];
        // These numbers are the positions of the types in Entry, as Save writes them; reordering
        // the variant would make existing files read wrongly.
        switch (in.Read<std::uint8_t>()) {
            case 0: entry = in.Read<int>(); break;
            case 1: entry = in.Read<float>(); break;
            case 2: entry = in.ReadString(); break;
            default: throw FormatException("It holds an unknown kind of value.");
        }
    }
}

void Preferences::Set(std::string_view key, Entry value) {
    m_entries[key] = std::move(value);
    m_changed = true;
}

void Preferences::DeleteAll() {
    m_entries.clear();
    m_changed = true;
}

void Preferences::Save() {
    if (!m_changed)
        return;
    BinaryWriter body;
    for (const auto& [key, entry] : m_entries) {
        body.WriteString(key);
        body.Write(static_cast<std::uint8_t>(entry.index()));
        if (const auto* text = std::get_if<std::string>(&entry))
            body.WriteString(*text);
        else if (const auto* real = std::get_if<float>(&entry))
            body.Write(*real);
        else
            body.Write(std::get<int>(entry));
    }

    BinaryWriter file;
    file.WriteBytes(AsBytes(MAGIC));
    file.WriteBytes(Md5::Of(body.Written()));
    file.WriteBytes(body.Written());
    File::Replace(m_path, file.Written());
    // Reached only once the file is replaced, so after a failed save the next one tries again.
    m_changed = false;
}

}  // namespace velk
