#pragma once

#include <string>

namespace velk {

/// How the Java side talks back.
struct NamedMessages {
    /// At the start of the next frame, calls `method` on each component of the active object `objectName` that has
    /// registered it with one text parameter. What a method throws is logged, and so is a message without a receiver,
    /// but never its text. Safe on any thread.
    static void Send(std::string objectName, std::string method, std::string text);
};

}  // namespace velk
