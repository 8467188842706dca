#include <mutex>

#include "engine/entity/navigation/detour_mgr.h"
#include "engine/entity/navigation/recast_detour.h"
#include "fuzz/support/target.h"

// Navigation data from outside, as a scene's asset brings it: the bridge must refuse what is shorter than it says
// before the library sees it, and the library must read nothing past the stated length. A load that works is queried.
VELK_FUZZ_TARGET(input) {
    using namespace velk::ZoEngine::Implement;
    const std::scoped_lock lock(DetourMgr::obj());
    RecastDetour detour;
    // The bytes in a block of their own size, so that a read past them is seen.
    const std::vector<std::uint8_t> bytes(input.begin(), input.end());
    if (!detour.Load(bytes))
        return;
    std::vector<velk::Vector3> corners;
    detour.FindPath(nullptr, {-2, 0, -2}, {2, 0, 2}, corners, false);
    detour.GetHeight(nullptr, {0, 0, 0});
    detour.UnLoad();
}
