#pragma once

#include <cstdio>
#include <string>

namespace velk::AStar {

/// The path finder's progress notes, which bypass the client's log.
struct Logger {
    /// One line on standard output.
    void addToLog(const std::string& text) const { std::puts(text.c_str()); }
};

}  // namespace velk::AStar
