/*
 * Computes relative screen height from distance, size and view angle, for one point or, through
 * the job, for one array index per call.
 */
#include "render/quality/lod/lod_utility.h"

#include "runtime/graphics/quality_settings.h"

namespace velk::Quarv {

float LODUtility::GetRelativeHeight(float fovTan, float halfsize, Vector3 cameraPosi, Vector3 worldPosi, float bias) {
    // The bias shortens the distance: half size 1 at distance 20 with bias 2 and `fovTan` 0.5
    // gives 1 / (10 * 0.5) = 0.2.
    return halfsize / ((Vector3::Distance(worldPosi, cameraPosi) / bias) * fovTan);
}

float LODUtility::GetRelativeHeight(float fovTan, float halfsize, Vector3 cameraPosi, const Matrix4& local2World,
                                    Vector3 referencePostion) {
    return GetRelativeHeight(fovTan, halfsize, cameraPosi, local2World.MultiplyPoint(referencePostion),
                             QualitySettings::lodBias);
}

void StreamingLODGroupJob::Execute(int i) {
    const auto at = static_cast<std::size_t>(i);
    percentageArray[at] = LODUtility::GetRelativeHeight(fovTan, sizeArray[at], cameraPosi, positionArray[at], bias);
}

}  // namespace velk::Quarv
