#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/containers/ordered_map.h"

namespace velk {

/// A named file of texts by key. Setters change only memory, until `Save`. Main thread only.
///
/// The file escapes nothing, yet a backslash followed by 'n' is read back as a line feed.
class GamePrefs {
public:
    /// The one store for that id. After a failed read the next call tries again.
    static std::shared_ptr<GamePrefs> GetInstance(std::string_view guid);
    /// Over the text's 16-bit units. It names the file.
    static std::uint32_t BKDRHash(std::string_view str);

    /// Reads the file.
    explicit GamePrefs(std::string_view guid);

    /// Changes nothing when there is no file, and throws for a damaged one.
    void Read();
    /// Throws `InvalidOperationException`, before the file is touched, for more than 32767 pairs or a text of more
    /// than 32767 bytes. A denied access is logged; any other file error is thrown.
    void Save() const;
    /// The store has no copy elsewhere: these are a plain `Save`, and nothing.
    void SaveToCloud() const { Save(); }
    void ReadFromCloud() {}

    /// Deletes the file too.
    void DeleteAll();
    void DeleteKey(std::string_view key) { data.erase(key); }
    bool HasKey(std::string_view key) const { return data.contains(key); }

    std::string GetValue(std::string_view key) const { return data.GetOrDefault(key); }
    std::string GetString(std::string_view key, std::string defaultValue = "") const;
    /// These two throw `FormatException` for a value that is no number.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;

    void SetValue(std::string_view key, std::string value) { data[key] = std::move(value); }
    void SetString(std::string_view key, std::string value) { SetValue(key, std::move(value)); }
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    const std::string& GetFilePath() const { return file; }

    const std::string guid;
    /// For the game logic.
    bool AllowedUpload = true;

private:
    std::string file;
    OrderedMap<std::string, std::string> data;
};

}  // namespace velk
