/*
 * Keeps a list of enabled controls and, as each frame begins, writes the front one's setting to
 * the shader globals. A dirty flag, raised when the list changes, chooses between writing
 * everything and writing only the vector that varies by frame. Create must run before anything is
 * published, and Dispose ends it.
 */
#include "render/lighting/probes/ssr_renderer_feature.h"

#include <algorithm>
#include <cmath>

#include "render/lighting/probes/ssr_ctrl.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/time.h"

namespace velk::Quarv::Rendering {
namespace {

constexpr float GOLDEN = 0.618034f;
constexpr int GOLDEN_FRAMES = 480;

struct Ids {
    PropertyId settings{"_SSRSettings"}, settings2{"_SSRSettings2"}, noise{"_SSRNoiseTex"};
};

const Ids& TheIds() {
    static const Ids ids;
    return ids;
}

// A null buffer writes the global at once; otherwise the write is recorded in the buffer.
void SetVector(CommandBuffer* buffer, const PropertyId& id, Vector4 value) {
    if (buffer)
        buffer->SetGlobalVector(id, value);
    else
        Shader::Globals().SetVector(id, value);
}

}  // namespace

Vector4 SSRRendererFeature::Setting::Setting1() const {
    // The defaults give (200, 12, 2, 6.67). The last is a reciprocal, so vignetteSize must not be
    // 0.
    return {maxRayLength, static_cast<float>(sampleCount), static_cast<float>(binarySearchIterations),
            1 / vignetteSize};
}

float SSRRendererFeature::Setting::GoldenFactor() const {
    if (!animatedJitter)
        return GOLDEN;
    // The modulo keeps the product below 297, so the float still has precise fraction bits. Frame
    // 3 gives 1.854 and returns 0.854; frame 480 starts again at 0.
    const float turns = static_cast<float>(Time::FrameCount() % GOLDEN_FRAMES) * GOLDEN;
    return turns - std::floor(turns);
}

void SSRRendererFeature::AddCtrl(const Ref<SSRCtrl>& ctrl) {
    if (std::ranges::find(s_Ctrls, ctrl) == s_Ctrls.end())
        s_Ctrls.push_back(ctrl);
    s_CtrlsDirty = true;
}

void SSRRendererFeature::RemoveCtrl(const Ref<SSRCtrl>& ctrl) {
    // Dirty only if something was removed: the next control, or the default, may now be in front
    // and needs a full write.
    if (std::erase(s_Ctrls, ctrl))
        s_CtrlsDirty = true;
}

void SSRRendererFeature::Create() {
    s_CtrlsDirty = true;
    // weak_from_this needs the feature to be owned by a shared_ptr already.
    if (!m_subscribed)
        RenderPipeline::BeginFrame += {weak_from_this(), &SSRRendererFeature::OnBeginFrameRendering};
    m_subscribed = true;
}

void SSRRendererFeature::Dispose() {
    if (m_subscribed)
        RenderPipeline::BeginFrame -= {weak_from_this(), &SSRRendererFeature::OnBeginFrameRendering};
    m_subscribed = false;
}

void SSRRendererFeature::OnBeginFrameRendering(RenderContext&) {
    const Setting* setting = &s_DefaultSetting;
    if (!s_Ctrls.empty() && s_Ctrls.front())
        setting = &s_Ctrls.front()->m_Setting;
    if (s_CtrlsDirty) {
        ApplySettings(*setting, nullptr);
        s_CtrlsDirty = false;
    } else {
        ApplySettingsNotDirty(*setting, nullptr);
    }
}

void SSRRendererFeature::ApplySettings(const Setting& setting, CommandBuffer* buffer) {
    SetVector(buffer, TheIds().settings, setting.Setting1());
    SetVector(buffer, TheIds().settings2, setting.Setting2());
    const Ref<Texture> noise = setting.noiseTexture;
    if (buffer)
        buffer->SetGlobalTexture(TheIds().noise, noise);
    else
        Shader::Globals().SetTexture(TheIds().noise, noise);
}

void SSRRendererFeature::ApplySettingsNotDirty(const Setting& setting, CommandBuffer* buffer) {
    // Edits to the other fields wait until the flag is raised, for example by OnDirty.
    SetVector(buffer, TheIds().settings2, setting.Setting2());
}

void SSRCtrl::OnEnable() {
    SSRRendererFeature::AddCtrl(Ref<SSRCtrl>(this));
}

void SSRCtrl::OnDisable() {
    SSRRendererFeature::RemoveCtrl(Ref<SSRCtrl>(this));
}

}  // namespace velk::Quarv::Rendering
