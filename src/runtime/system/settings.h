#pragma once

#include <string>
#include <string_view>

namespace velk {

/// What differs between builds: addresses, ids and keys. It comes from "settings.txt" in the package folder, as
/// `name = value` lines with '#' comments, and is never logged. Safe on any thread.
struct Settings {
    /// Replaces all values by the file's. A missing file gives none; a bad line is logged by its number and skipped.
    static void Load();

    static std::string Get(std::string_view name, std::string_view fallback = "");
    static void Set(std::string_view name, std::string value);
};

}  // namespace velk
