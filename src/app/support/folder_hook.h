#pragma once

#include <string>

#include "base/delegate.h"

namespace velk {

/// The one engine hook that the logger needs. `EngineDelegate` inherits it, so that the logger need not know the
/// engine.
struct FolderHook {
    /// From the number of a `FolderType` to that folder's path, with its closing '/'.
    static inline Delegate<std::string(int)> GetFolder;
};

}  // namespace velk
