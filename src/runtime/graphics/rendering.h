#pragma once

#include <span>

#include "base/containers/slot_list.h"
#include "base/delegate.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
class Transform;

/// The numbers appear in stored data.
enum class LightProbeUsage { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };

/// A draw with its place in the order.
struct DrawItem {
    CommandBuffer::Draw draw;
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// Among the members of one sorting group.
    int orderInGroup = 0;
    /// From the camera, along its view.
    float depth = 0;
    /// Filled in by the pipeline from the source: its object's layer and its rendering layers, and the order in
    /// which it came, which decides between equals.
    int layer = 0;
    std::uint32_t renderingLayerMask = 1;
    std::uint32_t sequence = 0;
};

/// A component that cameras ask for draws while it is active and enabled.
class DrawSource : public Component {
public:
    /// Adds what `camera` sees of it. Without a camera: what is drawn over everything, in screen pixels. It must not
    /// enable or disable anything.
    virtual void CollectDraws(const Camera* camera, std::vector<DrawItem>& items) = 0;

    /// The enabled ones, in the order they were enabled; good until one is enabled or disabled.
    static std::span<DrawSource* const> All();

    /// Which of a filter's rendering layers it is drawn on, one bit each.
    std::uint32_t renderingLayerMask = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint32_t m_sourceSlot = NO_LIST_SLOT;

    using SourceList = SlotList<DrawSource, &DrawSource::m_sourceSlot>;
    static SourceList& Sources();
};

/// Where the frame is started, with the hooks and draws of the plain frame; `RenderPipeline` gives its steps. A camera
/// draws the main light's shadow maps, clears, draws its opaque things, near to far, the sky when it clears to it,
/// and the rest by sorting layer, sorting order and queue, far to near.
struct Rendering {
    /// Before and after a camera draws its scene (before post-processing). What a handler adds to the buffer runs at
    /// that point.
    static inline Action<Camera&, CommandBuffer&> CameraBegins;
    static inline Action<Camera&, CommandBuffer&> CameraEnds;
    /// Before a camera's shadow maps are drawn.
    static inline Action<Camera&, CommandBuffer&> BeforeShadows;

    /// Draws `mesh` once for each of `matrices` in every camera of this frame that sees `layer` and `bounds` (in the
    /// world); nothing is kept for the next frame.
    static void DrawMeshInstanced(const Ref<Mesh>& mesh, const Ref<Material>& material,
                                  std::span<const Matrix4> matrices, const PropertyBlock& properties = {},
                                  int layer = 0, bool castShadows = true, bool receiveShadows = true);
    /// As many times as the five numbers at `argumentsOffset` of `arguments` say, for cameras that see `bounds`.
    /// With `LightProbeUsage::BlendProbes` the scene's probes light it as they would at `lightProbeAnchor`, or at the
    /// centre of `bounds` without one.
    static void DrawMeshInstancedIndirect(const Ref<Mesh>& mesh, const Ref<Material>& material, const Bounds& bounds,
                                          const Ref<GpuBuffer>& arguments, std::size_t argumentsOffset = 0,
                                          const PropertyBlock& properties = {}, int layer = 0, bool castShadows = true,
                                          bool receiveShadows = true,
                                          LightProbeUsage lightProbeUsage = LightProbeUsage::Off,
                                          const Ref<Transform>& lightProbeAnchor = {});

    /// The same for matrices that the caller keeps, and may change only once the frame has been drawn, with the
    /// world `bounds` that hold all the instances: nothing is copied or measured.
    static void DrawMeshInstanced(const Ref<Mesh>& mesh, const Ref<Material>& material,
                                  std::shared_ptr<const std::vector<Matrix4>> matrices, const Bounds& bounds,
                                  const PropertyBlock& properties = {}, int layer = 0, bool castShadows = true,
                                  bool receiveShadows = true);
    /// Adds this frame's instanced draws that cast shadows, on a layer of `layerMask` and within `frustum`, drawn
    /// with `caster`.
    static void AddFrameShadowCasters(const Frustum& frustum, std::uint32_t layerMask, const Ref<Material>& caster,
                                      CommandBuffer& buffer);
    /// For the pipeline: the instanced draws of this frame that `camera` sees, with their lights.
    static void AddInstancedDraws(const Camera& camera, CommandBuffer& buffer);
    /// For the pipeline: this frame's instanced draws are done with.
    static void EndFrame();

    /// At once, enabled or not.
    static void Render(Camera& camera);
    /// From now on every frame is drawn.
    static void Start();
};

}  // namespace velk
