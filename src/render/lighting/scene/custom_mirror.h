#pragma once

#include <utility>
#include <vector>

#include "base/math/matrix4.h"
#include "base/math/quaternion.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
class Renderer;
class Texture2D;
class RenderTexture;

/// Turns its renderer into a mirror: late in each frame it draws the scene as its target camera sees it in the
/// mirror into a square texture, which the renderer's block gets as "_MirrorTex". One mirror draws at a time, so a
/// mirror seen in another is not drawn again. Main thread only.
class CustomMirror final : public Component {
public:
    /// Makes the texture again when its size changed, and the hidden reflection camera for `currentCamera` once.
    void CreateMirrorObjects(const Ref<Camera>& currentCamera, Ref<Camera>& reflectionCamera);
    /// Clearing, clip planes and lens, from `src` to `dest`; nothing without `dest`.
    static void UpdateCameraModes(const Camera& src, Camera* dest);
    /// The reflection about `plane` (normal, distance), as a matrix.
    static void CalculateReflectionMatrix(Matrix4& matrix, Vector4 plane);
    /// The mirror's plane in `cam`'s view space, pushed back by `m_ClipPlaneOffset`, facing `sideSign`.
    Vector4 CameraSpacePlane(const Camera& cam, Vector3 pos, Vector3 normal, float sideSign) const;
    /// Moves the near plane of `projection` onto `clipPlane`, which is in view space.
    static void CalculateObliqueMatrix(Matrix4& projection, Vector4 clipPlane);
    static float sgn(float a) { return a > 0 ? 1.0f : a < 0 ? -1.0f : 0.0f; }

    int m_TextureSize = 512;
    float m_ClipPlaneOffset = 0.1f;
    /// The normal is its up axis; otherwise it faces from the camera to the mirror.
    bool m_IsFlatMirror = true;
    /// The layers it shows; the water layer (4) never.
    std::uint32_t m_ReflectLayers = 1u << 31;
    Ref<Camera> m_TargetCam;

    static inline bool s_InsideRendering = false;

    const Ref<RenderTexture>& ReflectionTexture() const { return m_ReflectionTexture; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    /// One hidden camera for each target camera.
    std::vector<std::pair<Ref<Camera>, Ref<Camera>>> m_ReflectionCameras;
    Ref<RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    Ref<Renderer> m_Render;
    int m_instanceId = 0;
};

/// Drives a disabled camera that draws once each frame in which `G` has turned, and follows its rotation a frame
/// later; a still object costs nothing.
class MirrorGameObject final : public Component {
public:
    /// Not read.
    Ref<Texture2D> Lighting;
    Ref<Transform> G;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<Camera> m_camera;
    Quaternion oldRot;
};

}  // namespace velk
