#pragma once

#include <vector>

#include "base/math/matrix4.h"
#include "base/math/vector.h"

namespace velk::Quarv {

/// How tall an object looks on screen, as a share of the view's height.
struct LODUtility {
    static float GetRelativeHeight(float fovTan, float halfsize, Vector3 cameraPosi, Vector3 worldPosi, float bias);
    /// For the point `referencePostion` of an object, with the engine's global level-of-detail bias.
    static float GetRelativeHeight(float fovTan, float halfsize, Vector3 cameraPosi, const Matrix4& local2World,
                                   Vector3 referencePostion);
};

/// The relative screen height of many groups at once; nothing schedules it yet.
struct StreamingLODGroupJob {
    float bias = 1;
    std::vector<Vector3> positionArray;
    std::vector<float> sizeArray;
    std::vector<float> percentageArray;
    int count = 0;
    Vector3 cameraPosi;
    float fovTan = 1;

    void Execute(int i);
};

}  // namespace velk::Quarv
