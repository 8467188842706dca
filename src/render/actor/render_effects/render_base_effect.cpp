/*
 * Keeps the state that effects of every type share: the enabled flag, the finished callback and
 * the list of materials. SetParams fills it, Disable reads it to tell the owner when to let go,
 * and Release empties it so that the instance can be started again.
 */
#include "render/actor/render_effects/render_base_effect.h"

namespace velk::ZoEngine {

void RenderBaseEffect::SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value>) {
    m_EnableEffect = true;
    m_FinishedCallback = std::move(finished);
    if (!materials || materials->empty())
        return;
    m_CurMaterialsHashSet.clear();
    // Null entries are dropped, so a set of nothing but nulls leaves the list empty and Disable
    // returns true at once.
    for (const Ref<Material>& material : *materials)
        if (material)
            m_CurMaterialsHashSet.push_back(material);
}

bool RenderBaseEffect::Disable() {
    return !m_EnableEffect || m_CurMaterialsHashSet.empty();
}

void RenderBaseEffect::Release() {
    m_FinishedCallback = {};
    m_EnableEffect = false;
    m_CurMaterialsHashSet.clear();
}

void RenderBaseEffect::CallFinished() {
    if (const Action<> finished = std::exchange(m_FinishedCallback, {}))
        finished();
}

// Pass a callback of your own, not m_FinishedCallback by reference: that member is emptied here
// before the call.
void RenderBaseEffect::Reject(const Action<>& finished) {
    m_EnableEffect = false;
    m_FinishedCallback = {};
    if (finished)
        finished();
}

}  // namespace velk::ZoEngine
