#pragma once

#include <array>
#include <memory>
#include <vector>

#include "runtime/scene/component.h"
#include "tools/debug/drawing/render_base.h"

namespace velk {

/// Draws timed indicators in the running game and ends each once its duration has passed: an indicator is seen for
/// its duration and up to one frame more. One instance, on a persistent object, for the whole run. Main thread only.
class IndicatorRender final : public Component {
public:
    /// Made on first use, on the persistent object "IndicatorRender".
    static Ref<IndicatorRender> Insctance();

    /// None, and nothing drawn, for a type outside the three kinds.
    std::shared_ptr<RenderBase> DrawIndicator(ERenderType type, IndicatorData data, Color color, float duration);
    std::shared_ptr<RenderBase> DrawBound(const std::array<Vector3, 8>& corners, Color color, float duration);
    std::shared_ptr<RenderBase> DrawCircle(Vector3 center, float radius, Color color, float duration);
    std::shared_ptr<RenderBase> DrawLine(Vector3 from, Vector3 to, Color color, float duration);
    /// Ends one before its time.
    void RemoveRenderBase(const std::shared_ptr<RenderBase>& indicator);

    const std::vector<std::shared_ptr<RenderBase>>& Renders() const { return mRenders; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    /// Ends every indicator, whether its time is out or not.
    void OnDestroy() override;

private:
    static inline Ref<IndicatorRender> _instance;

    std::vector<std::shared_ptr<RenderBase>> mRenders;
};

}  // namespace velk
