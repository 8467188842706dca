/*
 * Creates a folder of its own under the system's temporary one, reads and writes files in it by
 * relative name, and deletes it with all its content at the end.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/errors.h"

namespace velk::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() : m_path(fs::temp_directory_path() / "velk-XXXXXX") {
    // Overwrites the six X's in `m_path` itself, which then holds the real name.
    if (!mkdtemp(m_path.data()))
        throw IOException("Cannot create " + m_path);
}

TempFolder::~TempFolder() {
    // With an error code `remove_all` reports failures there instead of throwing from the
    // destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::PathOf(std::string_view name) const {
    return m_path + '/' + std::string(name);
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
    const fs::path path = PathOf(name);
    fs::create_directories(path.parent_path());
    // Flushed inside the condition, so that a failure to write out the buffer is noticed too.
    if (!(std::ofstream(path, std::ios::binary) << content << std::flush))
        throw IOException("Cannot write " + path.string());
    return path;
}

std::string TempFolder::Read(std::string_view name) const {
    const std::ifstream file(PathOf(name), std::ios::binary);
    if (!file)
        throw IOException("Cannot read " + PathOf(name));
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

bool TempFolder::Has(std::string_view name) const {
    return fs::exists(PathOf(name));
}

}  // namespace velk::test
