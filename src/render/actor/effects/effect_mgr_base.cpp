#include "render/actor/effects/effect_mgr_base.h"

#include "render/actor/effects/effect_ctrl_base.h"

namespace velk::Quarv {

EffectMgrBase::EffectMgrBase() {
    s_Instance = this;
}

EffectMgrBase::~EffectMgrBase() {
    if (s_Instance == this)
        s_Instance = nullptr;
}

EffectHandle EffectMgrBase::CreateEffectInstH(const CreateEffectParam& param) {
    std::shared_ptr<EffectCtrlBase> effect = CreateEffectInst(param);
    if (!effect)
        return {};
    const std::uint32_t guid = effect->GetGuid();
    return {guid, std::move(effect)};
}

bool EffectMgrBase::StopEffect(std::uint32_t guid, bool immediately) {
    const auto found = m_Effects.find(guid);
    if (found == m_Effects.end())
        return false;
    const std::shared_ptr<EffectCtrlBase> effect = found->second;
    if (effect->IsAlive()) {
        if (immediately)
            effect->StopAndDestroy();
        else
            effect->Stop();
    }
    if (!effect->IsAlive())
        FreeEffectCtrl(effect);
    return true;
}

std::shared_ptr<EffectCtrlBase> EffectMgrBase::GetEffect(std::uint32_t guid, bool checkAlive) const {
    const auto found = m_Effects.find(guid);
    if (found == m_Effects.end() || (checkAlive && !found->second->IsAlive()))
        return nullptr;
    return found->second;
}

std::shared_ptr<EffectCtrlBase> EffectMgrBase::AllocEffectCtrl(std::uint32_t flag) {
    std::shared_ptr<EffectCtrlBase> effect;
    if (m_EffectsFree.empty()) {
        effect = CreateEffectCtrl();
    } else {
        effect = std::move(m_EffectsFree.back());
        m_EffectsFree.pop_back();
    }
    effect->m_Guid = GetNextGuid();
    effect->m_Flag = flag;
    effect->m_InvisibleMask = 0;
    effect->m_Alive = true;
    m_Effects[effect->m_Guid] = effect;
    return effect;
}

void EffectMgrBase::FreeEffectCtrl(const std::shared_ptr<EffectCtrlBase>& effect) {
    m_Effects.erase(effect->GetGuid());
    m_EffectsFree.push_back(effect);
}

}  // namespace velk::Quarv
