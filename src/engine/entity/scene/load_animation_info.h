#pragma once

#include <string>

namespace velk::ZoEngine::Implement {

/// One animation clip that an animator template loads on demand: its name, asset path and the state it plays in.
struct LoadAnimationInfo {
    std::string AnimaName;
    std::string AnimaPath;
    std::string StatusName;
};

}  // namespace velk::ZoEngine::Implement
