#pragma once

#include <vector>

#include "base/containers/ordered_map.h"
#include "base/value.h"

namespace velk::HostingServer {

/// A bag of named values, in the order they were put. Nothing is converted: a read as another type throws
/// `InvalidCastException`.
class Param {
public:
    /// The key of a bag that was made from one value, and the one that the reads use by default.
    static constexpr std::string_view KEY_SINGLE = "KEY_SINGLE_PARAM";

    Param() = default;
    /// One value, or pairs of a text key and a value. A key of another type throws `ArgumentException`, and one
    /// without a value `IndexOutOfRangeException`.
    explicit Param(const std::vector<Value>& param);

    Param& Put(std::string key, Value value);

    Value Get(std::string_view key) const { return m_data.GetOrDefault(key); }
    /// An absent key gives an empty pointer or optional; for other types it throws `NullReferenceException`.
    template <class T>
    T Get(std::string_view key) const {
        return Get(key).As<T>();
    }

    /// An absent key gives false, 0 or no text.
    bool GetBool(std::string_view key = KEY_SINGLE) const { return Get<std::optional<bool>>(key).value_or(false); }
    std::int32_t GetInt(std::string_view key = KEY_SINGLE) const {
        return Get<std::optional<std::int32_t>>(key).value_or(0);
    }
    std::int64_t GetLong(std::string_view key = KEY_SINGLE) const {
        return Get<std::optional<std::int64_t>>(key).value_or(0);
    }
    std::optional<std::string> GetString(std::string_view key = KEY_SINGLE) const {
        return Get<std::optional<std::string>>(key);
    }

    int Size() const { return static_cast<int>(m_data.size()); }
    bool IsEmpty() const { return m_data.empty(); }
    void Clear() { m_data.clear(); }
    bool ContainsKey(std::string_view key) const { return m_data.contains(key); }
    std::vector<std::string> KeySet() const;
    /// What the constructor would make this bag from.
    std::vector<Value> ToArray() const;

private:
    OrderedMap<std::string, Value> m_data;
};

}  // namespace velk::HostingServer
