#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/io/file.h"

namespace velk {

/// Keeps one folder, with its sub-folders, under a size. File errors reach the caller.
class FolderInfo {
public:
    /// Measures the folder and trims it to less than `limit` bytes.
    void Init(const std::string& path, std::int64_t limit);
    /// Lists the files at any depth, without counting them.
    void ReadAllFiles(const std::string& directory);
    /// Lists and counts a file that is not listed yet. Trims nothing.
    void AddFile(const std::string& filePath);
    /// Deletes the least recently accessed files until the total is below the limit. Folders stay.
    void CheckLimit();
    /// Most recent first.
    void SortByLastAccessTime();

private:
    struct Entry {
        std::string path;
        FileFacts facts;
    };

    std::int64_t curLength = 0;
    std::int64_t MAX_LIMIT = 0;
    std::vector<Entry> fileList;
};

}  // namespace velk
