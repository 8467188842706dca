#pragma once

#include <memory>
#include <vector>

#include "camera/animation_curve_param.h"
#include "runtime/assets/asset.h"

namespace velk {

/// The stare curves meant for one kind of target.
struct TargetHabTiusCurveGroup {
    std::vector<std::shared_ptr<ZoEngine::Implement::AnimationCurveParam>> stareCurves;
};

/// The stare curves of one kind of owner, by kind of target.
struct OwnerHabTiusCurveGroup {
    std::vector<TargetHabTiusCurveGroup> lookAtHabTiuss;
};

/// The authored curve sets of the stare camera, written as an ".asset" file; the hot-update code picks eight of them
/// for `CameraCustomFollowCtrl::SetCameraCurves`. A new one has two owner groups in each list, three target groups in
/// each and three empty curves in each of those.
class ZoECustomCameraCurveGroup final : public Asset {
public:
    ZoECustomCameraCurveGroup();

    using Curve = std::shared_ptr<ZoEngine::Implement::AnimationCurveParam>;

    Curve stareLookFaceTargerPerCurve;
    Curve stareLookBackTargerPerCurve;
    Curve stareStartHoriSpeedCurve;
    Curve stareLookFaceStopHoriCurve;
    Curve stareSmoothSpeedCurve;
    std::vector<OwnerHabTiusCurveGroup> stareDistanceCurveList;
    std::vector<OwnerHabTiusCurveGroup> stareLookBackVertAngleCurveList;
    std::vector<OwnerHabTiusCurveGroup> stareLookFaceVertAngleCurveList;
};

}  // namespace velk
