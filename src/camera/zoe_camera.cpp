/*
 * On scene entry the flagged camera is looked up and set up; listeners are told once the camera,
 * its transform and its brain are in place, while the blend table may still be loading. View
 * queries and mask edits then work on that camera, and give a plain fallback or do nothing while
 * there is none. Rotation goes through the cached transform instead and has no such fallback. The
 * load handle is let go on leave, destroy and destruction alike.
 */
#include "camera/zoe_camera.h"

#include <bit>

#include "base/reflection/type_of.h"
#include "camera/main_camera_flag.h"
#include "engine/core/zoe_root.h"
#include "runtime/camera_rig/camera_brain.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEngine {

ZoECamera::~ZoECamera() {
    ReleaseBlendLoader();
}

void ZoECamera::OnEnter() {
    if (const Ref<Camera> camera = GetMainCamera())
        OnCreateCamera(camera);
}

void ZoECamera::OnLeave() {
    ReleaseBlendLoader();
}

void ZoECamera::OnDestroy() {
    ReleaseBlendLoader();
    ComponentObject::OnDestroy();
}

Ref<Camera> ZoECamera::GetMainCamera() const {
    for (const Ref<Camera>& camera : Camera::All())
        if (camera->GetSceneObject()->GetComponent<MainCameraFlag>())
            return camera;
    return nullptr;
}

void ZoECamera::OnCreateCamera(const Ref<Camera>& camera) {
    mCacheTrans = camera->GetTransform();
    camera->cullingMask = MAIN_CAMERA_MASK;
    // The same 32 bits are kept in a signed field, hence the bit casts here and in the mask
    // methods.
    m_DefaultLayer = std::bit_cast<int>(camera->cullingMask);
    camera->depth = DEFAULT_DEPTH;
    brain = camera->GetSceneObject()->GetComponent<CameraBrain>();
    // The instant cut is set only on a brain added here; one that came with the scene keeps its
    // own default blend.
    if (!brain) {
        brain = camera->GetSceneObject()->AddComponent<CameraBrain>();
        brain->defaultBlend = CameraBlend{CameraBlend::Style::Cut, 0, {}};
    }
    if (!brain->customBlends) {
        // A second call may find an earlier load still held, and overwriting the pointer would
        // lose that handle.
        ReleaseBlendLoader();
        blendLoader = ZoERoot::ResMgr().LoadAssetAsync(BLENDS_ASSET, TypeOf<CameraBlends>(),
                                                       {this, &ZoECamera::OnBlendLoaded}, LoadPriority::Default);
    }
    mCamera = camera;
    mOnMainCameraReseted.SafeInvoke(camera);
}

void ZoECamera::OnBlendLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    // The brain may be gone with its camera by the time the table arrives.
    if (brain)
        brain->customBlends = asset.As<CameraBlends>();
}

void ZoECamera::ReleaseBlendLoader() {
    // The field is cleared before the release, so the repeated calls from leave, destroy and
    // destructor release a handle once.
    if (IResLoader* loader = std::exchange(blendLoader, nullptr))
        loader->Release(-1);
}

Quaternion ZoECamera::Rotation() const {
    return Require(mCacheTrans, "The main camera").Rotation();
}

void ZoECamera::SetRotation(Quaternion rotation) {
    Require(mCacheTrans, "The main camera").SetRotation(rotation);
}

bool ZoECamera::IsInCameraView(Vector3 position) const {
    if (!mCamera)
        return false;
    // A point exactly on a plane has distance 0 and counts as inside.
    for (const Plane& plane : mCamera->GetFrustum().planes)
        if (plane.DistanceTo(position) < 0)
            return false;
    return true;
}

bool ZoECamera::IsInCameraView(Vector3 position, Plane& plane) const {
    if (!mCamera)
        return false;
    bool inside = true;
    // There is no early exit, so `plane` ends as the last failing plane in frustum order: if the
    // second and fifth fail, the fifth is returned. It stays untouched when the point is inside or
    // there is no camera.
    for (const Plane& each : mCamera->GetFrustum().planes)
        if (each.DistanceTo(position) < 0) {
            plane = each;
            inside = false;
        }
    return inside;
}

void ZoECamera::GetInCameraViewPos(Vector3 position, Vector2& viewPosition) const {
    if (!mCamera) {
        viewPosition = Vector2();
        return;
    }
    const Vector3 seen = mCamera->WorldToViewportPoint(position);
    viewPosition = Vector2(seen.x, seen.y);
}

void ZoECamera::CullMaskReset() {
    if (mCamera)
        mCamera->cullingMask = std::bit_cast<std::uint32_t>(m_DefaultLayer);
}

void ZoECamera::CullMaskAdd(int layer) {
    const std::uint32_t bit = 1u << (layer & 31);
    const auto stored = std::bit_cast<std::uint32_t>(m_DefaultLayer);
    // The test reads the stored mask, not the camera's, so a layer already stored is not added
    // again. The layer number wraps at 32: 33 means bit 1.
    if (!mCamera || (stored & bit) != 0)
        return;
    mCamera->cullingMask |= bit;
    // The camera's whole mask is stored, so `CullMaskReset` returns to the state after the latest
    // add or delete, not to `MAIN_CAMERA_MASK`. Adding layer 5 right after entry stores
    // 0xFF7DF3FF.
    m_DefaultLayer = std::bit_cast<int>(mCamera->cullingMask);
}

void ZoECamera::CullMaskDel(int layer) {
    const std::uint32_t bit = 1u << (layer & 31);
    const auto stored = std::bit_cast<std::uint32_t>(m_DefaultLayer);
    if (!mCamera || (stored & bit) == 0)
        return;
    // A delete always hides the layer, even when someone else took it off the camera already.
    mCamera->cullingMask &= ~bit;
    m_DefaultLayer = std::bit_cast<int>(mCamera->cullingMask);
}

}  // namespace velk::ZoEngine
