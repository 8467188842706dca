#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "render/actor/render_effects/i_zoe_controller.h"
#include "runtime/graphics/components/renderer.h"

namespace velk::ZoEngine {

/// Fades configured colour properties of its renderer's own material instances in, holds them and fades them out;
/// shared materials are untouched. The property-fade act starts it and stops it when the act ends. Main thread only.
class PropertyFadeController final : public Component, public IZoEController {
public:
    struct ColorProperty {
        std::string m_PropertyName;
        /// At fade 0.
        Color m_ColorFromValue = Color::White();
        /// At fade 1.
        Color m_ColorToValue = Color::White();
    };

    std::vector<ColorProperty> m_ColorPropertyArray;

    /// Takes the renderer of its object; the argument is not read.
    void Init(std::span<const Value> param) override;
    void Release() override { StopFade(); }

    /// Seconds of each phase. Without a hold, a renderer or a property, `callback` is called at once and nothing
    /// fades. The callback is called once, when the fade ends or is stopped.
    void StartFade(float fadeInTime, float keepTime, float fadeOutTime, Action<> callback);
    /// Holds the fade where it is.
    void PauseFade(bool pause) { m_Pause = pause; }
    /// Puts the "from" colours back and calls the callback, once.
    void StopFade();

    static void Describe(TypeBuilder<PropertyFadeController>& type);

private:
    void OnUpdate() override;
    void OnDestroy() override;

    bool Ready() const { return m_Render && !m_CurMats.empty() && !m_ColorPropertyArray.empty(); }
    void WriteFade(float fade);
    void Finish();

    /// Reciprocals of the fade durations; 0 for none.
    float m_FadeInTime = 0;
    float m_FadeOutTime = 0;
    /// Seconds left of each phase.
    float m_FadeInTick = 0;
    float m_KeepTime = 0;
    float m_FadeOutTick = 0;
    bool m_Pause = false;
    bool m_StartFade = false;
    Ref<Renderer> m_Render;
    Action<> m_Callback;
    std::vector<Ref<Material>> m_CurMats;
    /// Of `m_ColorPropertyArray`, taken at each start.
    std::vector<PropertyId> m_Ids;
};

}  // namespace velk::ZoEngine
