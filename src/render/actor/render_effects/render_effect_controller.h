#pragma once

#include <memory>
#include <vector>

#include "base/containers/ordered_map.h"
#include "render/actor/render_effects/i_zoe_controller.h"
#include "render/actor/render_effects/render_base_effect.h"
#include "runtime/scene/component.h"

namespace velk {
class Renderer;
}

namespace velk::ZoEngine {

class IZoEActorEntity;

/// Runs the timed material effects of one actor, on its renderers' own material instances: at most one effect of
/// each type per avatar part (-1 is the whole body), updated every frame and cached for reuse once released. A
/// component on the actor's model object. Main thread only; exceptions of effects and callbacks reach the caller.
class RenderEffectController : public Component, public IZoEController {
public:
    using EffectSet = OrderedSet<std::shared_ptr<RenderBaseEffect>>;

    /// {renderer list, part (`EAvatarType`, -1 when missing), onlyMount (false when missing)}: gathers the material
    /// instances for the next `StartEffect`. A whole-body part takes every renderer (only mount parts with
    /// onlyMount); another part only its first renderer.
    void Init(std::span<const Value> param) override;
    /// Without gathered materials `finished` runs at once and nothing starts. A whole-body start ends every part
    /// effect; a start of a running type on the same part ends that one first. `data` is the type's array.
    void StartEffect(ERenderEffect type, EAvatarType part, Action<> finished, std::span<const Value> data);
    void StopEffect(ERenderEffect type, EAvatarType part);
    /// On any part.
    bool CheckEffect(ERenderEffect type) const;
    bool NotReady() const { return m_ApplyMats.empty(); }
    void SetEffectStopCallBack(Action<ERenderEffect> callback) { OnEffectStopAct = std::move(callback); }
    void StopAllEffect();
    /// Stops everything and drops the cache; the next start needs a fresh `Init`.
    void Release() override;
    void Destroy() {}

    /// Forwarded to the actor; nothing without one.
    void AddSpecialMaterials(std::span<const Ref<Material>> list, int partType, bool onlyMount, bool replace);
    void RemoveSpecialMaterials(int partType, bool onlyMount);

    std::shared_ptr<IZoEActorEntity> GetEntity() const { return m_Entity.lock(); }
    void SetEntity(const std::shared_ptr<IZoEActorEntity>& entity) { m_Entity = entity; }

    void OnUpdate() override;
    void OnDestroy() override { Release(); }

    /// Raised each time an effect is released, with its type.
    Action<ERenderEffect> OnEffectStopAct;

private:
    void GetInstMaterials(const Ref<Renderer>& renderer);
    std::shared_ptr<RenderBaseEffect> EffectIsRunning(ERenderEffect type, EAvatarType part) const;
    bool IsRegistered(const std::shared_ptr<RenderBaseEffect>& effect) const;
    void Register(const std::shared_ptr<RenderBaseEffect>& effect);
    void Unregister(const std::shared_ptr<RenderBaseEffect>& effect);
    void StopPartEffect();
    std::shared_ptr<RenderBaseEffect> GetEffectFromCache(ERenderEffect type);
    std::shared_ptr<RenderBaseEffect> CreateNewEffect(ERenderEffect type);
    void AddEffectCache(const std::shared_ptr<RenderBaseEffect>& effect);
    bool NoEffectUpdate() const { return m_ApplyEffectsMapping.empty(); }

    std::weak_ptr<IZoEActorEntity> m_Entity;
    OrderedMap<EAvatarType, EffectSet> m_ApplyEffectsMapping;
    std::vector<std::shared_ptr<RenderBaseEffect>> m_EffectCaches;
    MaterialSet m_ApplyMats;
    std::vector<std::shared_ptr<RenderBaseEffect>> m_WaitingForDeleteEffects;
    /// Every running effect at the start of a frame's pass: callbacks may change the sets meanwhile.
    std::vector<std::shared_ptr<RenderBaseEffect>> m_UpdateSnapshot;
};

}  // namespace velk::ZoEngine
