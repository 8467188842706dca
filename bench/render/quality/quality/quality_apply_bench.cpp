/*
 * Times a run through five quality levels by MirvQualityMgr::SetQualityType against plain
 * assignments of the same settings. A setup pass applies each level once and reads the resulting
 * globals, pipeline fields and LOD limits back into a table, which the baseline then replays. Both
 * sides write the same statics, the same pipeline asset and the same StreamingLODMgr. The
 * preferences store and the pipeline asset are put in place before the manager is initialised, and
 * taken away again after the timing.
 */
#include <array>
#include <filesystem>
#include <string>

#include "bench/support/comparison.h"
#include "render/environment/grass/instancing_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/system/application.h"
#include "runtime/system/preferences.h"

namespace velk::bench {
namespace {

using namespace Quarv::Quality;
using Quarv::StreamingLODMgr;
using Quarv::StreamingLodType;

/// What one level writes into the engine and the pipeline.
struct Written {
    // The fields are filled by position in QualityApply, so their order here must match the list
    // there. Neighbours of one type, such as depth and opaque, would swap without a compile error.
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
    AnisotropicFiltering anisotropicMode;
    int anisotropic;
    bool fading;
    int actorLod;
    int grass;
    float cullSize;
};

VELK_BENCHMARK(QualityApply) {
    const std::string prefs = (std::filesystem::temp_directory_path() / "velk_quality_bench.prefs").string();
    Preferences store(prefs);
    // A static pointer to a local: it has to be cleared before this function returns, or it would
    // outlive the store.
    QualityMgr::preferences = &store;
    RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
    RenderPipelineAsset& pipeline = *RenderPipelineAsset::current;
    MirvQualityMgr& mgr = MirvQualityMgr::Instance();
    mgr.InitToDefault();

    StreamingLODMgr& lods = *StreamingLODMgr::Instance();
    const int actors = static_cast<int>(StreamingLodType::Actor);

    // The baseline writes, per level, what applying that level writes, and makes every level's writes happen.
    std::array<Written, 5> levels{};
    // Index 0 is type 10 and index 4 is type 14. The table keeps that order, so both sides go
    // through the levels in the same sequence.
    for (int level = 0; level < 5; ++level) {
        mgr.SetQualityType(static_cast<MirvQualityType>(10 + level));
        // Read back after the level is applied, so the baseline follows whatever the manager
        // writes without a second copy of its numbers. A setting that a level leaves alone is
        // recorded with the value it had before.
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
                                                   QualitySettings::anisotropicFiltering,
                                                   QualitySettings::anisotropicMaximum,
                                                   lods.GetBaseEnableFading(),
                                                   lods.GetLodLimitMin(actors),
                                                   InstancingData::GRASS_QUALITY,
                                                   TerrainGrassRuntime::cullSize};
    }
    const Times times = Compare(
        {.target = 50, .noAllocation = true},
        [&] {
            // The setup pass ends on type 14 and each turn starts on type 10, so every call asks
            // for a different level from the one before, the first call of a turn included.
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
                // This flag is not in the table but derived from two values that are: a reduction
                // of 3 with a mip limit of 1 turns it on, while equal values turn it off.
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
                QualitySettings::anisotropicFiltering = w.anisotropicMode;
                // Only the upper limit is recorded; the lower one is passed as 0 for every level.
                QualitySettings::SetGlobalAnisotropicFilteringLimits(0, w.anisotropic);
                lods.OnQualityEnableFading(w.fading);
                lods.SetLodLimitMin(actors, w.actorLod);
                InstancingData::GRASS_QUALITY = w.grass;
                TerrainGrassRuntime::cullSize = w.cullSize;
                // Makes the compiler treat the stores as seen. Without it, each level's stores are
                // overwritten by the next level's, and it could drop all but the last.
                benchmark::ClobberMemory();
            }
        });
    // The times are for a whole turn of five levels, not for one, and are scaled from seconds to
    // nanoseconds.
    Report("five levels: " + std::to_string(times.velk * 1e9) + " ns ours, " + std::to_string(times.baseline * 1e9) +
           " ns baseline");
    // The manager goes first, while the preferences pointer still leads to a live store. The
    // references mgr and pipeline must not be used from here on.
    MirvQualityMgr::ResetInstance();
    QualityMgr::preferences = nullptr;
    RenderPipelineAsset::current = nullptr;
    std::filesystem::remove(prefs);
}

}  // namespace
}  // namespace velk::bench
