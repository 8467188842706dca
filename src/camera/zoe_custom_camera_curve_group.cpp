/*
 * Describes the stare curve types to the reflection registry and gives a new curve asset its
 * starting shape. Each type is registered after those it contains, from the single curve up to the
 * asset. The constructor fills every curve slot, using NewList for the three nested lists, so a
 * newly constructed asset holds no null curve.
 */
#include "camera/zoe_custom_camera_curve_group.h"

#include "base/reflection/describe.h"

namespace velk {
namespace {

using ZoEngine::Implement::AnimationCurveParam;

// Builds 2 owners with 3 targets of 3 curves, 18 curves a call. The three lists hold 54, and with
// the five single curves a new asset has 59.
std::vector<OwnerHabTiusCurveGroup> NewList() {
    std::vector<OwnerHabTiusCurveGroup> owners(2);
    for (OwnerHabTiusCurveGroup& owner : owners) {
        owner.lookAtHabTiuss.resize(3);
        for (TargetHabTiusCurveGroup& target : owner.lookAtHabTiuss)
            for (int i = 0; i < 3; ++i)
                target.stareCurves.push_back(std::make_shared<AnimationCurveParam>());
    }
    return owners;
}

}  // namespace

VELK_REGISTER_TYPE(ZoEngine::Implement::AnimationCurveParam, "AnimationCurveParam")
    .Field("curve", &AnimationCurveParam::curve)
    .Field("fromY", &AnimationCurveParam::fromY)
    .Field("toY", &AnimationCurveParam::toY)
    .Field("startX", &AnimationCurveParam::startX)
    .Field("endX", &AnimationCurveParam::endX)
    .Field("curValue", &AnimationCurveParam::curValue);
VELK_REGISTER_TYPE(TargetHabTiusCurveGroup, "TargetHabTiusCurveGroup")
    .Field("stareCurves", &TargetHabTiusCurveGroup::stareCurves);
VELK_REGISTER_TYPE(OwnerHabTiusCurveGroup, "OwnerHabTiusCurveGroup")
    .Field("lookAtHabTiuss", &OwnerHabTiusCurveGroup::lookAtHabTiuss);
// Field strings match the members letter for letter, unusual spellings included; keep both in step
// when renaming.
VELK_REGISTER_TYPE(ZoECustomCameraCurveGroup, "ZoECustomCameraCurveGroup")
    .Base<Asset>()
    .Field("stareLookFaceTargerPerCurve", &ZoECustomCameraCurveGroup::stareLookFaceTargerPerCurve)
    .Field("stareLookBackTargerPerCurve", &ZoECustomCameraCurveGroup::stareLookBackTargerPerCurve)
    .Field("stareStartHoriSpeedCurve", &ZoECustomCameraCurveGroup::stareStartHoriSpeedCurve)
    .Field("stareLookFaceStopHoriCurve", &ZoECustomCameraCurveGroup::stareLookFaceStopHoriCurve)
    .Field("stareSmoothSpeedCurve", &ZoECustomCameraCurveGroup::stareSmoothSpeedCurve)
    .Field("stareDistanceCurveList", &ZoECustomCameraCurveGroup::stareDistanceCurveList)
    .Field("stareLookBackVertAngleCurveList", &ZoECustomCameraCurveGroup::stareLookBackVertAngleCurveList)
    .Field("stareLookFaceVertAngleCurveList", &ZoECustomCameraCurveGroup::stareLookFaceVertAngleCurveList);

// NewList runs once per list, so the distance, look-back and look-face lists share no curves.
ZoECustomCameraCurveGroup::ZoECustomCameraCurveGroup()
    : stareLookFaceTargerPerCurve(std::make_shared<AnimationCurveParam>()),
      stareLookBackTargerPerCurve(std::make_shared<AnimationCurveParam>()),
      stareStartHoriSpeedCurve(std::make_shared<AnimationCurveParam>()),
      stareLookFaceStopHoriCurve(std::make_shared<AnimationCurveParam>()),
      stareSmoothSpeedCurve(std::make_shared<AnimationCurveParam>()),
      stareDistanceCurveList(NewList()),
      stareLookBackVertAngleCurveList(NewList()),
      stareLookFaceVertAngleCurveList(NewList()) {}

}  // namespace velk
