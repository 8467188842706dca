/*
 * Serves content from a map instead of from disk, so that a test can state its files inline.
 */
#pragma once

#include <map>
#include <string>

#include "runtime/assets/content_library.h"

namespace velk::test {

/// Content files held in memory, by name.
class TextLibrary final : public ContentLibrary {
public:
    explicit TextLibrary(std::map<std::string, std::string> files) : m_files(std::move(files)) {}
    bool Contains(const std::string& name) const override { return m_files.contains(name); }

private:
    // A name that is not in the map makes `at` throw std::out_of_range, so a missing file is never
    // mistaken for an empty one.
    Bytes ReadFile(const std::string& name) const override { return ToBytes(m_files.at(name)); }
    ContentLibrary* Locate(const std::string&, const std::string&) override { return this; }

    std::map<std::string, std::string> m_files;
};

}  // namespace velk::test
