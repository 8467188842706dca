/*
 * Ties the shared effect manager to the game: it makes the one instance, supplies the controller
 * kind and screens creation requests before the base class handles them.
 */
#include "render/actor/effects/effect_mgr_mirv.h"

#include "base/immortal.h"
#include "engine/core/zoe_root.h"
#include "render/actor/effects/effect_ctrl_mirv.h"
#include "render/quality/lod/streaming_lod_manager.h"

namespace velk::Quarv {

void EffectMgrMirv::CreateInstance() {
    if (Instance())
        return;
    // Kept for the run: its controllers and their objects are never freed.
    static Immortal<EffectMgrMirv> manager;
}

StreamingLODManager* EffectMgrMirv::LodMgr() {
    return StreamingLODManager::instance();
}

std::shared_ptr<EffectCtrlBase> EffectMgrMirv::CreateEffectCtrl() {
    return std::make_shared<EffectCtrlMirv>(this);
}

std::shared_ptr<EffectCtrlBase> EffectMgrMirv::CreateEffectInst(const CreateEffectParam& param) {
    // The order matters: the resource manager is asked for the asset only once it is known to
    // exist.
    if (!ZoEngine::ZoERoot::HasResMgr() || !ZoEngine::ZoERoot::ResMgr().HasAsset(param.pathBase))
        return nullptr;
    return EffectMgrBase::CreateEffectInst(param);
}

}  // namespace velk::Quarv
