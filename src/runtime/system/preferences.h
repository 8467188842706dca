#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "base/bytes.h"
#include "base/containers/ordered_map.h"

namespace velk {

/// The player's small settings, under text keys. A key that holds another type reads as missing. Main thread only.
class Preferences {
public:
    /// The store in the data folder, read on first use and saved at shutdown.
    static Preferences& Global();
    /// Saves the global store, if it was ever opened.
    static void SaveGlobal();
    /// Saves the global store and closes it, so that its next use reads the data folder anew.
    static void CloseGlobal();

    /// A damaged file is renamed to `path` + ".damaged", with an error in the log, and the store starts empty.
    explicit Preferences(std::string path);

    int GetInt(std::string_view key, int fallback = 0) const { return Get(key, fallback); }
    float GetFloat(std::string_view key, float fallback = 0) const { return Get(key, fallback); }
    std::string GetString(std::string_view key, std::string fallback = "") const {
        return Get(key, std::move(fallback));
    }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

    bool HasKey(std::string_view key) const { return m_entries.contains(key); }
    void DeleteKey(std::string_view key) { m_changed |= m_entries.erase(key); }
    void DeleteAll();

    /// A kill at any moment leaves the old file or the new. Throws `IOException`.
    void Save();

private:
    using Entry = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const {
        const T* value = std::get_if<T>(m_entries.TryGet(key));
        return value ? *value : fallback;
    }

    void Set(std::string_view key, Entry value);
    void Decode(ByteView file);

    std::string m_path;
    OrderedMap<std::string, Entry> m_entries;
    bool m_changed = false;
};

}  // namespace velk
