/*
 * Swaps an object's normal renderer for a see-through one while the camera is inside a box around
 * it and the object stands between camera and role on the ground plane. `Initialize` supplies the
 * two transforms, and enabling takes the object's position and box. `OnUpdate` first advances a
 * running fade, then tests the camera if it has moved. `_inRangeFlag` remembers whether the camera
 * was in the box, and `_fadeTimeTick` holds the seconds of fade left.
 */
#include "render/lighting/scene/transparent_x.h"

#include "base/math/scalar.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

/// Whether an enabled camera that sees its layer has it in view.
bool VisibleToAnyCamera(const Renderer& renderer) {
    if (!renderer.IsActiveAndEnabled())
        return false;
    const Bounds bounds = renderer.GetBounds();
    const int layer = renderer.GetSceneObject()->Layer();
    for (const Ref<Camera>& camera : Camera::AllEnabled())
        if (camera->SeesLayer(layer) && camera->Sees(bounds))
            return true;
    return false;
}

Vector2 Ground(Vector3 point) {
    return {point.x, point.z};
}

}  // namespace

void TransparentX::Initialize(const Ref<Transform>& camTrans, const Ref<Transform>& targetRole) {
    m_Camera = camTrans;
    m_RoleTarget = targetRole;
}

void TransparentX::Release() {
    m_Camera = nullptr;
    m_RoleTarget = nullptr;
}

void TransparentX::OnEnable() {
    if (!m_TransparentRender || !m_Render)
        return;
    _lastCamPos = {};
    _inRangeFlag = false;
    _fadeTimeTick = 0;
    // Zero is kept apart to avoid dividing by it; `FadeBack` then swaps at once and starts no
    // fade.
    _fadeScale = m_FadeOutTime == 0 ? 0 : 1 / m_FadeOutTime;
    // The position and the box are taken only here, so an object moved while enabled is still
    // tested at its old place.
    _renderPos2 = Ground(GetTransform()->Position());
    ShowSeeThrough(false);
    InitRangeValue();
}

void TransparentX::OnDisable() {
    // Ends with the normal renderer on, even in the middle of a fade, so the object does not stay
    // see-through.
    if (m_TransparentRender)
        m_TransparentRender->SetEnabled(false);
    if (m_Render)
        m_Render->SetEnabled(true);
}

void TransparentX::ShowSeeThrough(bool on) {
    m_TransparentRender->SetEnabled(on);
    m_Render->SetEnabled(!on);
}

// `percentage` is the share of the fade still left: 1 gives `m_TransparentValue`, 0 gives opaque.
// With 0.5 of 2 seconds left it is 0.25, and a transparent value of 0.2 gives an alpha of 0.8.
void TransparentX::FadeRevert(float percentage) {
    SetTransparentEffect(Math::Lerp(1.0f, m_TransparentValue, percentage));
}

void TransparentX::SetTransparentEffect(float alpha) {
    m_TransparentRender->properties.SetFloat(ALPHA_PROPERTY_NAME, alpha);
}

void TransparentX::InitRangeValue() {
    const Vector3 center = GetTransform()->Position() + m_Offset;
    _minRange = center - m_Size * 0.5f;
    _maxRange = center + m_Size * 0.5f;
}

bool TransparentX::IsInRange() const {
    const Vector3 p = _lastCamPos;
    return p.x >= _minRange.x && p.x <= _maxRange.x && p.y >= _minRange.y && p.y <= _maxRange.y && p.z >= _minRange.z &&
           p.z <= _maxRange.z;
}

bool TransparentX::NotReady() const {
    // While see-through, `m_Render` is disabled and counts as not visible. The range flag keeps
    // the tests going then; without it the object could not find out that it should turn back.
    return !m_Render || (!VisibleToAnyCamera(*m_Render) && !_inRangeFlag) || !m_Camera || !m_RoleTarget ||
           !m_TransparentRender;
}

// Compares directions and casts no physics ray. With the camera at (0, 0), the role at (10, 0) and
// the object at (4, 3), the distances are 5 and 10 and the cosine is 0.8, so the object hides the
// role if `m_CosValue` is at most 0.8. An object as far away as the role, or farther, cannot hide
// it.
bool TransparentX::RayCast() const {
    const Vector2 camera = Ground(m_Camera->Position());
    const Vector2 toCam = camera - Ground(m_RoleTarget->Position());
    const Vector2 objToCam = camera - _renderPos2;
    if (objToCam.Magnitude() >= toCam.Magnitude())
        return false;
    return Vector2::Dot(objToCam.Normalized(), toCam.Normalized()) >= m_CosValue;
}

void TransparentX::FadeBack() {
    if (m_FadeOutTime == 0)
        ShowSeeThrough(false);
    else
        _fadeTimeTick = m_FadeOutTime;
}

void TransparentX::OnUpdate() {
    // Runs before `NotReady`, since an object whose camera has left the box still has its normal
    // renderer off, counts as not ready, and would otherwise stay half faded.
    if (_fadeTimeTick > 0 && m_TransparentRender && m_Render) {
        _fadeTimeTick -= Time::DeltaTime();
        if (_fadeTimeTick <= 0) {
            SetTransparentEffect(1);
            ShowSeeThrough(false);
            _fadeTimeTick = 0;
        } else {
            FadeRevert(_fadeTimeTick * _fadeScale);
        }
    }
    if (NotReady())
        return;
    const Vector3 cameraAt = m_Camera->Position();
    if (cameraAt == _lastCamPos)
        return;
    const bool wasInRange = _inRangeFlag;
    _lastCamPos = cameraAt;
    const bool inRange = IsInRange();
    // Entering the box only sets the flag; the test for hiding the role starts with the next
    // camera move.
    if (!wasInRange) {
        if (inRange)
            _inRangeFlag = true;
        return;
    }
    if (inRange && RayCast()) {
        // Cancels a running fade, which would otherwise raise the alpha again in the next frame.
        _fadeTimeTick = 0;
        ShowSeeThrough(true);
        SetTransparentEffect(m_TransparentValue);
        return;
    }
    if (!inRange)
        _inRangeFlag = false;
    FadeBack();
}

}  // namespace velk
