#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/math/vector.h"
#include "engine/entity/scene/zoe_game_scene.h"

namespace velk::bench {

/// A box collider as the plain baselines see it.
struct Box {
    Vector3 center, half;
};

/// The nearest hit of a ray against every box in turn, by slabs: the plain way without a broad phase. A ray that
/// starts inside a box does not hit it.
inline bool ScanRay(const std::vector<Box>& boxes, Vector3 origin, Vector3 direction, float length, float& nearest) {
    nearest = length;
    bool found = false;
    for (const Box& box : boxes) {
        float enter = 0, leave = length;
        bool misses = false;
        for (int axis = 0; axis < 3 && !misses; ++axis) {
            const float o = origin[axis], d = direction[axis];
            const float low = box.center[axis] - box.half[axis], high = box.center[axis] + box.half[axis];
            if (std::abs(d) < 1e-8f) {
                misses = o < low || o > high;
                continue;
            }
            float t0 = (low - o) / d, t1 = (high - o) / d;
            if (t0 > t1)
                std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            misses = enter > leave;
        }
        if (!misses && enter > 0 && enter < nearest) {
            nearest = enter;
            found = true;
        }
    }
    return found;
}

/// The scene's ground probe written plainly: up for a ceiling, then down from it or from high above.
inline float ScanHeight(const std::vector<Box>& boxes, Vector3 pos) {
    using ZoEngine::Implement::ZoEGameScene;
    float distance;
    float from = pos.y + ZoEGameScene::HEIGHT_OFFSET;
    bool hasCeiling = false;
    if (ScanRay(boxes, {pos.x, pos.y + 1, pos.z}, Vector3::Up(), ZoEGameScene::HEIGHT_OFFSET, distance)) {
        from = pos.y + 1 + distance;
        hasCeiling = true;
    }
    if (!ScanRay(boxes, {pos.x, from, pos.z}, -Vector3::Up(), 1024, distance))
        return pos.y;
    const float ground = from - distance;
    return !hasCeiling || std::abs(from - ground) > 1.5f ? ground : pos.y;
}

}  // namespace velk::bench
