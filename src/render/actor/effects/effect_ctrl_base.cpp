#include "render/actor/effects/effect_ctrl_base.h"

#include "render/actor/effect_handle.h"

namespace velk::Quarv {

bool EffectHandle::IsAlive() const {
    return effect && effect->GetGuid() == guid && effect->IsAlive();
}

void EffectCtrlBase::SetVisible(bool visible, std::uint32_t flag) {
    const bool wasVisible = m_InvisibleMask == 0;
    m_InvisibleMask = visible ? m_InvisibleMask & ~flag : m_InvisibleMask | flag;
    if (m_Alive && wasVisible != (m_InvisibleMask == 0))
        OnVisibleChanged(m_InvisibleMask == 0);
}

}  // namespace velk::Quarv
