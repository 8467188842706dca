#pragma once

#include <string>

#include "base/bytes.h"

namespace velk {

/// Appends to a file and measures it. `OutPath` is a folder; a `Filename` that would leave it throws
/// `ArgumentException`, and a disk failure `IOException`.
struct BinFile {
    /// Makes the file and its folders if need be.
    static void WriteApp(const std::string& OutPath, const std::string& Filename, ByteView bts);
    /// 0 for a missing file.
    static std::int64_t Size(const std::string& OutPath, const std::string& Filename);
    /// There is nothing to do: no file stays open between calls.
    static void Close() {}
};

}  // namespace velk
