#pragma once

#include <string>
#include <vector>

#include "runtime/system/replaceable.h"

namespace velk {

/// What the player has allowed the program to do. Main thread only.
class Permissions : public Replaceable<Permissions> {
public:
    /// Everything is granted.
    static Permissions& Desktop();

    virtual bool IsGranted(const std::string& permission) = 0;
    /// Asks the player. No answer comes back: check again later.
    virtual void Request(const std::vector<std::string>& permissions) = 0;
};

}  // namespace velk
