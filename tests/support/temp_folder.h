#pragma once

#include <string>
#include <string_view>

namespace velk::test {

/// A new, empty folder that is removed with its content when this goes out of scope.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Without a closing slash.
    const std::string& Path() const { return m_path; }
    std::string PathOf(std::string_view name) const;

    /// Creates missing sub-folders too. Gives the file's path.
    std::string Write(std::string_view name, std::string_view content) const;
    /// Throws when there is no such file.
    std::string Read(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::string m_path;
};

}  // namespace velk::test
