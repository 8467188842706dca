#pragma once

#include <string>

namespace velk {

/// Writes where the log does, but the log's listeners don't hear of it. Safe on any thread.
void WriteToConsole(const std::string& message);

}  // namespace velk
