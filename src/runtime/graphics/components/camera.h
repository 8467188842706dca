#pragma once

#include <vector>

#include "base/math/matrix4.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/component.h"

namespace velk {

/// `Skybox` clears to `Lighting::skybox`, or to the background colour without one.
enum class ClearMode { Color, Depth, Nothing, Skybox };

/// Looks along its transform's +z and draws what it sees to the screen or a texture.
///
/// Screen points are pixels and viewport points run from 0 to 1, both from the bottom left; their z is the distance
/// in front of the camera.
class Camera final : public Component {
public:
    /// The first enabled camera that `isMain`; empty when there is none.
    static Ref<Camera> Main();
    /// In drawing order.
    static std::vector<Ref<Camera>> AllEnabled();

    Vector2 PixelSize() const;
    /// Half the width and height of what it sees at a distance.
    Vector2 HalfExtentAt(float distance) const;
    Matrix4 WorldToView() const;
    Matrix4 Projection() const;
    Matrix4 ViewProjection() const { return Projection() * WorldToView(); }

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    /// From the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    bool SeesLayer(int layer) const { return cullingMask >> (layer & 31) & 1; }
    /// The planes of what it sees, for culling.
    Frustum GetFrustum() const { return Frustum::FromMatrix(ViewProjection()); }
    /// May say yes for a box just outside a corner of its view.
    bool Sees(const Bounds& box) const;

    bool isMain = false;
    bool orthographic = false;
    /// Half the height, when orthographic.
    float orthographicSize = 5;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// One bit for each layer.
    std::uint32_t cullingMask = ~0u;
    /// Higher ones draw later.
    float depth = 0;
    ClearMode clearMode = ClearMode::Color;
    Color background = Color::Black();
    Ref<RenderTexture> targetTexture;
    /// Of a target that is a texture array.
    int targetSlice = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velk
