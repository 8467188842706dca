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
};

OrderedSet<DrawSource*>& Sources() {
    static Immortal<OrderedSet<DrawSource*>> sources;
    return *sources;
}

std::vector<FrameDraw>& FrameDraws() {
    static Immortal<std::vector<FrameDraw>> draws;
    return *draws;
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
    std::ranges::stable_sort(items, {}, SortKey);

    // The instanced draws of this frame go with the opaque things, before the transparent ones.
    const auto transparent = std::ranges::find_if(
        items, [](const DrawItem& item) { return QueueOf(item) >= RenderState::TRANSPARENT_QUEUE; });
    const auto addItems = [&](auto from, auto to) {
        for (auto item = from; item != to; ++item)
            buffer.commands.emplace_back(std::move(item->draw));
    };
    addItems(items.begin(), transparent);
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
    addItems(transparent, items.end());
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
    GraphicsDevice::Current().Execute({{CommandBuffer::Clear{Color::Black()}}});
    for (const Ref<Camera>& camera : Camera::AllEnabled())
        if (camera)
            Rendering::Render(*camera);
    FrameDraws().clear();

    const Vector3 pixelToClip(2.0f / Screen::Width, 2.0f / Screen::Height, 0);
    CommandBuffer overlays{
        {CommandBuffer::Clear{}, CommandBuffer::SetViewProjection{Matrix4::TRS({-1, -1, 0}, {}, pixelToClip)}}};
    AddDraws(nullptr, overlays);
    GraphicsDevice::Current().Execute(overlays);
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
    static Immortal<CommandBuffer> kept;
    CommandBuffer& buffer = *kept;
    buffer.commands.clear();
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
