#pragma once

#include <string>

#include "base/io/file.h"
#include "base/io/path.h"
#include "runtime/assets/content_library.h"

namespace velk::test {

/// The files of one folder as content, which refer only to each other and to built-in shaders.
class ContentFolder final : public ContentLibrary {
public:
    explicit ContentFolder(std::string folder) : m_folder(std::move(folder)) {}

    bool Contains(const std::string& name) const override {
        return Path::IsSafeName(name) && File::Exists(Path::JoinSafely(m_folder, name));
    }

private:
    Bytes ReadFile(const std::string& name) const override { return File::ReadBytes(Path::JoinSafely(m_folder, name)); }
    ContentLibrary* Locate(const std::string&, const std::string&) override { return this; }

    std::string m_folder;
};

}  // namespace velk::test
