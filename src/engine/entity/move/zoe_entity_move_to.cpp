/*
 * Moves an actor frame by frame: a start clears the old state, stores a path or a direction and
 * enables the component, and `Update` then advances the move and sends its reports. Paths are
 * walked leg by leg, with `mCurDistance` holding what is left of the present leg and
 * `mCurnodeIndex` the next corner to take. Joystick steps differ, because `MoveDir` places the
 * actor itself and `Update` adds only the reports. Moves end through `StopMove`, which clears the
 * state before it tells the actor. Callbacks can end a move half-way through a frame, so
 * `Enable()` is checked again after the steps that may call one.
 */
#include "engine/entity/move/zoe_entity_move_to.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/support/safe_slots.h"
#include "base/math/finite.h"
#include "base/math/scalar.h"
#include "engine/core/geometry/zoe_geometry_utility.h"
#include "engine/core/zoe_layer_def.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/components/zoe_entity_character_controller.h"
#include "engine/entity/navigation/i_detour_sender.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/physics/physics.h"

namespace velk::ZoEngine::Implement {
namespace {

// Tolerance for comparing positions and directions alike, and the shortest leg that still yields a
// direction.
constexpr float NEAR_DISTANCE = 0.01f;
/// The horizontal ray of a joystick step looks this far for the mesh's edge.
constexpr float EDGE_RAY_LENGTH = 1000;
constexpr float AIR_WALL_LIFT = 2;
constexpr float AIR_WALL_RAY_LENGTH = 4;
// The fall ray starts a little above the feet, since a ray that begins on or under the ground
// could miss it.
constexpr float FALL_RAY_LIFT = 0.1f;
constexpr float FALL_RAY_LENGTH = 1024;
constexpr int FALL_RAY_MASK = 0x3010;
/// A path re-planned within this much unscaled time of the last report does not report again by itself.
constexpr float REPLAN_QUIET_TIME = 0.2f;

bool Near(Vector3 a, Vector3 b) {
    return ZoEGeometryUtility::EqualsPos(a, b, NEAR_DISTANCE);
}

// Zero stands for "not set" in the last sent directions, the initial position and the path
// facings, and this is the test for it.
bool IsZero(Vector3 v) {
    return Near(v, Vector3::Zero());
}

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

float FlatDistance(Vector3 a, Vector3 b) {
    return Flat(b - a).Magnitude();
}

float Now() {
    return ZoETimeMgr::UnScaledGameTime();
}

}  // namespace

// A positive `_tempSpeed`, set by `MoveStraight`, overrides the proxy's own speed. `ClearData`
// puts it back to 0, so the override ends with its move.
float ZoEEntityMoveTo::Speed() const {
    if (_tempSpeed > 0)
        return _tempSpeed;
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    return proxy ? proxy->MoveSpeed() : 0;
}

bool ZoEEntityMoveTo::IsHero() const {
    const ZoEActorEntity* actor = Actor();
    return actor && actor->ActorType() == EActorType::HERO;
}

// Must follow `ClearData`, which disables the component and would undo this.
void ZoEEntityMoveTo::StartMoving() {
    SetEnable(true);
    mCurnodeIndex = 0;
    mIsMoving = true;
}

// Starting and stopping -------------------------------------------------------------------------------------------

bool ZoEEntityMoveTo::MoveTo(Vector3 end, float reachDistance, float targetDis, bool isOpenRoad) {
    // A call refused here leaves the running move untouched; from `ClearData` on, the old move is
    // gone whatever the result.
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!actor || !proxy || !IsFinite(end))
        return false;
    // Taken before `ClearData`, which clears `mIsPathFinding` and reads `mLastPathFinding` to tell
    // a re-planned path from a fresh one.
    mLastPathFinding = mIsPathFinding;
    ClearData(!actor->IsFollowMove(), true);
    mReachDistance = reachDistance;
    mDistanceToTarget = targetDis;
    mMoveTarget = end;
    mIsOpenRoad = isOpenRoad;
    const std::shared_ptr<ZoEGameScene> scene = actor->Scene();
    const Vector3 start = proxy->Position();
    const bool found = scene && scene->FindPath(actor, start, end, mPath, isOpenRoad);
    // A failed search that still left corners in `mPath` ends as reached, with a stop report. With
    // no corners it returns without a report.
    if (!found) {
        if (mPath.empty())
            return false;
        mIsReachTarget = true;
        StopMove(false);
        return false;
    }
    if (!mPath.empty()) {
        const Vector3 last = mPath.back();
        // The path ends where the proxy already stands, height aside, so there is nothing to walk
        // and the move counts as reached although the result is false.
        if (Math::Approximately(last.x - start.x, 0) && Math::Approximately(last.z - start.z, 0)) {
            mIsReachTarget = true;
            StopMove(false);
            return false;
        }
        // Notes whether the path really ends at the requested point. An end 0.05 away gives
        // 0.0025, below 0.01, and counts as arriving; 0.2 away gives 0.04 and does not, and
        // `CheckFromTarget` then measures straight to `mMoveTarget` instead of along the path.
        mIsArriveTarget = Flat(last - end).SqrMagnitude() < _arriveTargetOffset * _arriveTargetOffset;
    }
    // No leg has begun yet, so the whole path length is compared with the reach distance. A target
    // already in reach ends the move before the component is enabled.
    if (CheckFromTarget()) {
        mIsReachTarget = true;
        StopMove(false);
        return false;
    }
    mIsPathFinding = true;
    if (mPath.empty())
        return true;
    // The height comes from the target but has no effect on the travelled distance, which is
    // measured flat.
    if (IsZero(mInitActorPos))
        mInitActorPos = {start.x, end.y, start.z};
    StartMoving();
    return true;
}

// Walks the given corners as they are, without a search. An empty list is accepted too: the first
// `Update` finds no corner to take and stops the move as reached.
bool ZoEEntityMoveTo::MoveTo(const std::vector<Vector3>& path, const std::vector<Vector3>& faceDir,
                             float heightOffset) {
    const ZoEActorEntity* actor = Actor();
    ClearData(!(actor && actor->IsFollowMove()), true);
    mIsPathFinding = true;
    mHeightOffset = std::isfinite(heightOffset) ? heightOffset : 0;
    // Corners from the server that are not numbers are left out, with their facings.
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!IsFinite(path[i]))
            continue;
        mPath.push_back(path[i]);
        // Facings share the index of their corner, so both lists must skip together: if corner 1
        // of three is dropped, corner 2 and its facing both move to index 1. A facing that is not
        // a number is stored as zero to hold its place, and `SetForward` then faces along the leg.
        if (i < faceDir.size())
            mPathFaceDir.push_back(IsFinite(faceDir[i]) ? faceDir[i] : Vector3::Zero());
    }
    if (!mPath.empty())
        mMoveTarget = mPath.back();
    StartMoving();
    return true;
}

// Leaves `mIsPathFinding` off, so `Update` goes to `UpdateColliderMove`. The direction is
// flattened but not normalised, so its length scales the speed.
bool ZoEEntityMoveTo::MoveToDirection(Vector3 moveDir, Vector3 faceDir) {
    const ZoEActorEntity* actor = Actor();
    ClearData(!(actor && actor->IsFollowMove()), true);
    mCurMoveType = ManutalMoveType::MOVE_COL;
    mMoveDirection = IsFinite(moveDir) ? Flat(moveDir) : Vector3::Zero();
    mFaceDirection = IsFinite(faceDir) ? Flat(faceDir) : Vector3::Zero();
    StartMoving();
    return true;
}

// A path of one corner, taken without asking the navigation mesh. A speed that is not positive or
// not finite falls back to the proxy's speed.
bool ZoEEntityMoveTo::MoveStraight(Vector3 end, float speed) {
    const ZoEActorEntity* actor = Actor();
    ClearData(!(actor && actor->IsFollowMove()), true);
    mIsPathFinding = true;
    _tempSpeed = std::isfinite(speed) ? speed : 0;
    if (!IsFinite(end))
        return false;
    mPath.push_back(end);
    StartMoving();
    // Turned off again after `StartMoving` so that `Update` walks the leg but skips
    // `UpdateSyncMove`, which sends the start and position reports.
    mIsMoving = false;
    return true;
}

bool ZoEEntityMoveTo::MoveStraightByTime(Vector3 end, float time) {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    // Written as a negation so that a NaN time is refused as well. A level end 10 units away with
    // a time of 2 gives a speed of 5.
    if (!(time > 0) || !proxy)
        return false;
    return MoveStraight(end, Vector3::Distance(end, proxy->Position()) / time);
}

void ZoEEntityMoveTo::StopMove(bool isManutal) {
    ZoEActorEntity* actor = Actor();
    // Keeps the actor alive to the end of the method, because the stop callback may delete it and
    // the controller is still looked up afterwards.
    const std::shared_ptr<ZoEActorEntity> keep = actor ? actor->SharedActor() : nullptr;
    bool reached = false;
    bool resetRide = true;
    if (isManutal) {
        mIsReachTarget = false;
    } else {
        reached = mIsReachTarget;
        // An actor in follow move keeps its accumulated distance over a natural stop; a manual
        // stop resets it.
        resetRide = !(actor && actor->IsFollowMove());
    }
    const ManutalMoveType type = mCurMoveType;
    // The reached flag and the move type are read before this call, which wipes both. The callback
    // comes after it, so a new move started inside the callback is not cleared away.
    ClearData(resetRide, true);
    if (actor)
        if (const Action<bool> onStop = actor->OnUserStopMove())
            onStop(reached);
    if (type == ManutalMoveType::MOVE_COL)
        if (const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor())
            if (ZoEEntityCharacterController* controller = proxy->GetCharacterController())
                controller->Clear();
}

// Ends the present move without a report. The first flag drops the distance accumulated over
// earlier moves, the second the reach distances and the open-road choice. `mMoveTarget` stays,
// which lets `OnMoveProxyActorChanged` plan again to the same end.
void ZoEEntityMoveTo::ClearData(bool isResetAccDistance, bool isResetTargetDistance) {
    SetEnable(false);
    mCurnodeIndex = 0;
    mIsPathFinding = mIsRockMove = mIsReachTarget = mIsMoving = false;
    mCurMoveType = ManutalMoveType::MOVE_NONE;
    mPath.clear();
    mPathFaceDir.clear();
    _tempSpeed = 0;
    // A value of zero or less means that no leg is under way, which makes `UpdatePathFinding` take
    // the next corner.
    mCurDistance = -1;
    mSpeedRatio = 1;
    mSpeedRatioTime = -1;
    mHeightOffset = 0;
    mCurrentMoveTarget = Vector3::Zero();
    mSyncDuration = 0;
    mIsArriveTarget = true;
    // For an actor other than a hero, a path re-planned soon after a report keeps the directions
    // last sent. If 0.1 s have passed, they stay, so `UpdateSyncMove` is not forced to report and
    // waits for a changed direction and its normal interval.
    if (IsHero() || !mLastPathFinding || Now() - mLastStartMoveStamp >= REPLAN_QUIET_TIME) {
        mSendMoveDir = mSendFaceDir = Vector3::Zero();
        mLastStartMoveStamp = 0;
    }
    mInitActorPos = Vector3::Zero();
    if (isResetAccDistance)
        mAccMoveDistance = mRecordDistance = 0;
    else
        mAccMoveDistance = mRecordDistance;
    if (isResetTargetDistance) {
        mReachDistance = mDistanceToTarget = 0;
        mIsOpenRoad = false;
    }
    mMoveDirection = mFaceDirection = Vector3::Forward();
}

void ZoEEntityMoveTo::OnDestroy() {
    ZoEEntityMoveComponent::OnDestroy();
    ClearData(true, true);
}

void ZoEEntityMoveTo::OnMoveProxyActorChanged(bool /*isProxy*/) {
    ZoEActorEntity* actor = Actor();
    if (!actor || actor->ActorType() != EActorType::HERO)
        return;
    // Only a path move goes on from the new proxy; any other move just stops, as when no path is found.
    const bool wasPathMove = mIsPathFinding && mIsMoving;
    // The reach distances and the open-road choice are kept for the new plan. Whether a path move
    // was running has to be read before this call.
    ClearData(true, false);
    if (!wasPathMove)
        return;
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    const std::shared_ptr<ZoEGameScene> scene = actor->Scene();
    if (!proxy || !scene)
        return;
    const Vector3 start = proxy->Position();
    if (!scene->FindPath(actor, start, mMoveTarget, mPath, mIsOpenRoad))
        return;
    mIsPathFinding = true;
    if (mPath.empty())
        return;
    mInitActorPos = {start.x, mMoveTarget.y, start.z};
    StartMoving();
}

// The frame -------------------------------------------------------------------------------------------------------

void ZoEEntityMoveTo::Update() {
    ZoEEntityMoveComponent::Update();
    if (_paused || ZoETimeMgr::IsFrameFreeze())
        return;
    ZoEActorEntity* actor = Actor();
    if (!actor)
        return;
    const std::shared_ptr<ZoEActorEntity> keep = actor->SharedActor();
    // May stop the move or run a callback that does, hence the check of `Enable()` right after.
    if (mIsPathFinding) {
        mCurMoveType = ManutalMoveType::MOVE_NAV;
        UpdatePathFinding();
    }
    if (!Enable())
        return;
    UpdateColliderMove();
    if (!Enable())
        return;
    if (mIsMoving)
        UpdateSyncMove();
    // The ratio runs out in unscaled time, and the countdown rests while the move is paused or the
    // frame frozen. A ratio set with a time of zero or less has no countdown and lasts until the
    // next `ClearData`.
    if (mSpeedRatioTime > 0) {
        mSpeedRatioTime -= actor->UnScaledDeltaTime();
        if (mSpeedRatioTime <= 0)
            mSpeedRatio = 1;
    }
}

void ZoEEntityMoveTo::UpdatePathFinding() {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!proxy)
        return;
    const int count = static_cast<int>(mPath.size());
    // Takes the next corner once the present leg is used up. The index is raised afterwards, so
    // during a leg the corner walked to is `mCurnodeIndex - 1`.
    if (mCurnodeIndex < count && mCurDistance <= 0) {
        const bool first = mCurnodeIndex == 0;
        const Vector3 position = proxy->Position();
        // A first corner on the proxy's own position is skipped, as it would make a leg of no
        // length. For P, A, B with the proxy at P, the first leg goes to A and the index becomes
        // 2.
        if (first && count >= 2 && Math::Approximately(mPath[0].x, position.x) &&
            Math::Approximately(mPath[0].y, position.y) && Math::Approximately(mPath[0].z, position.z))
            mCurnodeIndex = 1;
        mCurrentMoveTarget = mPath[static_cast<std::size_t>(mCurnodeIndex)];
        SetForward(first);
        mCurnodeIndex += 1;
    }
    // The last leg is used up and no corner remains, which is seen on the frame after the final
    // step.
    if (mCurnodeIndex >= count && mCurDistance <= 0) {
        mIsReachTarget = true;
        StopMove(false);
        return;
    }
    if (CheckFromTarget()) {
        mIsReachTarget = true;
        StopMove(false);
        return;
    }
    // `CheckFromTarget` may have run a callback that stopped the move while still returning false.
    if (!Enable())
        return;
    UpdateForward();
}

// Aims at `mCurrentMoveTarget` and measures the new leg, both on the flat. It must run before the
// caller raises `mCurnodeIndex`, which here still names the corner taken and its facing.
void ZoEEntityMoveTo::SetForward(bool first) {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    const Vector3 v = Flat(mCurrentMoveTarget - proxy->Position());
    mCurDistance = v.Magnitude();
    // Too short to give a dependable direction, so the former directions stay.
    if (mCurDistance < NEAR_DISTANCE)
        return;
    mMoveDirection = mFaceDirection = v.Normalized();
    if (mCurnodeIndex < static_cast<int>(mPathFaceDir.size())) {
        const Vector3 face = mPathFaceDir[static_cast<std::size_t>(mCurnodeIndex)];
        if (!IsZero(face))
            mFaceDirection = Flat(face);
    }
    // Forgetting the sent directions forces a report for the new leg. The first leg of a quick
    // re-plan is exempt, in line with `ClearData`.
    if (!(first && mLastPathFinding && Now() - mLastStartMoveStamp < REPLAN_QUIET_TIME))
        mSendMoveDir = mSendFaceDir = Vector3::Zero();
}

void ZoEEntityMoveTo::UpdateForward() {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    ZoEActorEntity* actor = Actor();
    if (mCurDistance <= 0) {
        SetActorPos(proxy->Position());
        return;
    }
    if (CheckFromTarget()) {
        mIsReachTarget = true;
        StopMove(false);
        return;
    }
    // The step is cut to what is left of the leg, so a corner is not overshot. At speed 5, ratio 1
    // and 0.1 s the step would be 0.5; with 0.3 left it is 0.3, and the leg ends at 0.
    const float d = std::min(Speed() * mSpeedRatio * actor->DeltaTime(), mCurDistance);
    mCurDistance -= d;
    SetActorPos(proxy->Position() + mMoveDirection * d);
    CheckRideMoveTo();
}

// A bullet takes its height from the navigation mesh plus `mHeightOffset`: a mesh height of 3 and
// an offset of 1.5 give 4.5. Other actor types ignore the offset.
void ZoEEntityMoveTo::SetActorPos(Vector3 v) {
    ZoEActorEntity* actor = Actor();
    if (actor->ActorType() != EActorType::BULLET) {
        SetMovePos(v, false);
        return;
    }
    const std::shared_ptr<ZoEGameScene> scene = actor->Scene();
    const float height = scene ? scene->GetHeightByNavmesh(actor, v) : v.y;
    SetMovePos({v.x, height + mHeightOffset, v.z}, true);
}

// True means that the reach distance is met and the caller must stop the move. The second distance
// only triggers a notice, after which the result is still false. A distance of 0 switches its
// check off.
bool ZoEEntityMoveTo::CheckFromTarget() {
    if (mPath.empty())
        return false;
    float remaining = GetPathDistanceFromTarget(mCurnodeIndex - 1);
    if (!mIsArriveTarget)
        if (const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor())
            remaining = FlatDistance(proxy->Position(), mMoveTarget);
    if (mReachDistance > 0 && remaining < mReachDistance)
        return true;
    if (mDistanceToTarget > 0 && remaining < mDistanceToTarget) {
        // Cleared before the call, so the notice comes once per move and a distance set by a move
        // started in the callback survives.
        mDistanceToTarget = 0;
        if (ZoEActorEntity* actor = Actor())
            if (const Action<> onNear = actor->OnMoveFromTargetDistance())
                onNear();
    }
    return false;
}

// Flat length still to walk: the legs after corner `index` plus the rest of the present one. With
// corners at 0, 10 and 15 on a line, walking to corner 1 with 4 left gives 5 + 4 = 9. An index
// below 0 counts as 0.
float ZoEEntityMoveTo::GetPathDistanceFromTarget(int index) const {
    const int count = static_cast<int>(mPath.size());
    if (count == 0 || index >= count)
        return 0;
    float sum = 0;
    for (int i = std::max(index, 0); i + 1 < count; ++i)
        sum += FlatDistance(mPath[static_cast<std::size_t>(i)], mPath[static_cast<std::size_t>(i + 1)]);
    return sum + std::max(mCurDistance, 0.0f);
}

// Flat length walked: from the initial position to the first corner, along the legs up to corner
// `index`, less what is left of the present one. Starting at 0 with corners at 0, 10 and 15 and 4
// left before corner 1, it is 10 - 4 = 6, plus the distance carried over.
float ZoEEntityMoveTo::GetPathDistanceFromSource(int index) const {
    const int count = static_cast<int>(mPath.size());
    if (count == 0)
        return 0;
    float sum = FlatDistance(mPath[0], mInitActorPos);
    if (index > 0) {
        const int last = std::min(index, count - 1);
        for (int i = 0; i < last; ++i)
            sum += FlatDistance(mPath[static_cast<std::size_t>(i)], mPath[static_cast<std::size_t>(i + 1)]);
        sum -= std::max(mCurDistance, 0.0f);
    }
    if (mAccMoveDistance > 0)
        sum += mAccMoveDistance;
    return sum;
}

void ZoEEntityMoveTo::CheckRideMoveTo() {
    // Only searched paths record an initial position, so server paths and straight moves do not
    // report a ride distance.
    if (!mIsPathFinding || mPath.empty() || IsZero(mInitActorPos))
        return;
    mRecordDistance = GetPathDistanceFromSource(mCurnodeIndex - 1);
    ZoEActorEntity* actor = Actor();
    if (const Action<float> onRide = actor->OnUseRide())
        onRide(actor->IsFollowMove() ? mAccMoveDistance : mRecordDistance);
}

// Joystick --------------------------------------------------------------------------------------------------------

int ZoEEntityMoveTo::NavFlags() const {
    const ZoEActorEntity* actor = Actor();
    int flags = actor->GetMotionAilityFlags();
    // Without the swim flag, the edge rays of an actor that cannot swim do not count swim polygons
    // as passable.
    if (actor->IsCanNotSwimEntity())
        flags &= ~SamplePolyFlags::SAMPLE_POLYFLAGS_SWIM;
    return flags;
}

bool ZoEEntityMoveTo::MoveDir(Vector2 dir) {
    if (_paused)
        return false;
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!actor || !proxy || !IsFinite(dir))
        return false;
    const std::shared_ptr<ZoEActorEntity> keep = actor->SharedActor();
    // Only the first step clears the state. Later steps keep the sent directions and the speed
    // ratio, so a held stick counts as one move.
    if (!mIsRockMove)
        ClearData(!actor->IsFollowMove(), true);
    mRockDir = {dir.x, 0, dir.y};
    mIsRockMove = true;
    StartMoving();
    const float speed = Speed();
    const Vector3 orientation = Flat(proxy->Orientation());
    if (proxy->IsUseRotateRadius() && proxy->RotateRadius() > 0 && Vector3::Angle(orientation, mRockDir) >= 1) {
        // Turns along an arc of the rotate radius: distance over radius, in degrees. Speed 5 for
        // 0.1 s at radius 1 is 0.5 rad, about 28.6 degrees. The sign picks the side on which the
        // stick lies.
        const float degrees = proxy->DeltaTime() * speed * 180 / (proxy->RotateRadius() * std::numbers::pi_v<float>);
        const float sign = Vector3::SignedAngle(orientation, mRockDir, Vector3::Up()) > 0 ? 1.0f : -1.0f;
        mRockDir = Quaternion::AngleAxis(sign * degrees, Vector3::Up()) * orientation;
    }
    // The facing is fixed before the slide below, which alters only the move direction, so an
    // actor sliding along an edge still faces where the stick points.
    mMoveDirection = mFaceDirection = Flat(mRockDir);
    const Vector3 position = proxy->Position();
    const Vector3 next = position + mRockDir * (proxy->DeltaTime() * speed);
    const std::shared_ptr<ZoEGameScene> scene = actor->Scene();
    if (!scene)
        return false;
    Vector3 hit;
    Vector3 tangent;
    if (scene->HorizontalRaycast(NavFlags(), position, position + mRockDir * EDGE_RAY_LENGTH, hit, tangent)) {
        if (!actor->IsNavMove())
            hit -= mRockDir * (proxy->ColliderRadius() + _ColliderRadiusOffset);
        // The step would leave the mesh, so it follows the edge instead, towards the side nearer
        // the stick. With direction (0.6, 0, 0.8) and tangent (-1, 0, 0) the dot product is -0.6,
        // and the slide goes along (1, 0, 0).
        if (!ZoEGeometryUtility::Inside(next, position, hit) && !IsZero(tangent))
            mRockDir = tangent * Math::Sign(Vector3::Dot(tangent, mRockDir));
    }
    mMoveDirection = Flat(mRockDir);
    Vector3 target = position + mRockDir * (actor->DeltaTime() * speed);
    if (!MoveByNav(target))
        return false;
    SetActorPos(target);
    return true;
}

// Takes the wanted position and hands back one held inside the mesh edge. False means that the
// actor must not be placed. Relies on `MoveDir` having checked the actor, proxy and scene.
bool ZoEEntityMoveTo::MoveByNav(Vector3& target) {
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    const Vector3 position = proxy->Position();
    mCurrentMoveTarget = position;
    if (ZoEEntityCharacterController* controller = proxy->GetCharacterController())
        controller->EnableCharacterController(false);
    const std::shared_ptr<ZoEGameScene> scene = actor->Scene();
    if (!scene->IsPositionWalkable(actor, position, false))
        return false;
    const float radius = proxy->ColliderRadius();
    const Vector3 lift(0, radius, 0);
    Vector3 hit;
    Vector3 tangent;
    if (!scene->HorizontalRaycast(NavFlags(), position + lift, position + mRockDir * EDGE_RAY_LENGTH + lift, hit,
                                  tangent))
        return false;
    bool clamped = false;
    if (!actor->IsNavMove()) {
        const float toHit = Vector3::Distance(target, hit);
        hit -= mRockDir * (radius + _ColliderRadiusOffset);
        // The distance was measured to the edge itself, before `hit` was pulled back. With radius
        // 0.5, an edge at 10 and a target at 9.6, 0.4 is within 0.52, so the target becomes 9.48.
        if (toHit <= radius + _ColliderRadiusOffset) {
            target = hit;
            clamped = true;
        }
    }
    if (!clamped) {
        mCurrentMoveTarget = hit;
        if (!ZoEGeometryUtility::Inside(target, position, hit))
            target = hit;
    }
    rayCast = Ray(position + Vector3(0, AIR_WALL_LIFT, 0),
                  mCurrentMoveTarget + Vector3(0, AIR_WALL_LIFT, 0) - (position + Vector3(0, AIR_WALL_LIFT, 0)));
    RaycastHit wall;
    // A clamped step leaves `mCurrentMoveTarget` at the present position, so the direction is zero
    // and no wall is looked for. A hit is only reported; the target stays as it is.
    if (rayCast.direction != Vector3::Zero() &&
        Physics::Raycast(rayCast, wall, AIR_WALL_RAY_LENGTH, 1 << ZoELayerDef::AirWall))
        if (const Action<Vector3, Vector3> onMargin = actor->OnHitMargin())
            onMargin(wall.point, wall.normal);
    mCurMoveType = ManutalMoveType::MOVE_NAV;
    return true;
}

// Collider move ---------------------------------------------------------------------------------------------------

void ZoEEntityMoveTo::UpdateColliderMove() {
    if (mCurMoveType != ManutalMoveType::MOVE_COL)
        return;
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    ZoEEntityCharacterController* controller = proxy ? proxy->GetCharacterController() : nullptr;
    if (!controller)
        return;
    // When stuck in every tried direction, the move and the fall check are skipped, but the water
    // check still runs.
    if (!CheckMoveColliderStuck()) {
        const Vector3 start = proxy->Position();
        const float dt = ZoETimeMgr::DeltaTime();
        // Gravity acts as a constant downward speed that does not build up: at 0.02 s a step pulls
        // down by 0.196.
        controller->Move((Vector3::Up() * -_gravity + mMoveDirection * Speed()) * dt);
        if (IsHero()) {
            const Vector3 velocity = controller->Velocity();
            if (velocity != Vector3::Zero()) {
                const Vector3 normal = velocity.Normalized();
                // A hero goes on in the direction the controller really took, for example along a
                // wall, rather than the one asked for.
                mMoveDirection = {normal.x, 0, normal.z};
            }
        }
        const Vector3 now = proxy->Position();
        RaycastHit ground;
        // A drop of more than 3 below the new position takes the step back and reports a fall:
        // from height 10, ground at 6.5 does so and ground at 8 does not. If the ray finds no
        // ground, the step stands.
        if (Physics::Raycast(Ray(now + Vector3(0, FALL_RAY_LIFT, 0), -Vector3::Up()), ground, FALL_RAY_LENGTH,
                             FALL_RAY_MASK) &&
            ground.point.y < now.y && now.y - ground.point.y > _downStepOffset) {
            SetMovePos(start, true);
            Utils::EventExtension::SafeInvoke(actor->OnQingGongFall());
            return;
        }
    }
    actor->CheckInWater(*proxy, 0);
}

// Tries real controller moves in eight flat directions, forward first, and puts the proxy back
// after the first that works. True means that none did, which is also the result for a step of
// zero length.
bool ZoEEntityMoveTo::CheckMoveColliderStuck() {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    ZoEEntityCharacterController* controller = proxy->GetCharacterController();
    const Vector3 f = Flat(mMoveDirection).Normalized();
    const Vector3 s = Vector3::Cross(f, Vector3::Up()).Normalized();
    const std::array<Vector3, 8> directions{
        f, -f, s, -s, (f + s).Normalized(), (s - f).Normalized(), (f - s).Normalized(), (-s - f).Normalized()};
    const Vector3 start = proxy->Position();
    const float step = Speed() * ZoETimeMgr::DeltaTime();
    for (const Vector3& direction : directions) {
        controller->EnableCharacterController(true);
        controller->Move(direction * step);
        const Vector3 velocity = Flat(controller->Velocity());
        const float moved = Vector3::Distance(proxy->Position(), start);
        // A try counts only if the proxy really shifted and the controller kept a flat speed of at
        // least 0.01, the root of 0.0001.
        if (moved < 0.008f || velocity.SqrMagnitude() < 0.0001f)
            continue;
        controller->EnableCharacterController(false);
        SetMovePos(start, true);
        return false;
    }
    return true;
}

// Reports ---------------------------------------------------------------------------------------------------------

void ZoEEntityMoveTo::UpdateSyncMove() {
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    const bool forced = IsZero(mSendMoveDir) || IsZero(mSendFaceDir);
    const bool changed = !Near(mSendMoveDir, mMoveDirection) || !Near(mSendFaceDir, mFaceDirection);
    if (forced || (changed && Now() - mLastStartMoveStamp > SYNC_MOVE_DELTA)) {
        const auto fallback = [&](Vector3 v) {
            if (!IsZero(v))
                return v;
            const Vector3 orientation = Flat(proxy->Orientation());
            return IsZero(orientation) ? Vector3::Forward() : orientation;
        };
        // The stored directions must not be zero, or the next frame would take them as not sent
        // and report again.
        mMoveDirection = fallback(mMoveDirection);
        mFaceDirection = fallback(mFaceDirection);
        mSendMoveDir = mMoveDirection;
        mSendFaceDir = mFaceDirection;
        mLastStartMoveStamp = Now();
        // The start report carries the position too, so the interval for position reports begins
        // anew.
        mSyncDuration = 0;
        if (const IZoEActorEntity::MoveToCallback onMoveTo = actor->OnUserMoveTo())
            onMoveTo(proxy->Position(), mCurrentMoveTarget, mMoveDirection, mFaceDirection,
                     static_cast<int>(mCurMoveType));
        if (!Enable())
            return;
    }
    if (mSyncDuration >= SYNC_MOVE_DELTA) {
        mSyncDuration = 0;
        if (const Action<Vector3> onSync = actor->OnUserMoveSync())
            onSync(proxy->Position());
        if (!Enable())
            return;
    }
    mSyncDuration += actor->UnScaledDeltaTime();
}

}  // namespace velk::ZoEngine::Implement
