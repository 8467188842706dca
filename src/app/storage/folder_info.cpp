#include "app/storage/folder_info.h"

#include <algorithm>

namespace velk {

void FolderInfo::Init(const std::string& path, std::int64_t limit) {
    curLength = 0;
    MAX_LIMIT = limit;
    fileList.clear();
    ReadAllFiles(path);
    for (const Entry& file : fileList)
        curLength += file.facts.size;
    CheckLimit();
}

void FolderInfo::ReadAllFiles(const std::string& directory) {
    for (const std::string& path : Directory::Files(directory, "*", Directory::Depth::Recursive))
        fileList.push_back({path, File::Inspect(path)});
}

void FolderInfo::AddFile(const std::string& filePath) {
    if (std::ranges::find(fileList, filePath, &Entry::path) != fileList.end())
        return;
    fileList.push_back({filePath, File::Inspect(filePath)});
    curLength += fileList.back().facts.size;
}

void FolderInfo::CheckLimit() {
    if (curLength < MAX_LIMIT)
        return;
    SortByLastAccessTime();
    while (curLength >= MAX_LIMIT && !fileList.empty()) {
        File::Delete(fileList.back().path);
        curLength -= fileList.back().facts.size;
        fileList.pop_back();
    }
}

void FolderInfo::SortByLastAccessTime() {
    std::ranges::sort(fileList, std::greater(), [](const Entry& file) { return file.facts.lastAccessUtc; });
}

}  // namespace velk
