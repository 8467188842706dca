#pragma once

#include <map>
#include <string>
#include <vector>

namespace velk::pack {

/// The texts given, by parameter name; empty for an option that was left out.
using Arguments = std::map<std::string, std::string>;

struct Parameter {
    /// "--name" is an option with a value; any other name is a required argument.
    std::string name;
    std::string help;
};

/// A sub-command of velk-pack. Each has a file of its own that calls `AddCommand` from a static initialiser.
struct Command {
    std::string name;
    std::string summary;
    std::vector<Parameter> parameters;
    /// The message of what it throws is printed, and the program fails.
    void (*run)(const Arguments&);
};

bool AddCommand(Command command);

}  // namespace velk::pack
