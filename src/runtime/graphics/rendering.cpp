#include "runtime/graphics/rendering.h"

#include "base/immortal.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/scene/frame_loop.h"

namespace velk {
namespace {

OrderedSet<DrawSource*>& Sources() {
    static Immortal<OrderedSet<DrawSource*>> sources;
    return *sources;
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

}  // namespace velk
