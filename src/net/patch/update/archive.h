#pragma once

#include <string>

#include "base/function_ref.h"

namespace velk {

/// Unpacks a ZIP archive into `dir`, on any thread. A missing archive is nothing to unpack, and an entry whose name
/// would leave `dir` is skipped. `onBlock` hears the size of each block written, and may throw to end the work.
///
/// Throws `IOException` at the first entry that is damaged or can't be written, and leaves no part of that one.
void UnpackArchive(const std::string& zipFile, const std::string& dir, const std::string& password, bool overWrite,
                   FunctionRef<void(std::size_t)> onBlock);

}  // namespace velk
