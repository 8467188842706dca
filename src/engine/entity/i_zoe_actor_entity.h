#pragma once

#include <span>

#include "engine/entity/e_actor_type.h"
#include "runtime/scene/ref.h"

namespace velk {
class Material;
}

namespace velk::ZoEngine {

/// An actor of the game scene. Held by `shared_ptr`; main thread only.
class IZoEActorEntity {
public:
    virtual ~IZoEActorEntity() = default;

    /// Its one kind.
    virtual Implement::EActorType ActorType() const = 0;

    /// Shows `specialList` on the chosen renderers next to their own materials (instead of them with `replace`):
    /// with `partType` -1 every renderer, mount parts only when `onlyMount`; else the first renderer of that part.
    virtual void AddSpecialMaterials(std::span<const Ref<Material>> specialList, int partType, bool onlyMount,
                                     bool replace) = 0;
    /// Takes them away again from the renderers chosen in the same way.
    virtual void RemoveSpecialMaterials(int partType, bool onlyMount) = 0;
};

}  // namespace velk::ZoEngine
