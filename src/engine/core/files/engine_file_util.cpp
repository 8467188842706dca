/*
 * Thin wrappers that pass the engine layer's file operations on to `File` and `Directory`; they
 * keep no state of their own.
 */
#include "engine/core/files/engine_file_util.h"

#include "base/io/file.h"

namespace velk::ZoEngine::Implement {

std::vector<std::string> EngineFileUtil::GetFilesFunc(const std::string& path, const std::string& searchPattern,
                                                      bool includeSubDir) {
    return Directory::Files(path, searchPattern,
                            includeSubDir ? Directory::Depth::Recursive : Directory::Depth::TopOnly);
}

std::int64_t EngineFileUtil::GetFileLength(const std::string& path) {
    return File::Inspect(path).size;
}

void EngineFileUtil::SaveText(std::string_view str, const std::string& textFilePath) {
    File::Replace(textFilePath, AsBytes(str));
}

std::string EngineFileUtil::ReadText(const std::string& textFilePath) {
    // The test keeps a missing file from being an error, so a caller cannot tell it from an empty
    // one by the result.
    return File::Exists(textFilePath) ? File::ReadText(textFilePath) : "";
}

}  // namespace velk::ZoEngine::Implement
