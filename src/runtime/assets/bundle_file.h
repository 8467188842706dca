#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/io/file.h"

namespace velk {

struct BundleEntry {
    std::string name;
    /// The assets that it refers to, in this bundle or in others.
    std::vector<std::string> references;
    Bytes content;
};

/// An open bundle file; docs/content.md gives the format. Only the index is held in memory. Safe on any thread.
class BundleFile {
public:
    static constexpr std::uint32_t VERSION = 1;

    /// The same bytes for the same entries, in whichever order. Throws `ArgumentException` for a repeated name.
    static Bytes Encode(std::vector<BundleEntry> entries);

    /// Throws `IOException`, or `FormatException` for a file that is damaged, cut or of a newer version.
    explicit BundleFile(const std::string& path);

    bool Contains(std::string_view name) const { return Find(name).has_value(); }
    /// Throws `KeyNotFoundException`, `IOException`, or `FormatException` for a damaged entry.
    BundleEntry Read(std::string_view name) const;

private:
    struct Record;

    Record RecordAt(std::size_t position) const;
    std::optional<std::size_t> Find(std::string_view name) const;

    FileStream m_file;
    std::uint64_t m_size = 0;
    Bytes m_index;
    std::size_t m_count = 0;
};

}  // namespace velk
