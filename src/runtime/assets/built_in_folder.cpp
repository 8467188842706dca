/*
 * Finds the folder of built-in assets on the first call and keeps it: "builtin" beside the running
 * executable, or else the compiled-in path.
 */
#include <filesystem>

#include "base/io/file.h"
#include "runtime/assets/built_in.h"

namespace velk {

const std::string& BuiltIn::Folder() {
    static const std::string folder = [] {
        std::error_code ignored;
        const std::string installed =
            std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "builtin";
        return Directory::Exists(installed) ? installed : VELK_SOURCE_ASSETS;
    }();
    return folder;
}

}  // namespace velk
