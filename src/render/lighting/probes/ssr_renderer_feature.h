#pragma once

#include <memory>
#include <vector>

#include "base/math/vector.h"
#include "runtime/graphics/pipeline/render_pass.h"
#include "runtime/scene/ref.h"

namespace velk {
class RenderContext;
class Texture2D;
struct CommandBuffer;
}  // namespace velk

namespace velk::Quarv::Rendering {

class SSRCtrl;

/// Publishes the screen-space reflection settings as globals at the start of every frame: those of the first enabled
/// `SSRCtrl`, else its own defaults. It adds no pass; the shaders that read the globals reflect. The jitter's golden
/// factor changes every frame. Main thread only.
class SSRRendererFeature final : public RendererFeature, public std::enable_shared_from_this<SSRRendererFeature> {
public:
    class Setting {
    public:
        int sampleCount = 12;
        float maxRayLength = 200;
        int binarySearchIterations = 2;
        float jitter = 0.3f;
        bool animatedJitter = true;
        float vignetteSize = 0.15f;
        Ref<Texture2D> noiseTexture;

        Vector4 Setting1() const;
        float GoldenFactor() const;
        Vector4 Setting2() const { return {jitter, 0, GoldenFactor(), 0}; }
    };

    static void AddCtrl(const Ref<SSRCtrl>& ctrl);
    /// Takes it out of the list, so that it no longer supplies the setting.
    static void RemoveCtrl(const Ref<SSRCtrl>& ctrl);
    static void OnDirty() { s_CtrlsDirty = true; }
    static bool IsDirty() { return s_CtrlsDirty; }

    void Create() override;
    void AddRenderPasses(PassQueue&, RenderingData&) override {}
    void Dispose() override;

    static void ApplySettings(const Setting& setting, CommandBuffer* buffer);
    static void ApplySettingsNotDirty(const Setting& setting, CommandBuffer* buffer);

    Setting s_DefaultSetting;

private:
    void OnBeginFrameRendering(RenderContext& context);

    bool m_subscribed = false;
    static inline std::vector<Ref<SSRCtrl>> s_Ctrls;
    static inline bool s_CtrlsDirty = true;
};

}  // namespace velk::Quarv::Rendering
