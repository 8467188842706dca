#include "runtime/graphics/rendering.h"

#include "base/immortal.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/scene/frame_loop.h"

namespace velk {
namespace {

/// A draw of this frame only, from the instanced calls.
struct FrameDraw {
    CommandBuffer::Command command;
    Bounds bounds;
    int layer = 0;
};

OrderedSet<DrawSource*>& Sources() {
    static Immortal<OrderedSet<DrawSource*>> sources;
    return *sources;
}

std::vector<FrameDraw>& FrameDraws() {
    static Immortal<std::vector<FrameDraw>> draws;
    return *draws;
}

}  // namespace

const OrderedSet<DrawSource*>& DrawSource::All() {
    return Sources();
}

void DrawSource::OnEnable() {
    Rendering::Start();
    Sources().insert(this);
}

void DrawSource::OnDisable() {
    Sources().erase(this);
}

void Rendering::Start() {
    [[maybe_unused]] static const bool started =
        (FrameLoop::Subscribe(FrameStage::Cameras, &RenderPipeline::RenderFrame), true);
}

void Rendering::Render(Camera& camera) {
    RenderPipeline::RenderCamera(camera);
}

void Rendering::AddInstancedDraws(const Camera& camera, CommandBuffer& buffer) {
    if (FrameDraws().empty())
        return;
    const Frustum frustum = camera.GetFrustum();
    for (const FrameDraw& draw : FrameDraws())
        if (camera.SeesLayer(draw.layer) && frustum.Intersects(draw.bounds)) {
            buffer.commands.push_back(draw.command);
            std::visit(
                [&](auto& typed) {
                    if constexpr (requires { typed.lighting; })
                        Lighting::ChooseLights(draw.bounds, draw.layer, typed.lighting);
                },
                buffer.commands.back());
        }
}

void Rendering::EndFrame() {
    FrameDraws().clear();
}

void Rendering::DrawMeshInstanced(const Ref<Mesh>& mesh, const Ref<Material>& material,
                                  std::span<const Matrix4> matrices, const PropertyBlock& properties, int layer,
                                  bool castShadows, bool receiveShadows) {
    if (!mesh || !material || matrices.empty())
        return;
    Rendering::Start();
    Bounds bounds{matrices.front().MultiplyPoint(mesh->GetBounds().center), {}};
    for (const Matrix4& matrix : matrices)
        for (const Vector3 corner : mesh->GetBounds().Corners())
            bounds.Encapsulate({matrix.MultiplyPoint(corner), {}});
    CommandBuffer::DrawInstanced draw{mesh, material, {matrices.begin(), matrices.end()}, properties};
    draw.lighting.receiveShadows = receiveShadows;
    static_cast<void>(castShadows);
    FrameDraws().push_back({std::move(draw), bounds, layer});
}

void Rendering::DrawMeshInstancedIndirect(const Ref<Mesh>& mesh, const Ref<Material>& material, const Bounds& bounds,
                                          const Ref<GpuBuffer>& arguments, std::size_t argumentsOffset,
                                          const PropertyBlock& properties, int layer, bool castShadows,
                                          bool receiveShadows) {
    if (!mesh || !material || !arguments)
        return;
    Rendering::Start();
    CommandBuffer::DrawIndirect draw{mesh, material, arguments, argumentsOffset, properties};
    draw.lighting.receiveShadows = receiveShadows;
    static_cast<void>(castShadows);
    FrameDraws().push_back({std::move(draw), bounds, layer});
}

}  // namespace velk
