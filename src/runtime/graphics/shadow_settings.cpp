#include "runtime/graphics/shadow_settings.h"

#include <algorithm>
#include <optional>

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"

namespace velk {
namespace {

/// Which of two stores wrote a setting last, told by the changes seen from one look to the next.
template <typename T>
class LaterWrite {
public:
    /// The value in force. `preferred` holds at the start and when both changed since the last look; an absent
    /// `preferred` leaves `other`.
    T Of(std::optional<T> preferred, T other) {
        const bool preferredChanged = preferred && preferred != m_preferred;
        const bool otherChanged = m_other && *m_other != other;
        if (preferredChanged)
            m_preferredLeads = true;
        else if (otherChanged)
            m_preferredLeads = false;
        m_preferred = preferred;
        m_other = other;
        return preferred && m_preferredLeads ? *preferred : other;
    }

private:
    std::optional<T> m_preferred, m_other;
    bool m_preferredLeads = true;
};

/// What each setting that the pipeline and the engine share was at the last look.
struct Looks {
    LaterWrite<bool> on, softAllowed;
    LaterWrite<float> distance;
    LaterWrite<int> cascades, resolution;
    /// Between the pipeline's own two cascade fields: the count and the older three-way choice.
    LaterWrite<int> pipelineCascades;
};

Looks& TheLooks() {
    static Looks looks;
    return looks;
}

int OptionCascades(ShadowCascadesOption option) {
    switch (option) {
        case ShadowCascadesOption::TwoCascades: return 2;
        case ShadowCascadesOption::FourCascades: return 4;
        case ShadowCascadesOption::NoCascades: break;
    }
    return 1;
}

}  // namespace

int ShadowSettings::MapSize(ShadowResolution resolution) {
    switch (resolution) {
        case ShadowResolution::Low: return 512;
        case ShadowResolution::Medium: return 1024;
        case ShadowResolution::High: return 2048;
        case ShadowResolution::VeryHigh: return 4096;
    }
    return 2048;
}

int ShadowSettings::CascadeCount(int count) {
    return count >= 4 ? 4 : count >= 2 ? 2 : 1;
}

void ShadowSettings::Forget() {
    TheLooks() = {};
}

ShadowSettings ShadowSettings::For(const Camera& camera, const Light* light) {
    Looks& looks = TheLooks();
    const RenderPipelineAsset* pipeline = RenderPipelineAsset::current.Get();
    const auto fromPipeline = [&](auto field) {
        using Value = decltype(field(*pipeline));
        return pipeline ? std::optional<Value>(field(*pipeline)) : std::nullopt;
    };

    // Every shared setting is looked at on every resolve, so that a change is seen when it is made.
    const bool on =
        looks.on.Of(fromPipeline([](const RenderPipelineAsset& p) { return p.m_MainLightShadowsSupported; }),
                    QualitySettings::shadows != ShadowQuality::Disable);
    const bool softAllowed =
        looks.softAllowed.Of(fromPipeline([](const RenderPipelineAsset& p) { return p.m_SoftShadowsSupported; }),
                             QualitySettings::shadows == ShadowQuality::All);
    const float distance = looks.distance.Of(
        fromPipeline([](const RenderPipelineAsset& p) { return p.m_ShadowDistance; }), QualitySettings::shadowDistance);
    std::optional<int> pipelineCascades;
    if (pipeline)
        pipelineCascades =
            looks.pipelineCascades.Of(pipeline->m_ShadowCascadeCount, OptionCascades(pipeline->m_ShadowCascades));
    const int cascades = looks.cascades.Of(pipelineCascades, QualitySettings::shadowCascades);
    const int resolution = looks.resolution.Of(
        fromPipeline([](const RenderPipelineAsset& p) { return static_cast<int>(p.m_MainLightShadowmapResolution); }),
        MapSize(QualitySettings::shadowResolution));

    ShadowSettings settings;
    settings.cascades = CascadeCount(cascades);
    settings.distance = std::min(std::max(distance, 0.0f), camera.farClip);
    settings.resolution = std::clamp(resolution, 256, 4096);
    settings.projection = QualitySettings::shadowProjection;
    settings.shadowmask = QualitySettings::shadowmaskMode;
    settings.drawn = on && light && light->shadows != LightShadows::None && settings.distance > camera.nearClip;
    settings.soft = settings.drawn && softAllowed && light->shadows == LightShadows::Soft;
    return settings;
}

}  // namespace velk
