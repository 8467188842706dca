#pragma once

#include <string>
#include <string_view>

namespace velk {

/// Work on the text of paths; the disk is never asked.
struct Path {
    /// Whether a name from outside stays inside the folder that it is joined to: it is not empty, not absolute, and
    /// has no ".." component and no NUL. Both kinds of slash separate.
    static bool IsSafeName(std::string_view name);
    /// The one way to join a name from outside to a folder. Throws `ArgumentException` for an unsafe one.
    static std::string JoinSafely(std::string_view folder, std::string_view name);
    /// For trusted parts: an absolute `second` wins.
    static std::string Combine(std::string_view first, std::string_view second);

    /// What follows the last slash of either kind.
    static std::string FileName(std::string_view path);
    /// What precedes it.
    static std::string Folder(std::string_view path);
    /// With its dot; empty when there is none.
    static std::string Extension(std::string_view path);
    static std::string FileNameWithoutExtension(std::string_view path);
};

}  // namespace velk
