#pragma once

#include <span>
#include <vector>

#include "base/containers/ordered_set.h"
#include "base/delegate.h"
#include "base/value.h"
#include "engine/entity/e_avatar_type.h"
#include "render/actor/render_effects/e_render_effect.h"
#include "runtime/graphics/resources/material.h"

namespace velk::ZoEngine {

using MaterialSet = OrderedSet<Ref<Material>>;

/// One timed effect on the material instances that its controller hands it: it writes its own properties to them
/// each frame and gives back what it changed when released. Owned and reused by a `RenderEffectController`; the
/// finished callback runs at most once. Main thread only.
class RenderBaseEffect {
public:
    virtual ~RenderBaseEffect() = default;

    /// Enables the effect and keeps `finished`. A missing or empty `materials` keeps the effect's own set; else the
    /// set becomes its non-null materials. Subclasses read `data` and hand the base an empty array.
    virtual void SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data);
    virtual void GetBaseInfo() {}
    virtual void UpdateEffect() {}
    /// True means "finished, release it": not enabled, or no materials.
    virtual bool Disable();
    /// Drops the finished callback without calling it, disables the effect and forgets its materials. Repeatable.
    virtual void Release();

    ERenderEffect m_EffectType;
    EAvatarType m_AvatarType = EAvatarType::NONE;
    Action<> m_FinishedCallback;
    bool m_EnableEffect = false;
    /// Each once, in the order given; a vector, as it is walked every frame.
    std::vector<Ref<Material>> m_CurMaterialsHashSet;

private:
    friend class RenderEffectController;

    /// In a part set of its controller.
    bool m_Registered = false;

protected:
    explicit RenderBaseEffect(ERenderEffect type) : m_EffectType(type) {}

    /// Runs the held callback once; it is taken out first, as it may start or stop effects.
    void CallFinished();
    /// Data that fails its checks: the effect stays disabled and `finished` runs at once.
    void Reject(const Action<>& finished);

    /// Over the materials that still exist.
    template <class Visit>
    void ForEachMaterial(Visit visit) const {
        for (const Ref<Material>& material : m_CurMaterialsHashSet)
            if (Material* alive = material.Get())
                visit(*alive);
    }
};

}  // namespace velk::ZoEngine
