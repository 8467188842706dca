#pragma once

#include <string>

#include "base/bytes.h"
#include "base/containers/ordered_map.h"
#include "base/text/format.h"

namespace velk {

/// A text file of key=value lines, such as "user.txt". A failed write is logged.
class ConfigHandler {
public:
    /// These two start afresh. False when the file can't be read or is empty.
    bool Open(std::string fileName);
    bool OpenFromStreamingAssets(std::string_view fileName);
    /// These two add to what is there. False when there is no line at all.
    bool OpenFromMemory(ByteView bytes);
    bool OpenFromMemory(std::string_view text);

    std::string ReadValue(std::string_view key, std::string defaultValue = "") const;
    /// Takes anything that `Format` can print. Writes the file too, unless `onlyRecord`. Never throws.
    void WriteValue(std::string_view key, const FormatArg& value, bool onlyRecord = false);

    void Flush() const { Copy(*this); }
    /// Writes the entries of `other` to this handler's file, without taking them in.
    void Copy(const ConfigHandler& other) const;
    void Clear() { dict.clear(); }

private:
    std::string fileName;
    OrderedMap<std::string, std::string> dict;
};

}  // namespace velk
