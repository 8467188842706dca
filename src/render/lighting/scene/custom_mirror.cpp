/*
 * Renders the reflection seen in a surface into a texture, and separately lets an object copy
 * another transform's rotation. On each late update the mirror finds or makes a reflection camera
 * for its target camera, mirrors the target's view about the surface's plane, cuts the projection
 * at that plane, renders by hand and gives the texture to the surface's renderer. Texture and
 * cameras are kept between updates until OnDisable destroys them.
 */
#include "render/lighting/scene/custom_mirror.h"

#include <string>

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/lens_flare.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/components/skybox.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

constexpr int WATER_LAYER = 4;

int NextInstanceId() {
    static int next = 0;
    return ++next;
}

/// Clears `flag` on every way out.
struct Inside {
    explicit Inside(bool& flag) : flag(flag) { flag = true; }
    ~Inside() { flag = false; }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;
    bool& flag;
};

}  // namespace

VELK_REGISTER_TYPE(CustomMirror, "CustomMirror")
    .Base<Component>()
    .Field("m_TextureSize", &CustomMirror::m_TextureSize)
    .Field("m_ClipPlaneOffset", &CustomMirror::m_ClipPlaneOffset)
    .Field("m_IsFlatMirror", &CustomMirror::m_IsFlatMirror)
    .Field("m_ReflectLayers", &CustomMirror::m_ReflectLayers)
    .Field("m_TargetCam", &CustomMirror::m_TargetCam);

void CustomMirror::OnCreate() {
    m_instanceId = NextInstanceId();
}

void CustomMirror::OnStart() {
    m_Render = GetSceneObject()->GetComponent<Renderer>();
}

void CustomMirror::CreateMirrorObjects(const Ref<Camera>& currentCamera, Ref<Camera>& reflectionCamera) {
    // The texture is square and is replaced when m_TextureSize differs from the size it was made
    // with.
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
        if (m_ReflectionTexture)
            DestroyNow(m_ReflectionTexture);
        RenderTextureDescriptor descriptor{m_TextureSize, m_TextureSize, 16};
        m_ReflectionTexture = MakeRef<RenderTexture>(descriptor);
        m_ReflectionTexture->SetName("__MirrorReflection" + std::to_string(m_instanceId));
        m_OldReflectionTextureSize = m_TextureSize;
    }
    // Each target camera has its own reflection camera, so switching m_TargetCam back finds the
    // earlier one. A pair whose reflection camera is gone is passed over and a new pair is
    // appended.
    for (const auto& [target, reflection] : m_ReflectionCameras)
        if (target == currentCamera && reflection) {
            reflectionCamera = reflection;
            return;
        }
    const Ref<SceneObject> object = SceneObject::Create("Mirror Refl Camera id" + std::to_string(m_instanceId) +
                                                        " for " + currentCamera->GetSceneObject()->Name());
    reflectionCamera = object->AddComponent<Camera>();
    object->AddComponent<Skybox>();
    object->AddComponent<FlareLayer>();
    // A game camera like its eye, so that the environment (the time of day, the fog, the weather) reaches what it
    // draws.
    reflectionCamera->SetEnabled(false);
    object->GetTransform()->SetPosition(GetTransform()->Position());
    object->GetTransform()->SetRotation(GetTransform()->Rotation());
    m_ReflectionCameras.emplace_back(currentCamera, reflectionCamera);
}

void CustomMirror::UpdateCameraModes(const Camera& src, Camera* dest) {
    if (!dest)
        return;
    dest->clearMode = src.clearMode;
    dest->background = src.background;
    if (const Ref<Skybox> sky = dest->GetSceneObject()->GetComponent<Skybox>()) {
        const Ref<Skybox> source = src.GetSceneObject()->GetComponent<Skybox>();
        const bool copied = src.clearMode == ClearMode::Skybox && source && source->material;
        // Without a source material the sky is switched off, so that one copied earlier does not
        // stay in use.
        sky->SetEnabled(copied);
        if (copied)
            sky->material = source->material;
    }
    dest->farClip = src.farClip;
    dest->nearClip = src.nearClip;
    dest->orthographic = src.orthographic;
    dest->fieldOfView = src.fieldOfView;
    dest->aspect = src.aspect;
    dest->orthographicSize = src.orthographicSize;
    dest->renderingPath = src.renderingPath;
}

// Maps a point x to x - 2(n·x + w)n for the plane n·x + w = 0. The normal n must have unit length,
// or the result is also scaled. The last group holds the translation.
void CustomMirror::CalculateReflectionMatrix(Matrix4& m, Vector4 p) {
    m = {{{1 - 2 * p.x * p.x, -2 * p.y * p.x, -2 * p.z * p.x, 0},
          {-2 * p.x * p.y, 1 - 2 * p.y * p.y, -2 * p.z * p.y, 0},
          {-2 * p.x * p.z, -2 * p.y * p.z, 1 - 2 * p.z * p.z, 0},
          {-2 * p.w * p.x, -2 * p.w * p.y, -2 * p.w * p.z, 1}}};
}

// Gives the plane through pos, moved by m_ClipPlaneOffset along the normal, in the camera's view
// space. The last component is chosen so that the plane's equation is 0 at the moved point; a
// sideSign of -1 turns the plane to face the other way.
Vector4 CustomMirror::CameraSpacePlane(const Camera& cam, Vector3 pos, Vector3 normal, float sideSign) const {
    const Vector3 offsetPos = pos + normal * m_ClipPlaneOffset;
    const Matrix4 m = cam.WorldToView();
    const Vector3 cpos = m.MultiplyPoint(offsetPos);
    const Vector3 cnormal = m.MultiplyVector(normal).Normalized() * sideSign;
    return {cnormal, -Vector3::Dot(cpos, cnormal)};
}

// Replaces the near plane with c by rewriting row 2 alone, so x, y and w of a projected point stay
// as they were. Rows 2 and 3 then add up to the scaled plane, which puts its points at z = -w. The
// point q is the far corner on the plane's side: scaling makes its product with the plane 2, so
// its z is 2 - 1 = 1, still on the far plane.
void CustomMirror::CalculateObliqueMatrix(Matrix4& projection, Vector4 c) {
    const Vector4 q = projection.Inverse() * Vector4(sgn(c.x), sgn(c.y), 1, 1);
    const Vector4 scaled = c * (2 / Vector4::Dot(c, q));
    for (int column = 0; column < 4; ++column) {
        const float clip[] = {scaled.x, scaled.y, scaled.z, scaled.w};
        projection(2, column) = clip[column] - projection(3, column);
    }
}

void CustomMirror::OnLateUpdate() {
    // The flag stays raised for the whole update, so an update entered while the reflection camera
    // renders returns at once.
    if (!m_TargetCam || m_TargetCam->orthographic || !m_Render || !m_Render->IsActiveAndEnabled() ||
        !m_Render->SharedMaterial() || s_InsideRendering)
        return;
    const Inside inside(s_InsideRendering);
    Ref<Camera> reflCam;
    CreateMirrorObjects(m_TargetCam, reflCam);
    const Transform& mirror = *GetTransform();
    const Transform& target = *m_TargetCam->GetTransform();
    const Vector3 pos = mirror.Position();
    // A mirror that is not flat takes the line from the target camera to itself as its normal, so
    // its plane turns as that camera moves.
    const Vector3 normal = m_IsFlatMirror ? mirror.Up() : (pos - target.Position()).Normalized();
    UpdateCameraModes(*m_TargetCam, reflCam.Get());

    // The offset moves this plane along the normal just as CameraSpacePlane does, so the world is
    // mirrored and clipped at the same place. For a surface at height 2 facing up with offset 0.1,
    // w is -2.1 and an eye at height 5 lands at 4.2 - 5 = -0.8.
    const Vector4 plane(normal, -Vector3::Dot(pos, normal) - m_ClipPlaneOffset);
    Matrix4 reflection;
    CalculateReflectionMatrix(reflection, plane);
    const Vector3 camPos = target.Position();
    const Vector3 newPos = reflection.MultiplyPoint(camPos);
    // The world is reflected first and then seen through the target's view; the other order would
    // mirror about a plane in view space.
    reflCam->SetViewOverride(m_TargetCam->WorldToView() * reflection);
    // Replaces the clear mode and background that UpdateCameraModes has just copied, so that
    // texels nothing is drawn to stay at zero, alpha included.
    reflCam->clearMode = ClearMode::Color;
    reflCam->background = {0, 0, 0, 0};

    const Vector4 clip = CameraSpacePlane(*reflCam, pos, normal, 1);
    Matrix4 projection = m_TargetCam->Projection();
    CalculateObliqueMatrix(projection, clip);
    reflCam->SetProjectionOverride(projection);
    // Takes bit 4 out of the mask: 0xFF becomes 0xEF.
    reflCam->cullingMask = m_ReflectLayers & ~(1u << WATER_LAYER);
    reflCam->targetTexture = m_ReflectionTexture;

    // The reflection turns the triangles inside out.
    reflCam->invertCulling = true;
    Transform& placed = *reflCam->GetTransform();
    // View and projection come from the overrides; the transform is placed at the mirrored eye for
    // the render and at the target's position afterwards.
    placed.SetPosition(newPos);
    placed.SetEulerAngles({0, target.EulerAngles().y, target.EulerAngles().z});
    reflCam->Render();
    placed.SetPosition(camPos);
    reflCam->invertCulling = false;

    // Set on every update, since CreateMirrorObjects may have replaced the texture.
    m_Render->properties.SetTexture("_MirrorTex", m_ReflectionTexture);
}

void CustomMirror::OnDisable() {
    // The surface no longer holds the picture that goes now: it shows what its material has without one.
    static const PropertyId MIRROR_TEX = "_MirrorTex";
    // The comparison spares a texture that something else has put there, and it has to come before
    // the texture is destroyed.
    if (m_Render && m_ReflectionTexture && m_Render->properties.GetTexture(MIRROR_TEX) == m_ReflectionTexture)
        m_Render->properties.Remove(MIRROR_TEX);
    if (m_ReflectionTexture)
        DestroyNow(m_ReflectionTexture);
    // Emptied so that the next update after enabling builds a new texture.
    m_ReflectionTexture = nullptr;
    // The whole object goes, and with it the skybox and flare layer added beside the camera.
    for (const auto& [target, reflection] : m_ReflectionCameras)
        if (reflection)
            DestroyNow(reflection->GetSceneObject());
    m_ReflectionCameras.clear();
}

void MirrorGameObject::OnStart() {
    m_camera = GetSceneObject()->GetComponent<Camera>();
    oldRot = Quaternion::Identity();
    // The camera stays disabled, since OnUpdate renders it by hand.
    if (m_camera)
        m_camera->SetEnabled(false);
}

void MirrorGameObject::OnUpdate() {
    if (!G)
        return;
    const Quaternion turned = G->Rotation();
    // Draws only when G's rotation differs from that of the last update: one turn that is then
    // held still draws once. The rotation is copied even without a camera.
    if (!(oldRot == turned) && m_camera)
        m_camera->Render();
    GetTransform()->SetRotation(turned);
    oldRot = turned;
}

}  // namespace velk
