/*
 * Gathers a frame's instanced draws in one shared list and copies them into the command buffers of
 * cameras and shadow passes. The draw calls append a command with its world bounds;
 * `AddInstancedDraws` and `AddFrameShadowCasters` copy the entries that pass their layer and
 * frustum tests. Entries stay in the list until `EndFrame`, which therefore has to come after the
 * last camera of the frame. The list has no lock. Submitting a draw or enabling a draw source also
 * hooks the pipeline into the frame loop.
 */
#include "runtime/graphics/rendering.h"

#include "base/immortal.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

/// A draw of this frame only, from the instanced calls.
struct FrameDraw {
    // Held as the general command type, so that direct and indirect instanced draws share one list
    // and keep their order.
    CommandBuffer::Command command;
    // In the world. All instances of the draw are culled together by this one box.
    Bounds bounds;
    int layer = 0;
    bool castShadows = true;
};

std::vector<FrameDraw>& FrameDraws() {
    static Immortal<std::vector<FrameDraw>> draws;
    return *draws;
}

/// Copies `matrices` into storage that no command holds any longer, so that a warm frame needs no new memory.
std::shared_ptr<const std::vector<Matrix4>> Keep(std::span<const Matrix4> matrices) {
    static Immortal<std::vector<std::shared_ptr<std::vector<Matrix4>>>> pool;
    static std::size_t next = 0;
    // `next` carries over between calls, so a search does not begin at the front each time. After
    // one round without a free vector the pool grows; an empty pool skips the loop and with it the
    // division by zero.
    for (std::size_t tried = 0; tried < pool->size(); ++tried) {
        auto& kept = (*pool)[next++ % pool->size()];
        // A count of 1 means that only the pool holds the vector. A command that still refers to
        // it keeps the count higher, and its matrices are left alone.
        if (kept.use_count() == 1) {
            kept->assign(matrices.begin(), matrices.end());
            return kept;
        }
    }
    return pool->emplace_back(std::make_shared<std::vector<Matrix4>>(matrices.begin(), matrices.end()));
}

/// The world box of a mesh's `local` box under `matrix`.
Bounds Transformed(const Matrix4& matrix, const Bounds& local) {
    // Each local axis adds its matrix column, made absolute and scaled by the half size, so the
    // result encloses the turned box. Half sizes (1, 2, 0) turned 90 degrees about z become (2, 1,
    // 0).
    Vector3 extents;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4& column = matrix.columns[axis];
        extents = extents + Vector3(std::abs(column.x), std::abs(column.y), std::abs(column.z)) * local.extents[axis];
    }
    return {matrix.MultiplyPoint(local.center), extents};
}

}  // namespace

DrawSource::SourceList& DrawSource::Sources() {
    static Immortal<SourceList> sources;
    return *sources;
}

std::span<DrawSource* const> DrawSource::All() {
    return Sources().Items();
}

void DrawSource::OnEnable() {
    Rendering::Start();
    Sources().Add(*this);
}

void DrawSource::OnDisable() {
    Sources().Remove(*this);
}

void Rendering::Start() {
    // A local static is initialised once, so repeated calls do not subscribe again. The comma
    // expression only gives it a value to hold.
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
            // A copy, so that the lights chosen next belong to this camera's command and the
            // shared entry stays as submitted for the next camera.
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
    // `clear` keeps the list's capacity for the next frame, and destroying the commands gives up
    // their hold on pooled matrices.
    FrameDraws().clear();
}

void Rendering::AddFrameShadowCasters(const Frustum& frustum, std::uint32_t layerMask, const Ref<Material>& caster,
                                      CommandBuffer& buffer) {
    for (const FrameDraw& draw : FrameDraws()) {
        // `layer & 31` keeps the shift inside the 32-bit mask, as a shift by 32 or more is
        // undefined; layer 33 is tested as layer 1.
        if (!draw.castShadows || !(layerMask >> (draw.layer & 31) & 1) || !frustum.Intersects(draw.bounds))
            continue;
        buffer.commands.push_back(draw.command);
        std::visit(
            [&](auto& typed) {
                if constexpr (requires { typed.material, typed.properties, typed.state; }) {
                    // The caster reads the instances from the same buffers as the draw's own material.
                    for (const auto& [id, value] : typed.material->Items())
                        if (std::holds_alternative<BufferBinding>(value) && !typed.properties.Has(id))
                            typed.properties.Set(id, value);
                    // Has to follow the loop, which still reads the draw's own material;
                    // properties set on the draw itself won over that material's buffers there.
                    // The fresh state keeps the draw's own state from applying to the caster.
                    typed.material = caster;
                    typed.state = RenderState{};
                }
            },
            buffer.commands.back());
    }
}

void Rendering::DrawMeshInstanced(const Ref<Mesh>& mesh, const Ref<Material>& material,
                                  std::span<const Matrix4> matrices, const PropertyBlock& properties, int layer,
                                  bool castShadows, bool receiveShadows) {
    // Emptiness must be ruled out before `front()` below. A null material gets past this test and
    // is dropped by the overload called at the end.
    if (!mesh || matrices.empty())
        return;
    const Bounds local = mesh->GetBounds();
    // Seeded with the first instance, so that the union holds nothing but instances.
    Bounds bounds = Transformed(matrices.front(), local);
    for (const Matrix4& matrix : matrices)
        bounds.Encapsulate(Transformed(matrix, local));
    DrawMeshInstanced(mesh, material, Keep(matrices), bounds, properties, layer, castShadows, receiveShadows);
}

void Rendering::DrawMeshInstanced(const Ref<Mesh>& mesh, const Ref<Material>& material,
                                  std::shared_ptr<const std::vector<Matrix4>> matrices, const Bounds& bounds,
                                  const PropertyBlock& properties, int layer, bool castShadows, bool receiveShadows) {
    if (!mesh || !material || !matrices || matrices->empty())
        return;
    Rendering::Start();
    // The command shares ownership of the matrices, so its copies for cameras and shadow passes
    // use one array.
    CommandBuffer::DrawInstanced draw{mesh, material, std::move(matrices), properties};
    draw.lighting.receiveShadows = receiveShadows;
    FrameDraws().push_back({std::move(draw), bounds, layer, castShadows});
}

void Rendering::DrawMeshInstancedIndirect(const Ref<Mesh>& mesh, const Ref<Material>& material, const Bounds& bounds,
                                          const Ref<GpuBuffer>& arguments, std::size_t argumentsOffset,
                                          const PropertyBlock& properties, int layer, bool castShadows,
                                          bool receiveShadows, LightProbeUsage lightProbeUsage,
                                          const Ref<Transform>& lightProbeAnchor) {
    if (!mesh || !material || !arguments)
        return;
    Rendering::Start();
    CommandBuffer::DrawIndirect draw{mesh, material, arguments, argumentsOffset, properties};
    draw.lighting.receiveShadows = receiveShadows;
    // Blended once, on submission, into the lighting that every camera's copy starts from.
    if (lightProbeUsage == LightProbeUsage::BlendProbes)
        LightProbes::BlendSceneProbes(lightProbeAnchor ? lightProbeAnchor->Position() : bounds.center, draw.lighting);
    FrameDraws().push_back({std::move(draw), bounds, layer, castShadows});
}

}  // namespace velk
