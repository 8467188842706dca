#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/math/matrix4.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/component.h"

namespace velk {

/// `Skybox` clears to `Lighting::skybox`, or to the background colour without one.
enum class ClearMode { Color, Depth, Nothing, Skybox };

/// What a camera is for. Only game cameras are drawn every frame; the others draw when asked.
enum class CameraType { Game, SceneView, Reflection, Other };
/// How a camera asks to be lit. Kept for those that copy or read it: this pipeline lights every camera forward.
enum class RenderingPath {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3
};

/// A base camera starts a picture; its overlays draw on top of it, in the order of its stack.
enum class CameraRenderType { Base, Overlay };

class VolumeStack;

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
    /// The same into `cameras`, whose memory is reused.
    static void AllEnabled(std::vector<Ref<Camera>>& cameras);
    /// Every camera of the loaded scenes, disabled and inactive ones too, in the order of the scenes and their
    /// objects.
    static std::vector<Ref<Camera>> All();

    Vector2 PixelSize() const;
    /// Half the width and height of what it sees at a distance.
    Vector2 HalfExtentAt(float distance) const;
    Matrix4 WorldToView() const;
    /// The view made from its transform, whatever overrides it.
    Matrix4 TransformView() const;
    Matrix4 Projection() const;
    Matrix4 ViewProjection() const;

    /// While one lives, the camera's view and view-projection are those of its start: a cull asks them of every
    /// renderer, and building them once spares a matrix product and an inverse rotation each time. The camera must not
    /// move or change its lens meanwhile. Scopes nest, and each gives back what was there before it.
    class CullScope {
    public:
        explicit CullScope(const Camera& camera);
        /// With `viewProjection` as the view that `Sees` culls against, in place of the camera's own.
        CullScope(const Camera& camera, const Matrix4& viewProjection);
        ~CullScope();
        CullScope(const CullScope&) = delete;
        CullScope& operator=(const CullScope&) = delete;

    private:
        const Camera& m_camera;
        std::optional<std::pair<Matrix4, Matrix4>> m_outer;
    };

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    /// From the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    /// Draws it at once, enabled or not, with its overlays and post-processing.
    void Render();

    /// In place of those made from its transform and lens, until reset. A mirror gives a flipped view, and so turns
    /// its triangles inside out: `invertCulling` turns them back.
    void SetViewOverride(const Matrix4& worldToView) { m_viewOverride = worldToView; }
    void SetProjectionOverride(const Matrix4& projection) { m_projectionOverride = projection; }
    void ResetOverrides() { m_viewOverride = m_projectionOverride = std::nullopt; }
    void ResetViewOverride() { m_viewOverride = std::nullopt; }
    bool HasViewOverride() const { return m_viewOverride.has_value(); }
    bool HasOverrides() const { return m_viewOverride || m_projectionOverride; }

    /// The blended post-processing of its last frame; made on the first.
    VolumeStack& GetVolumeStack();

    bool SeesLayer(int layer) const { return cullingMask >> (layer & 31) & 1; }
    /// The planes of what it sees, for culling, in the order of `Frustum::planes`.
    Frustum GetFrustum() const { return Frustum::FromMatrix(ViewProjection()); }
    /// May say yes for a box just outside a corner of its view.
    bool Sees(const Bounds& box) const;

    bool isMain = false;
    bool orthographic = false;
    /// Half the height, when orthographic.
    float orthographicSize = 5;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// Width over height of what it sees; 0 follows the size of its target.
    float aspect = 0;
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;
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

    CameraType cameraType = CameraType::Game;
    CameraRenderType renderType = CameraRenderType::Base;
    /// Overlays drawn after it into its target; cameras here that are not overlays are skipped.
    std::vector<Ref<Camera>> stack;
    /// 0 for the scene, 1 for the user interface, 2 for anything else.
    int uiRenderType = 0;
    /// The layers whose volumes it blends; post-processing off means none.
    std::uint32_t volumeLayerMask = 1;
    /// Where volumes are measured from; its own transform when empty.
    Ref<Transform> volumeTrigger;
    bool postProcessing = false;
    /// The depth and the opaque colour as "_CameraDepthTexture" and "_CameraOpaqueTexture" for the passes after.
    bool depthTexture = false;
    bool opaqueTexture = false;
    /// The triangles' winding reads the other way round, as a mirrored view needs.
    bool invertCulling = false;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::optional<Matrix4> m_viewOverride;
    std::optional<Matrix4> m_projectionOverride;
    std::shared_ptr<VolumeStack> m_volumeStack;
    /// The view and the view-projection fixed by a `CullScope`.
    mutable std::optional<std::pair<Matrix4, Matrix4>> m_fixedView;
};

}  // namespace velk
