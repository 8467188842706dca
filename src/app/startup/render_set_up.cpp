/*
 * Installs the game's renderer features and post-processing data in the render pipeline, and takes
 * them out again. `Start` records what it put in and `Stop` works from that record, so settings
 * that other code has made since are left in place. Either may be called twice in a row without
 * effect, and `Start` works again after `Stop`.
 */
#include "app/startup/render_set_up.h"

#include <memory>
#include <utility>

#include "base/immortal.h"
#include "render/environment/weather_mask/environment_renderer_feature.h"
#include "render/lighting/post_processing/quarv_post_process_data.h"
#include "render/lighting/projection/projector_renderer_pass.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"

namespace velk {
namespace {

struct Installed {
    std::shared_ptr<Quarv::Rendering::EnvironmentRendererFeature> environment;
    std::shared_ptr<Projection::Pipeline::ProjectorRendererFeature> projectors;
    Ref<RenderPipelineAsset> pipeline;
    Ref<PostProcessCustomData> postProcessData;
};

Installed& TheInstalled() {
    static Immortal<Installed> installed;
    return *installed;
}

}  // namespace

void RenderSetUp::Start() {
    Installed& installed = TheInstalled();
    // `environment` doubles as the mark that the set-up is in place.
    if (installed.environment)
        return;
    // `pipeline` is recorded only when the asset is made here. If one was already current, the
    // record stays empty and `Stop` leaves that asset alone.
    if (!RenderPipelineAsset::current)
        RenderPipelineAsset::current = installed.pipeline = MakeRef<RenderPipelineAsset>();
    installed.postProcessData = QuarvPostProcessData::CreateDefault();
    PostProcessCustomData::SetCustomData(installed.postProcessData);
    installed.environment = std::make_shared<Quarv::Rendering::EnvironmentRendererFeature>();
    RenderPipeline::AddFeature(installed.environment);
    installed.projectors = std::make_shared<Projection::Pipeline::ProjectorRendererFeature>();
    RenderPipeline::AddFeature(installed.projectors);
}

void RenderSetUp::Stop() {
    Installed& installed = TheInstalled();
    if (!installed.environment)
        return;
    // The exchange empties the record as the feature is removed, which is what allows a later
    // `Start`.
    RenderPipeline::RemoveFeature(std::exchange(installed.environment, {}));
    RenderPipeline::RemoveFeature(std::exchange(installed.projectors, {}));
    // Data that someone else has set in the meantime stays.
    if (PostProcessCustomData::CustomData() == installed.postProcessData)
        PostProcessCustomData::SetCustomData(nullptr);
    installed.postProcessData = nullptr;
    if (installed.pipeline && RenderPipelineAsset::current == installed.pipeline)
        RenderPipelineAsset::current = nullptr;
    installed.pipeline = nullptr;
}

}  // namespace velk
