#include "runtime/graphics/rendering.h"

#include <algorithm>
#include <tuple>

#include "base/containers/ordered_set.h"
#include "base/immortal.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/log.h"
#include "runtime/system/screen.h"

namespace velk {
namespace {

OrderedSet<DrawSource*>& Sources() {
    static Immortal<OrderedSet<DrawSource*>> sources;
    return *sources;
}

auto SortKey(const DrawItem& item) {
    const int queue = item.draw.state.value_or(item.draw.material->state).queue;
    if (queue < RenderState::TRANSPARENT_QUEUE)
        return std::tuple(false, 0, 0, 0, queue, item.depth);
    return std::tuple(true, item.sortingLayer, item.sortingOrder, item.orderInGroup, queue, -item.depth);
}

void AddDraws(const Camera* camera, CommandBuffer& buffer) {
    std::vector<DrawItem> items;
    for (DrawSource* source : Sources())
        Log::Guard([&] { source->CollectDraws(camera, items); });
    std::erase_if(
        items, [](const DrawItem& item) { return !item.draw.mesh || !item.draw.material || std::isnan(item.depth); });
    std::ranges::stable_sort(items, {}, SortKey);
    for (DrawItem& item : items)
        buffer.commands.emplace_back(std::move(item.draw));
}

void Raise(const Action<Camera&, CommandBuffer&>& event, Camera& camera, CommandBuffer& buffer) {
    event.ForEach([&](const auto& handler) { Log::Guard([&] { handler(camera, buffer); }); });
}

void DrawFrame() {
    // Whatever no camera covers is black, not last frame's picture.
    GraphicsDevice::Current().Execute({{CommandBuffer::Clear{Color::Black()}}});
    for (const Ref<Camera>& camera : Camera::AllEnabled())
        if (camera)
            Rendering::Render(*camera);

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
    CommandBuffer buffer;
    Raise(CameraBegins, camera, buffer);
    const bool clearsColor = camera.clearMode == ClearMode::Color;
    buffer.commands.insert(buffer.commands.end(),
                           {CommandBuffer::SetTarget{camera.targetTexture},
                            CommandBuffer::Clear{clearsColor ? std::optional(camera.background) : std::nullopt,
                                                 camera.clearMode != ClearMode::Nothing},
                            CommandBuffer::SetViewProjection{camera.ViewProjection()}});
    AddDraws(&camera, buffer);
    Raise(CameraEnds, camera, buffer);
    GraphicsDevice::Current().Execute(buffer);
}

}  // namespace velk
