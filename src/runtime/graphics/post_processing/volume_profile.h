#pragma once

#include "runtime/assets/asset.h"
#include "runtime/graphics/post_processing/volume_component.h"

namespace velk {

/// The components of a volume, at most one of each type. Volumes may share one.
class VolumeProfile final : public Asset {
public:
    VolumeProfile() = default;

    /// A new component, or the one already there. With `overrides`, every parameter is marked as set.
    template <class T>
    T& Add(bool overrides = false) {
        if (T* present = TryGet<T>())
            return *present;
        auto& added = static_cast<T&>(Insert(VolumeComponentTypes::Create<T>()));
        added.SetAllOverridesTo(overrides);
        return added;
    }

    /// Null when it has none.
    template <class T>
    T* TryGet() const {
        return static_cast<T*>(Find(VolumeComponentTypes::IndexOf<T>()));
    }

    template <class T>
    bool Has() const {
        return TryGet<T>();
    }

    template <class T>
    void Remove() {
        Erase(VolumeComponentTypes::IndexOf<T>());
    }

    VolumeComponent* Find(int typeIndex) const;
    /// In the order they were added.
    const std::vector<std::unique_ptr<VolumeComponent>>& Components() const { return m_components; }

private:
    VolumeComponent& Insert(std::unique_ptr<VolumeComponent> component);
    void Erase(int typeIndex);

    std::vector<std::unique_ptr<VolumeComponent>> m_components;
};

}  // namespace velk
