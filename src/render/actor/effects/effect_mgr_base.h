#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/delegate.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "render/actor/effect_handle.h"
#include "runtime/scene/ref.h"

namespace velk {
class Transform;
}

namespace velk::Quarv {

/// Where an effect instance is placed: below `parent` when there is one.
struct LodCommonTransformParam {
    Ref<Transform> parent;
    Vector3 pos;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

/// Owns every effect instance; callers hold `EffectHandle`s and stop effects by guid. The game's manager derives
/// from it and decides which effects are admitted. Main thread only.
class EffectMgrBase {
public:
    /// Called each time a level's object has loaded.
    using DOnEffectObjLoadFinish = Action<EffectCtrlBase*>;

    struct CreateEffectParam {
        std::string pathBase;
        std::uint32_t flag = 0;
        /// 0 or less: endless.
        float lifeTime = 0;
        int priority = 0;
        int layer = 0;
        float speed = 1;
        DOnEffectObjLoadFinish cbLoadObjFinish;
        LodCommonTransformParam transform;
    };

    virtual ~EffectMgrBase();

    /// The one manager; null until the game creates its own.
    static EffectMgrBase* Instance() { return s_Instance; }

    /// Empty when refused.
    EffectHandle CreateEffectInstH(const CreateEffectParam& param);
    /// False for a guid that is not live. A controller that is no longer alive afterwards is freed for reuse.
    bool StopEffect(std::uint32_t guid, bool immediately);
    /// Null for an unknown guid, and with `checkAlive` for a dead one.
    std::shared_ptr<EffectCtrlBase> GetEffect(std::uint32_t guid, bool checkAlive) const;
    std::uint32_t GetNextGuid() { return ++m_IdCounter; }

protected:
    /// Becomes `Instance` until it is destroyed.
    EffectMgrBase();

    /// Admits and starts one instance on a controller of `AllocEffectCtrl`, or refuses with null.
    virtual std::shared_ptr<EffectCtrlBase> CreateEffectInst(const CreateEffectParam& param) = 0;
    virtual std::shared_ptr<EffectCtrlBase> CreateEffectCtrl() = 0;

    /// A freed controller, or a new one; live under a new guid.
    std::shared_ptr<EffectCtrlBase> AllocEffectCtrl(std::uint32_t flag);
    void FreeEffectCtrl(const std::shared_ptr<EffectCtrlBase>& effect);

private:
    static inline EffectMgrBase* s_Instance = nullptr;

    std::uint32_t m_IdCounter = 1;
    std::map<std::uint32_t, std::shared_ptr<EffectCtrlBase>> m_Effects;
    std::vector<std::shared_ptr<EffectCtrlBase>> m_EffectsFree;
};

}  // namespace velk::Quarv
