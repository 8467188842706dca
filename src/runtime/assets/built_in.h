#pragma once

#include <string>

namespace velk {

/// The content that comes with the program. Main thread only.
struct BuiltIn {
    /// Without a closing slash: "builtin" beside the program where it is installed, else the source tree's "assets".
    static const std::string& Folder();
};

}  // namespace velk
