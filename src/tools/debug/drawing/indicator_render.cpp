/*
 * Keeps the list of live indicators and runs them to their end. The draw calls pack their
 * arguments into indicator data and go through `DrawIndicator`, which stores what the factory
 * builds and returns the same object to the caller. `OnUpdate` advances each one until it times
 * out. Timeout, `RemoveRenderBase` and the component's destruction each call `DoEnd` as an
 * indicator leaves the list.
 */
#include "tools/debug/drawing/indicator_render.h"

#include <algorithm>

#include "runtime/scene/scene_object.h"
#include "tools/debug/drawing/indicator_factory.h"

namespace velk {

Ref<IndicatorRender> IndicatorRender::Insctance() {
    // `_instance` is set by `OnCreate` when the component is added, not by this method.
    if (!_instance) {
        const Ref<SceneObject> holder = SceneObject::Create("IndicatorRender");
        holder->KeepAcrossScenes();
        holder->AddComponent<IndicatorRender>();
    }
    return _instance;
}

void IndicatorRender::OnCreate() {
    _instance = Ref<IndicatorRender>(this);
}

std::shared_ptr<RenderBase> IndicatorRender::DrawIndicator(ERenderType type, IndicatorData data, Color color,
                                                           float duration) {
    std::shared_ptr<RenderBase> indicator = IndicatorFactory::CreateIndicator(type, std::move(data), color, duration);
    // Null, from an unknown type, is kept out because the update loop calls through each entry
    // unchecked.
    if (indicator)
        mRenders.push_back(indicator);
    return indicator;
}

std::shared_ptr<RenderBase> IndicatorRender::DrawBound(const std::array<Vector3, 8>& corners, Color color,
                                                       float duration) {
    return DrawIndicator(ERenderType::EBound, IndicatorData(corners.begin(), corners.end()), color, duration);
}

std::shared_ptr<RenderBase> IndicatorRender::DrawCircle(Vector3 center, float radius, Color color, float duration) {
    return DrawIndicator(ERenderType::ECircle, {center, radius}, color, duration);
}

std::shared_ptr<RenderBase> IndicatorRender::DrawLine(Vector3 from, Vector3 to, Color color, float duration) {
    return DrawIndicator(ERenderType::ELine, {from, to}, color, duration);
}

void IndicatorRender::RemoveRenderBase(const std::shared_ptr<RenderBase>& indicator) {
    const auto found = std::ranges::find(mRenders, indicator);
    if (found == mRenders.end())
        return;
    (*found)->DoEnd();
    mRenders.erase(found);
}

void IndicatorRender::OnUpdate() {
    // Runs backwards, so erasing an entry doesn't shift those still to come.
    for (std::size_t index = mRenders.size(); index-- > 0;) {
        const std::shared_ptr<RenderBase> indicator = mRenders[index];
        if (indicator->TimeOut()) {
            indicator->DoEnd();
            mRenders.erase(mRenders.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            indicator->DoUpdate();
        }
    }
}

void IndicatorRender::OnDestroy() {
    // The member list is emptied first, so a removal made during `DoEnd` can't disturb this loop.
    for (const std::shared_ptr<RenderBase>& indicator : std::exchange(mRenders, {}))
        indicator->DoEnd();
    // Leaves `_instance` alone if another component has taken it over.
    if (_instance == Ref<IndicatorRender>(this))
        _instance = {};
}

}  // namespace velk
