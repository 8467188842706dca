#include <array>
#include <filesystem>

#include "bench/support/comparison.h"
#include "render/environment/grass/instancing_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "render/lighting/post_processing/fast_depth_of_field.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/system/application.h"
#include "runtime/system/preferences.h"

namespace velk::bench {
namespace {

using namespace Quarv::Quality;

/// What one level writes into the engine and the pipeline.
struct Written {
    int frameRate;
    float renderScale, uiRenderScale;
    int mip;
    float budget;
    int reduction;
    float bias;
    int shaderLod;
    float shadowDistance;
    int cascades;
    bool shadows;
    ShadowResolutionSetting resolution;
    bool depth, opaque;
    int dof;
    MsaaQuality msaa;
    int anisotropic;
    int grass;
    float cullSize;
};

VELK_BENCHMARK(QualityApply) {
    const std::string prefs = (std::filesystem::temp_directory_path() / "velk_quality_bench.prefs").string();
    Preferences store(prefs);
    QualityMgr::preferences = &store;
    RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
    RenderPipelineAsset& pipeline = *RenderPipelineAsset::current;
    MirvQualityMgr& mgr = MirvQualityMgr::Instance();
    mgr.InitToDefault();

    // The baseline writes, per level, what applying that level writes.
    std::array<Written, 5> levels{};
    for (int level = 0; level < 5; ++level) {
        mgr.SetQualityType(static_cast<MirvQualityType>(10 + level));
        levels[static_cast<std::size_t>(level)] = {Application::TargetFrameRate,
                                                   pipeline.m_RenderScale,
                                                   pipeline.m_UIRenderScale,
                                                   QualitySettings::globalTextureMipmapLimit,
                                                   QualitySettings::streamingMipmapsMemoryBudget,
                                                   QualitySettings::streamingMipmapsMaxLevelReduction,
                                                   QualitySettings::lodBias,
                                                   QualitySettings::globalMaximumShaderLOD,
                                                   pipeline.m_ShadowDistance,
                                                   pipeline.m_ShadowCascadeCount,
                                                   pipeline.m_MainLightShadowsSupported,
                                                   pipeline.m_MainLightShadowmapResolution,
                                                   pipeline.m_RequireDepthTexture,
                                                   pipeline.m_RequireOpaqueTexture,
                                                   FastDepthOfField::quality,
                                                   pipeline.m_MSAA,
                                                   QualitySettings::anisotropicMaximum,
                                                   InstancingData::GRASS_QUALITY,
                                                   TerrainGrassRuntime::cullSize};
    }
    Compare(
        {.target = 3, .noAllocation = true},
        [&] {
            for (int level = 0; level < 5; ++level)
                mgr.SetQualityType(static_cast<MirvQualityType>(10 + level));
        },
        [&] {
            for (const Written& w : levels) {
                Application::TargetFrameRate = w.frameRate;
                pipeline.m_RenderScale = w.renderScale;
                pipeline.m_UIRenderScale = w.uiRenderScale;
                QualitySettings::globalTextureMipmapLimit = w.mip;
                QualitySettings::streamingMipmapsMemoryBudget = w.budget;
                QualitySettings::streamingMipmapsMaxLevelReduction = w.reduction;
                QualitySettings::streamingMipmapsActive = w.reduction > w.mip;
                QualitySettings::lodBias = w.bias;
                QualitySettings::globalMaximumShaderLOD = w.shaderLod;
                pipeline.m_ShadowDistance = w.shadowDistance;
                pipeline.m_ShadowCascadeCount = w.cascades;
                pipeline.m_MainLightShadowsSupported = w.shadows;
                pipeline.m_MainLightShadowmapResolution = w.resolution;
                pipeline.m_RequireDepthTexture = w.depth;
                pipeline.m_RequireOpaqueTexture = w.opaque;
                FastDepthOfField::quality = w.dof;
                pipeline.m_MSAA = w.msaa;
                QualitySettings::SetGlobalAnisotropicFilteringLimits(0, w.anisotropic);
                InstancingData::GRASS_QUALITY = w.grass;
                TerrainGrassRuntime::cullSize = w.cullSize;
            }
        });
    MirvQualityMgr::ResetInstance();
    QualityMgr::preferences = nullptr;
    RenderPipelineAsset::current = nullptr;
    std::filesystem::remove(prefs);
}

}  // namespace
}  // namespace velk::bench
