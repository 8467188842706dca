/*
 * Times the registration and queueing of 32 projectors for two cameras, through the pass manager
 * and its feature, against grouping them in containers made anew for each camera. Both sides sort
 * the projectors into one pass for each render event and fill the same queue. Nothing is rendered,
 * so the cost of drawing stays out.
 */
#include <map>
#include <memory>
#include <unordered_map>

#include "bench/support/comparison.h"
#include "render/lighting/projection/projector_renderer_pass.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"

namespace velk::bench {
namespace {

using Projection::Pipeline::IProjectorRenderer;
using Projection::Pipeline::ProjectorRendererFeature;
using Projection::Pipeline::ProjectorRendererPass;
using Projection::Pipeline::ProjectorRendererPassManager;

constexpr int PROJECTORS = 32;

/// A projector that draws nothing, so that only the registration is timed.
struct StillProjector final : IProjectorRenderer {
    explicit StillProjector(RenderPassEvent event) : event(event) {}
    RenderPassEvent renderPassEvent() const override { return event; }
    void Render(RenderContext&, RenderingData&) override {}
    RenderPassEvent event;
};

/// The same grouping with containers made for each camera and thrown away at its end.
struct FreshContainers {
    void Frame(std::span<Camera* const> cameras, std::vector<StillProjector>& projectors, PassQueue& queue) {
        for (Camera* camera : cameras) {
            std::unordered_map<Camera*, std::map<RenderPassEvent, std::unique_ptr<ProjectorRendererPass>>> passes;
            std::unordered_map<Camera*, std::vector<ProjectorRendererPass*>> lists;
            // The first projector of an event makes its pass and later ones join it, so 32
            // projectors over three events end in three passes, of 11, 11 and 10. `passes` owns
            // them, while `lists` keeps plain pointers in order of first use, which the queue
            // follows.
            for (StillProjector& projector : projectors) {
                std::unique_ptr<ProjectorRendererPass>& pass = passes[camera][projector.event];
                if (!pass) {
                    pass = std::make_unique<ProjectorRendererPass>();
                    lists[camera].push_back(pass.get());
                }
                pass->AddRenderer(&projector);
            }
            queue.Clear();
            for (ProjectorRendererPass* pass : lists[camera])
                queue.EnqueuePass(*pass);
            // Read inside the loop, while `passes` still owns what was queued.
            benchmark::DoNotOptimize(queue.Passes().data());
        }
    }
};

}  // namespace

VELK_BENCHMARK(ProjectorFrame) {
    const RenderPassEvent events[] = {RenderPassEvent::AfterOpaque, RenderPassEvent::BeforeTransparent,
                                      RenderPassEvent::AfterSky};
    // Filled completely before the timing, because both sides hand out pointers to its elements
    // and growth would move them.
    std::vector<StillProjector> projectors;
    for (int i = 0; i < PROJECTORS; ++i)
        projectors.emplace_back(events[i % 3]);
    // Holds the references that go with the plain pointers in `cameras`.
    std::vector<Ref<Camera>> owned;
    std::vector<Camera*> cameras;
    for (const char* name : {"First", "Second"}) {
        owned.push_back(SceneObject::Create(name)->AddComponent<Camera>());
        cameras.push_back(owned.back().Get());
    }
    const auto feature = std::make_shared<ProjectorRendererFeature>();
    RenderPipeline::AddFeature(feature);
    ProjectorRendererPassManager& manager = ProjectorRendererPassManager::staticInstance();
    RenderContext context;
    PassQueue queue;
    RenderingData data;
    FreshContainers fresh;
    Compare(
        {.target = 0.5, .noAllocation = true},
        [&] {
            for (Camera* camera : cameras) {
                // The projectors are registered anew for every camera and frame. This has to come
                // before AddRenderPasses, which queues what was registered, and EndCamera closes
                // the camera's turn.
                for (StillProjector& projector : projectors)
                    manager.AddCustomRenderer(*camera, &projector);
                data.camera = camera;
                queue.Clear();
                feature->AddRenderPasses(queue, data);
                benchmark::DoNotOptimize(queue.Passes().data());
                RenderPipeline::EndCamera(context, *camera);
            }
        },
        [&] { fresh.Frame(cameras, projectors, queue); });
    // Takes the feature out of the shared pipeline, so that it does not take part in benchmarks
    // run later in the same process.
    RenderPipeline::RemoveFeature(feature);
}

}  // namespace velk::bench
