/*
 * Keeps pairs of texts in memory and stores them as one Base64 text per id. The enciphered-looking
 * file is a plain block: a 16-bit count of pairs, then each key and value as a 16-bit byte length
 * and its bytes. `Save` writes that layout and `Read` takes it apart with `ReadStream`, so the two
 * must change together. Numbers pass through the same map as text.
 */
#include "app/storage/game_prefs.h"

#include <limits>

#include "app/storage/streams/read_stream.h"
#include "base/crypto/base64.h"
#include "base/io/binary.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/utf.h"
#include "runtime/system/application.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

void WriteCount(BinaryWriter& block, std::size_t count) {
    // The limit is that of a signed number because `Read` takes counts and lengths with
    // `ReadShort`. A count of 40000 would come back as -25536.
    if (count > std::numeric_limits<std::int16_t>::max())
        throw InvalidOperationException("A preference file holds at most 32767 pairs, of at most 32767 bytes a text.");
    block.Write(static_cast<std::uint16_t>(count));
}

void WriteText(BinaryWriter& block, std::string_view text) {
    WriteCount(block, text.size());
    block.WriteBytes(AsBytes(text));
}

}  // namespace

// The store is built before it is added, so a constructor that throws leaves no entry behind.
std::shared_ptr<GamePrefs> GamePrefs::GetInstance(std::string_view guid) {
    static OrderedMap<std::string, std::shared_ptr<GamePrefs>> gamePrefs;
    if (!gamePrefs.contains(guid))
        gamePrefs.Add(std::string(guid), std::make_shared<GamePrefs>(guid));
    return gamePrefs.at(guid);
}

// "ab" gives 97 * 131 + 98 = 12805, and longer texts wrap at 32 bits. A different result for the
// same id would make `Read` look for another file.
std::uint32_t GamePrefs::BKDRHash(std::string_view str) {
    std::uint32_t hash = 0;
    for (const char16_t unit : ToUtf16(str))
        hash = hash * 131 + unit;
    return hash;
}

GamePrefs::GamePrefs(std::string_view guid)
    : guid(guid), file(Format("{0}/{1}", Application::DataFolder, BKDRHash(guid))) {
    Read();
}

void GamePrefs::Read() {
    // Returning before `clear` keeps the pairs in memory when there is no file.
    if (!File::Exists(file))
        return;
    data.clear();
    // `ReadStream` only borrows the bytes, so they need a name that outlives it.
    const Bytes block = Base64::Decode(File::ReadText(file));
    ReadStream reader(block);
    for (int left = reader.ReadShort(); left > 0; --left) {
        // The key is read in a statement of its own because C++ leaves the order of a call's
        // arguments open.
        std::string key = reader.ReadString(true);
        data.Add(std::move(key), reader.ReadString(true));
    }
}

void GamePrefs::Save() const {
    BinaryWriter block;
    WriteCount(block, data.size());
    for (const auto& [key, value] : data) {
        WriteText(block, key);
        WriteText(block, value);
    }
    try {
        File::Replace(file, AsBytes(Base64::Encode(block.Written())));
    } catch (const AccessDeniedException& error) {
        Log::Error(error.Message());
    }
}

void GamePrefs::DeleteAll() {
    data.clear();
    File::Delete(file);
}

std::string GamePrefs::GetString(std::string_view key, std::string defaultValue) const {
    const std::string* value = data.TryGet(key);
    return value ? *value : defaultValue;
}

// The default stands in for a missing key, not for a value that can't be parsed.
int GamePrefs::GetInt(std::string_view key, int defaultValue) const {
    const std::string* value = data.TryGet(key);
    return value ? Parse<int>(*value) : defaultValue;
}

float GamePrefs::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* value = data.TryGet(key);
    return value ? Parse<float>(*value) : defaultValue;
}

void GamePrefs::SetInt(std::string_view key, int value) {
    SetValue(key, ToText(value));
}

void GamePrefs::SetFloat(std::string_view key, float value) {
    SetValue(key, ToText(value));
}

}  // namespace velk
