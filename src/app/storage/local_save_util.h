#pragma once

#include <string_view>

#include "base/value.h"

namespace velk {

/// Whole objects, of registered types, in files of the main hero's own folder. The serialiser's failures are logged;
/// those of the file system are thrown.
struct LocalSaveUtil {
    /// Does nothing for an empty value or without a hero. Whatever fails, the earlier save stays.
    static void SaveData(const Value& data, std::string_view fileName);
    /// Empty when there is no such save or it is damaged.
    static Value LoadData(std::string_view fileName);
};

}  // namespace velk
