#pragma once

namespace velk {

struct AndroidKey {
    /// Starts the SDK's exit flow in the frame in which the back key goes down.
    static void UpdateKey();
};

}  // namespace velk
