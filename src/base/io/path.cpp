/*
 * Joins paths and takes them apart as plain text. JoinSafely puts IsSafeName before Combine,
 * because Combine lets an absolute second part replace the folder.
 */
#include "base/io/path.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text/strings.h"

namespace velk {
namespace {

constexpr std::string_view SLASHES = "/\\";

}  // namespace

bool Path::IsSafeName(std::string_view name) {
    // Only a whole component counts as "..", so a..b passes while a/../b does not.
    return !name.empty() && name.find_first_of(SLASHES) != 0 && name.find('\0') == name.npos &&
           std::ranges::count(Split(name, SLASHES), "..") == 0;
}

std::string Path::JoinSafely(std::string_view folder, std::string_view name) {
    if (!IsSafeName(name))
        throw ArgumentException("The name '" + std::string(name) + "' would leave its folder.", "name");
    return Combine(folder, name);
}

std::string Path::Combine(std::string_view first, std::string_view second) {
    if (first.empty() || second.starts_with('/'))
        return std::string(second);
    return std::string(first).append(first.ends_with('/') || second.empty() ? "" : "/").append(second);
}

std::string Path::FileName(std::string_view path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    return std::string(path.substr(path.find_last_of(SLASHES) + 1));
}

std::string Path::Folder(std::string_view path) {
    const std::size_t slash = path.find_last_of(SLASHES);
    // The maximum keeps the root: /a gives / and not an empty string.
    return slash == path.npos ? "" : std::string(path.substr(0, std::max<std::size_t>(slash, 1)));
}

// Whatever the stem leaves over: a.tar.gz gives .gz, and .profile, whose stem is empty, gives
// .profile.
std::string Path::Extension(std::string_view path) {
    return FileName(path).substr(FileNameWithoutExtension(path).size());
}

std::string Path::FileNameWithoutExtension(std::string_view path) {
    const std::string name = FileName(path);
    return name.substr(0, name.rfind('.'));
}

}  // namespace velk
