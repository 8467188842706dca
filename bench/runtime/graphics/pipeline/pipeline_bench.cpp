/*
 * Measures RenderPipeline::RenderFrame on one camera and 2000 unlit or UI quads against
 * FixedFrame, which issues its draws by hand. Both sides read the same scene through global lists
 * such as Camera::AllEnabled and DrawSource::All, so objects made by the benchmark reach them
 * without being passed in. FixedFrame refills one command buffer and one item list for each pass,
 * executing the buffer before the next pass clears it.
 */
#include "bench/support/comparison.h"

#include <tuple>

#include "base/random.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/shadows.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"

namespace velk::bench {
namespace {

// Tuples compare from left to right, so the leading false puts opaque items before transparent
// ones. Opaque items then go by queue and rising depth. Both returns must build the same tuple
// type, which is why the opaque one is padded with zeros.
auto SortKey(const DrawItem& item) {
    const int queue = item.draw.state.value_or(item.draw.material->state).queue;
    if (queue < RenderState::TRANSPARENT_QUEUE)
        return std::tuple(false, 0, 0, 0, queue, item.depth);
    // Negated depth draws the farthest first: depths 5 and 9 become -5 and -9, so 9 comes first.
    return std::tuple(true, item.sortingLayer, item.sortingOrder, item.orderInGroup, queue, -item.depth);
}

/// The frame as a fixed list of steps: for each camera the shadow maps, clearing and the sorted draws, then what is
/// drawn over everything.
class FixedFrame {
public:
    void Run() {
        Lighting::BuildLightTable();
        m_buffer.commands.clear();
        m_buffer.commands.emplace_back(CommandBuffer::Clear{Color::Black()});
        GraphicsDevice::Current().Execute(m_buffer);
        for (const Ref<Camera>& camera : Camera::AllEnabled())
            DrawCamera(*camera);

        // Maps pixels to the -1 to 1 clip range: at a width of 800, pixel 0 gives -1, 400 gives 0
        // and 800 gives 1.
        const Vector3 pixelToClip(2.0f / Screen::Width, 2.0f / Screen::Height, 0);
        m_buffer.commands.clear();
        m_buffer.commands.insert(
            m_buffer.commands.end(),
            {CommandBuffer::Clear{}, CommandBuffer::SetViewProjection{Matrix4::TRS({-1, -1, 0}, {}, pixelToClip)}});
        AddDraws(nullptr);
        GraphicsDevice::Current().Execute(m_buffer);
    }

private:
    void DrawCamera(Camera& camera) {
        m_buffer.commands.clear();
        Lighting::Publish();
        Shadows::Render(camera, m_buffer);
        m_buffer.commands.insert(
            m_buffer.commands.end(),
            {CommandBuffer::SetTarget{camera.targetTexture}, CommandBuffer::Clear{camera.background},
             CommandBuffer::SetViewProjection{camera.ViewProjection(), camera.GetTransform()->Position()}});
        AddDraws(&camera);
        GraphicsDevice::Current().Execute(m_buffer);
    }

    void AddDraws(const Camera* camera) {
        m_items.clear();
        for (DrawSource* source : DrawSource::All())
            source->CollectDraws(camera, m_items);
        // Must come before the sort, because SortKey reads material->state even when the item
        // carries its own state.
        std::erase_if(m_items, [](const DrawItem& item) { return !item.draw.mesh || !item.draw.material; });
        std::ranges::stable_sort(m_items, {}, SortKey);
        for (DrawItem& item : m_items)
            m_buffer.commands.emplace_back(std::move(item.draw));
    }

    CommandBuffer m_buffer;
    std::vector<DrawItem> m_items;
};

}  // namespace

VELK_BENCHMARK(PipelineIdle) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 20, -60});
    camera->GetTransform()->SetRotation(Quaternion::LookRotation({0, -0.3f, 1}));
    camera->farClip = 300;
    Random random(11);
    const auto opaque = MakeRef<Material>(Shader::Find("Unlit"));
    const auto transparent = MakeRef<Material>(Shader::Find("UI/Default"));
    for (int i = 0; i < 2000; ++i) {
        const auto renderer = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        // Each fourth quad, starting with the first, is transparent: 500 of the 2000.
        renderer->SetMaterial(i % 4 ? opaque : transparent);
        renderer->GetTransform()->SetPosition(
            {random.Range(-80.0f, 80.0f), random.Range(0.0f, 10.0f), random.Range(-20.0f, 140.0f)});
    }
    FixedFrame fixed;
    RenderPipeline::RenderFrame();
    // Lets the command and item vectors grow before the timed runs.
    fixed.Run();
    Compare({.target = 1.05, .noAllocation = true}, &RenderPipeline::RenderFrame, [&] { fixed.Run(); });
}

}  // namespace velk::bench
