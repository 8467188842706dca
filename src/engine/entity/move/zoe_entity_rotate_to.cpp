/*
 * Turns an offered facing step by step toward a target and reports the proxy's facing at a limited
 * rate. RotateDir sets the target and enables the component, Update takes one step and reports,
 * and it disables itself on the first Update after the turn has ended. Each step starts from the
 * proxy's rotation, so progress depends on the offered FaceDirection being applied to the proxy
 * elsewhere.
 */
#include "engine/entity/move/zoe_entity_rotate_to.h"

#include <cmath>

#include "base/math/finite.h"
#include "base/math/quaternion.h"
#include "engine/entity/zoe_actor_entity.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr float NEAR_DISTANCE = 0.01f;
constexpr float END_ANGLE = 0.1f;

bool Near(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() < NEAR_DISTANCE * NEAR_DISTANCE;
}

}  // namespace

Vector3 ZoEEntityRotateTo::CurDir() const {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!proxy)
        return Vector3::Zero();
    const Vector3 orientation = proxy->Orientation();
    return {orientation.x, 0, orientation.z};
}

void ZoEEntityRotateTo::RotateDir(Vector2 dir, float rotateSpeed) {
    const Vector3 d(dir.x, 0, dir.y);
    if (!IsFinite(d) || Near(d, mTargetDir) || Near(d, Vector3::Zero())) {
        mIsRotate = false;
        return;
    }
    mRotateSpeed = std::isfinite(rotateSpeed) ? rotateSpeed : 0;
    mTargetDir = d;
    mIsRotate = true;
    SetEnable(true);
}

// Replaces the gradual turn by setting the proxy straight to a pending target and reporting that,
// without waiting for the throttle.
void ZoEEntityRotateTo::StopUserRotate() {
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (actor && proxy && mTargetDir != Vector3::Zero()) {
        const std::shared_ptr<ZoEActorEntity> keep = actor->SharedActor();
        proxy->SetRotation(Quaternion::LookRotation(mTargetDir));
        if (const Action<Vector3> onRotate = actor->OnUserRotate())
            onRotate(CurDir());
    }
    mSyncTimer = 0;
    mIsRotate = false;
    SetEnable(false);
}

void ZoEEntityRotateTo::Update() {
    ZoEEntityMoveComponent::Update();
    if (!mIsRotate) {
        SetEnable(false);
        return;
    }
    const std::shared_ptr<ZoEActorEntity> keep = Actor()->SharedActor();
    UpdateRotation();
    SyncDir();
}

void ZoEEntityRotateTo::UpdateRotation() {
    const std::shared_ptr<ZoEActorEntity> proxy = MoveProxyActor();
    if (!proxy)
        return;
    if (Vector3::Angle(mTargetDir, CurDir()) < END_ANGLE) {
        mIsRotate = false;
        mTargetDir = Vector3::Zero();
        return;
    }
    const float speed = mRotateSpeed > 0 ? mRotateSpeed : proxy->RotationSpeed();
    // The product is the largest turn allowed this frame: a speed of 360 over 0.02 s gives 7.2
    // degrees.
    const Quaternion r = Quaternion::RotateTowards(proxy->Rotation(), Quaternion::LookRotation(mTargetDir),
                                                   speed * Actor()->DeltaTime());
    SetFaceDirection(r * Vector3::Forward());
    // Without a speed of its own a request is good for one step. Forgetting the target lets
    // RotateDir accept the same direction again on the next frame.
    if (mRotateSpeed <= 0)
        mTargetDir = Vector3::Zero();
}

void ZoEEntityRotateTo::SyncDir() {
    ZoEActorEntity* actor = Actor();
    const Vector3 current = CurDir();
    // A zero mLastSendDir means nothing was reported yet, so the first facing goes out at once;
    // later ones need a change and more than SYNC_DIR_DELTA.
    if (Near(mLastSendDir, Vector3::Zero())) {
        mLastSendDir = current;
        mSyncTimer = 0;
        if (const Action<Vector3> onRotate = actor->OnUserRotate())
            onRotate(current);
    }
    mSyncTimer += actor->DeltaTime();
    if (!Near(mLastSendDir, current) && mSyncTimer > SYNC_DIR_DELTA) {
        mLastSendDir = current;
        mSyncTimer = 0;
        if (const Action<Vector3> onRotate = actor->OnUserRotate())
            onRotate(current);
    }
}

}  // namespace velk::ZoEngine::Implement
