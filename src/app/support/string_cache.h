#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace velk {

/// A two-way table between texts and ids, so that pooled objects can hold a name as an integer.
/// Ids are never reused. Safe on any thread.
struct StringCache {
    static constexpr std::int32_t NO_ID = std::numeric_limits<std::int32_t>::min();

    static std::int32_t GetOrAddId(std::string_view key);
    /// `NO_ID` for a text that was never added.
    static std::int32_t GetId(std::string_view key);
    /// Empty for an unknown id. The reference is good for the whole run.
    static const std::string& GetString(std::int32_t id);
};

}  // namespace velk
