#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace velk {

struct PackedBundle {
    std::string name;
    std::vector<std::string> assets;
    /// The names of the sprites in its atlases.
    std::vector<std::string> sprites;
    /// The other bundles that its assets refer to directly.
    std::set<std::string> dependencies;
    Bytes file;
};

/// Makes a bundle "NAME.bundle" of each sub-folder NAME of `folder`, in the order of their names. An asset is known by
/// its file name, however deep it lies; names that start with a dot are passed over. Every asset is built once to
/// check it. Throws `FormatException` with a line for each fault. Main thread only.
std::vector<PackedBundle> PackContent(const std::string& folder);

}  // namespace velk
