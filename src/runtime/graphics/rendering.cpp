#include "runtime/graphics/rendering.h"

#include <algorithm>
#include <tuple>

#include "base/containers/ordered_set.h"
#include "base/immortal.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/shadows.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"
#include "runtime/system/screen.h"

namespace velk {
namespace {

/// A draw of this frame only, from the instanced calls.
struct FrameDraw {
    CommandBuffer::Command command;
    Bounds bounds;
    int layer = 0;
    bool castShadows = true;
};

OrderedSet<DrawSource*>& Sources() {
    static Immortal<OrderedSet<DrawSource*>> sources;
    return *sources;
}

std::vector<FrameDraw>& FrameDraws() {
    static Immortal<std::vector<FrameDraw>> draws;
    return *draws;
}

/// Copies `matrices` into storage that no command holds any longer, so that a warm frame needs no new memory.
std::shared_ptr<const std::vector<Matrix4>> Keep(std::span<const Matrix4> matrices) {
    static Immortal<std::vector<std::shared_ptr<std::vector<Matrix4>>>> pool;
    static std::size_t next = 0;
    for (std::size_t tried = 0; tried < pool->size(); ++tried) {
        auto& kept = (*pool)[next++ % pool->size()];
        if (kept.use_count() == 1) {
            kept->assign(matrices.begin(), matrices.end());
            return kept;
        }
    }
    return pool->emplace_back(std::make_shared<std::vector<Matrix4>>(matrices.begin(), matrices.end()));
}

/// The world box of a mesh's `local` box under `matrix`.
Bounds Transformed(const Matrix4& matrix, const Bounds& local) {
    const Vector3 center = matrix.MultiplyPoint(local.center);
    Vector3 extents;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4& column = matrix.columns[axis];
        const float reach = local.extents[axis];
        extents = extents + Vector3(std::abs(column.x), std::abs(column.y), std::abs(column.z)) * reach;
    }
    return {center, extents};
}

int QueueOf(const DrawItem& item) {
    return item.draw.state.value_or(item.draw.material->state).queue;
}

auto SortKey(const DrawItem& item) {
    const int queue = QueueOf(item);
    if (queue < RenderState::TRANSPARENT_QUEUE)
        return std::tuple(false, 0, 0, 0, queue, item.depth);
    return std::tuple(true, item.sortingLayer, item.sortingOrder, item.orderInGroup, queue, -item.depth);
}

void AddDraws(const Camera* camera, CommandBuffer& buffer) {
    // Kept from frame to frame, so that a warm frame needs no new memory.
    static Immortal<std::vector<DrawItem>> kept;
    std::vector<DrawItem>& items = *kept;
    items.clear();
    for (DrawSource* source : Sources())
        Log::Guard([&] { source->CollectDraws(camera, items); });
    std::erase_if(
        items, [](const DrawItem& item) { return !item.draw.mesh || !item.draw.material || std::isnan(item.depth); });
    // Keys worked out once, and the places as the last of them, which keeps equal draws in their order without the
    // memory that a stable sort takes.
    using Key = std::pair<decltype(SortKey(std::declval<DrawItem>())), std::size_t>;
    static Immortal<std::vector<Key>> keys;
    keys->clear();
    for (std::size_t i = 0; i < items.size(); ++i)
        keys->emplace_back(SortKey(items[i]), i);
    std::ranges::sort(*keys);

    // The instanced draws of this frame go with the opaque things, before the transparent ones.
    const auto transparent = std::ranges::find_if(*keys, [](const Key& key) { return std::get<0>(key.first); });
    const auto addItems = [&](auto from, auto to) {
        for (auto key = from; key != to; ++key)
            buffer.commands.emplace_back(std::move(items[key->second].draw));
    };
    addItems(keys->begin(), transparent);
    if (camera) {
        const Frustum frustum = camera->GetFrustum();
        for (const FrameDraw& draw : FrameDraws())
            if (camera->SeesLayer(draw.layer) && frustum.Intersects(draw.bounds)) {
                buffer.commands.push_back(draw.command);
                std::visit(
                    [&](auto& typed) {
                        if constexpr (requires { typed.lighting; })
                            Lighting::ChooseLights(draw.bounds, draw.layer, typed.lighting);
                    },
                    buffer.commands.back());
            }
    }
    addItems(transparent, keys->end());
}

void Raise(const Action<Camera&, CommandBuffer&>& event, Camera& camera, CommandBuffer& buffer) {
    event.ForEach([&](const auto& handler) { Log::Guard([&] { handler(camera, buffer); }); });
}

void DrawSky(const Camera& camera, CommandBuffer& buffer) {
    static const PropertyId INVERSE = "_InverseViewProjection";
    const Ref<Material>& sky = Lighting::skybox;
    if (!sky)
        return;
    const Vector3 eye = camera.GetTransform()->Position();
    CommandBuffer::Draw draw{Mesh::Quad(), sky, Matrix4::TRS({}, {}, {2, 2, 1})};
    draw.properties.SetMatrix(INVERSE, camera.ViewProjection().Inverse());
    draw.state = RenderState{.queue = 1000, .depthTest = false, .depthWrite = false, .cullBack = false};
    buffer.commands.insert(buffer.commands.end(), {CommandBuffer::SetViewProjection{Matrix4(), eye}, std::move(draw)});
}

void DrawFrame() {
    Lighting::BuildLightTable();
    // Whatever no camera covers is black, not last frame's picture.
    static Immortal<CommandBuffer> clear(CommandBuffer{{CommandBuffer::Clear{Color::Black()}}});
    GraphicsDevice::Current().Execute(*clear);
    static Immortal<std::vector<Ref<Camera>>> cameras;
    Camera::AllEnabled(*cameras);
    for (const Ref<Camera>& camera : *cameras)
        if (camera)
            Rendering::Render(*camera);
    cameras->clear();
    FrameDraws().clear();

    const Vector3 pixelToClip(2.0f / Screen::Width, 2.0f / Screen::Height, 0);
    static Immortal<CommandBuffer> overlays;
    overlays->commands.clear();
    overlays->commands.insert(
        overlays->commands.end(),
        {CommandBuffer::Clear{}, CommandBuffer::SetViewProjection{Matrix4::TRS({-1, -1, 0}, {}, pixelToClip)}});
    AddDraws(nullptr, *overlays);
    GraphicsDevice::Current().Execute(*overlays);
}

}  // namespace

void DrawSource::OnEnable() {
    Rendering::Start();
    Sources().insert(this);
}

void DrawSource::OnDisable() {
    Sources().erase(this);
}

void Rendering::Start() {
    [[maybe_unused]] static const bool started = (FrameLoop::Subscribe(FrameStage::Cameras, DrawFrame), true);
}

void Rendering::Render(Camera& camera) {
    // A buffer for each depth of nesting (a handler may bake a probe), kept so that a warm frame needs no memory.
    static Immortal<std::vector<std::unique_ptr<CommandBuffer>>> kept;
    static std::size_t depth = 0;
    if (kept->size() <= depth)
        kept->push_back(std::make_unique<CommandBuffer>());
    CommandBuffer& buffer = *(*kept)[depth];
    buffer.commands.clear();
    ++depth;
    const struct Leave {
        ~Leave() { --depth; }
    } leave;
    Lighting::Publish();
    Raise(CameraBegins, camera, buffer);
    Raise(BeforeShadows, camera, buffer);
    Shadows::Render(camera, buffer);

    const bool clearsColor = camera.clearMode == ClearMode::Color || camera.clearMode == ClearMode::Skybox;
    buffer.commands.insert(buffer.commands.end(),
                           {CommandBuffer::SetTarget{camera.targetTexture, camera.targetSlice},
                            CommandBuffer::Clear{clearsColor ? std::optional(camera.background) : std::nullopt,
                                                 camera.clearMode != ClearMode::Nothing}});
    if (camera.clearMode == ClearMode::Skybox)
        DrawSky(camera, buffer);
    buffer.commands.emplace_back(
        CommandBuffer::SetViewProjection{camera.ViewProjection(), camera.GetTransform()->Position()});
    AddDraws(&camera, buffer);
    Raise(CameraEnds, camera, buffer);
    GraphicsDevice::Current().Execute(buffer);
}

void Rendering::DrawMeshInstanced(const Ref<Mesh>& mesh, const Ref<Material>& material,
                                  std::span<const Matrix4> matrices, const PropertyBlock& properties, int layer,
                                  bool castShadows, bool receiveShadows) {
    if (!mesh || matrices.empty())
        return;
    const Bounds local = mesh->GetBounds();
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
    CommandBuffer::DrawInstanced draw{mesh, material, std::move(matrices), properties};
    draw.lighting.receiveShadows = receiveShadows;
    FrameDraws().push_back({std::move(draw), bounds, layer, castShadows});
}

void Rendering::AddFrameShadowCasters(const Frustum& frustum, std::uint32_t layerMask, const Ref<Material>& caster,
                                      CommandBuffer& buffer) {
    for (const FrameDraw& draw : FrameDraws()) {
        if (!draw.castShadows || !(layerMask >> (draw.layer & 31) & 1) || !frustum.Intersects(draw.bounds))
            continue;
        buffer.commands.push_back(draw.command);
        std::visit(
            [&](auto& typed) {
                if constexpr (requires { typed.material; }) {
                    // The caster reads the instances from the same buffers as the draw's own material.
                    for (const auto& [id, value] : typed.material->Items())
                        if (std::holds_alternative<BufferBinding>(value) && !typed.properties.Has(id))
                            typed.properties.Set(id, value);
                    typed.material = caster;
                    typed.state = RenderState{};
                }
            },
            buffer.commands.back());
    }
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
    FrameDraws().push_back({std::move(draw), bounds, layer, castShadows});
}

}  // namespace velk
