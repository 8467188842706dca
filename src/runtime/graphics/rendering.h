#pragma once

#include "base/delegate.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;

/// A draw with its place in the order.
struct DrawItem {
    CommandBuffer::Draw draw;
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// Among the members of one sorting group.
    int orderInGroup = 0;
    /// From the camera, along its view.
    float depth = 0;
};

/// A component that cameras ask for draws while it is active and enabled.
class DrawSource : public Component {
public:
    /// Adds what `camera` sees of it. Without a camera: what is drawn over everything, in screen pixels. It must not
    /// enable or disable anything.
    virtual void CollectDraws(const Camera* camera, std::vector<DrawItem>& items) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

/// Draws each frame: the enabled cameras from the lowest depth up, then the overlays. A camera draws the main light's
/// shadow maps, clears, draws the sky when it clears to it, and then its draws: opaque things first, near to far; the
/// rest by sorting layer, sorting order and queue, far to near.
struct Rendering {
    /// Before and after a camera draws. What a handler adds to the buffer runs at that point.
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
    static void DrawMeshInstancedIndirect(const Ref<Mesh>& mesh, const Ref<Material>& material, const Bounds& bounds,
                                          const Ref<GpuBuffer>& arguments, std::size_t argumentsOffset = 0,
                                          const PropertyBlock& properties = {}, int layer = 0, bool castShadows = true,
                                          bool receiveShadows = true);

    /// At once, enabled or not.
    static void Render(Camera& camera);
    /// From now on every frame is drawn.
    static void Start();
};

}  // namespace velk
