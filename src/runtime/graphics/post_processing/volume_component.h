#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <typeindex>
#include <vector>

#include "runtime/graphics/post_processing/volume_parameter.h"

namespace velk {

/// A set of post-processing values that a volume's profile holds and that cameras blend. A derived class lists its
/// parameters in its constructor and has a constructor without arguments. Main thread only.
class VolumeComponent {
public:
    VolumeComponent() = default;
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;
    virtual ~VolumeComponent() = default;

    /// Whether the step that draws it has work: by default, `active`.
    virtual bool IsActive() const { return active; }

    const std::vector<VolumeParameter*>& Parameters() const { return m_parameters; }
    void SetAllOverridesTo(bool state);
    /// Blends the overridden parameters of `source`, a component of the same type, into this one by `weight`.
    void Override(const VolumeComponent& source, float weight);
    /// Takes every value and flag of `source`, a component of the same type.
    void CopyFrom(const VolumeComponent& source);
    /// Its place in the type order; see `VolumeComponentTypes`.
    int TypeIndex() const { return m_typeIndex; }

    bool active = true;

protected:
    void AddParameters(std::initializer_list<VolumeParameter*> parameters);

private:
    friend struct VolumeComponentTypes;

    std::vector<VolumeParameter*> m_parameters;
    int m_typeIndex = -1;
};

/// The component types in their fixed order: the built-in ones first, then the others as they are first used.
struct VolumeComponentTypes {
    template <class T>
    static int IndexOf() {
        static const int index = Register(typeid(T), [] { return std::unique_ptr<VolumeComponent>(new T()); });
        return index;
    }

    template <class T>
    static std::unique_ptr<T> Create() {
        return std::unique_ptr<T>(static_cast<T*>(Create(IndexOf<T>()).release()));
    }

    static std::unique_ptr<VolumeComponent> Create(int index);
    static int Count();
    /// With its values as made.
    static const VolumeComponent& Defaults(int index);

private:
    static int Register(std::type_index type, std::function<std::unique_ptr<VolumeComponent>()> factory);
};

/// One component of each type, with the blend of every volume that reaches a camera; see `VolumeManager`.
class VolumeStack {
public:
    /// `T`'s blended values.
    template <class T>
    T& Get() {
        return static_cast<T&>(At(VolumeComponentTypes::IndexOf<T>()));
    }

    VolumeComponent& At(int typeIndex) {
        if (static_cast<std::size_t>(typeIndex) < m_components.size()) [[likely]]
            return *m_components[static_cast<std::size_t>(typeIndex)];
        return Grown(typeIndex);
    }
    /// In type order.
    const std::vector<std::unique_ptr<VolumeComponent>>& Components();
    /// Back to the defaults, and inactive.
    void Reset();

private:
    void Grow();
    VolumeComponent& Grown(int typeIndex);

    std::vector<std::unique_ptr<VolumeComponent>> m_components;
};

}  // namespace velk
