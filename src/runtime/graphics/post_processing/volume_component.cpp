/*
 * Gives each component type a fixed index and fills stacks with one component per index. The index
 * is the type's place in a shared table, which also holds its factory and an instance with the
 * default values. Resetting a stack copies those defaults back; blending then overrides single
 * parameters. The table gets the built-in types before anything else, so their indices come first.
 */
#include "runtime/graphics/post_processing/volume_component.h"

#include "base/errors.h"
#include "base/immortal.h"
#include "runtime/graphics/post_processing/post_effects.h"

namespace velk {
namespace {

struct TypeEntry {
    std::type_index type;
    std::function<std::unique_ptr<VolumeComponent>()> factory;
    std::unique_ptr<VolumeComponent> defaults;
};

std::vector<TypeEntry>& Entries() {
    static Immortal<std::vector<TypeEntry>> entries;
    return *entries;
}

template <class T>
TypeEntry EntryOf() {
    return {typeid(T), [] { return std::unique_ptr<VolumeComponent>(new T()); }, nullptr};
}

// The built-in types come first, whichever type is asked for first.
void RegisterBuiltIns(std::vector<TypeEntry>& entries) {
    if (!entries.empty())
        return;
    for (TypeEntry (*entry)() : {&EntryOf<FastDepthOfField>, &EntryOf<AutoExposure>, &EntryOf<Bloom>,
                                 &EntryOf<Vignette>, &EntryOf<ColorAdjustments>, &EntryOf<Tonemapping>})
        entries.push_back(entry());
    // `Create` calls back into this function, which returns at once because the table is no longer
    // empty.
    for (std::size_t index = 0; index < entries.size(); ++index)
        entries[index].defaults = VolumeComponentTypes::Create(static_cast<int>(index));
}

}  // namespace

void VolumeComponent::SetAllOverridesTo(bool state) {
    for (VolumeParameter* parameter : m_parameters)
        parameter->overrideState = state;
}

// Parameters pair up by position, which holds because both sides list them in the same
// constructor. Those not overridden in `source` keep what earlier blends left here.
void VolumeComponent::Override(const VolumeComponent& source, float weight) {
    for (std::size_t index = 0; index < m_parameters.size(); ++index) {
        const VolumeParameter& from = *source.m_parameters[index];
        if (!from.overrideState)
            continue;
        VolumeParameter& to = *m_parameters[index];
        to.overrideState = true;
        if (to.m_plainFloat)
            static_cast<FloatParameter&>(to).Interpolate(from, weight);
        else
            to.Interpolate(from, weight);
    }
}

void VolumeComponent::CopyFrom(const VolumeComponent& source) {
    active = source.active;
    for (std::size_t index = 0; index < m_parameters.size(); ++index) {
        VolumeParameter& to = *m_parameters[index];
        if (to.m_plainFloat)
            static_cast<FloatParameter&>(to).CopyFrom(*source.m_parameters[index]);
        else
            to.CopyFrom(*source.m_parameters[index]);
    }
}

// The pointers lead into the component itself, so a copied list would still point at the
// original's parameters; copying is deleted for the class.
void VolumeComponent::AddParameters(std::initializer_list<VolumeParameter*> parameters) {
    m_parameters.insert(m_parameters.end(), parameters.begin(), parameters.end());
}

int VolumeComponentTypes::Register(std::type_index type, std::function<std::unique_ptr<VolumeComponent>()> factory) {
    auto& entries = Entries();
    RegisterBuiltIns(entries);
    const auto present = std::ranges::find(entries, type, &TypeEntry::type);
    if (present != entries.end())
        return static_cast<int>(present - entries.begin());
    const int index = static_cast<int>(entries.size());
    entries.push_back({type, std::move(factory), nullptr});
    // The entry has to be in the table first, since `Create` finds the factory by index.
    entries.back().defaults = Create(index);
    return index;
}

std::unique_ptr<VolumeComponent> VolumeComponentTypes::Create(int index) {
    RegisterBuiltIns(Entries());
    std::unique_ptr<VolumeComponent> component = At(Entries(), index).factory();
    // A component constructed in any other way keeps -1, for which no stack has a place.
    component->m_typeIndex = index;
    return component;
}

int VolumeComponentTypes::Count() {
    RegisterBuiltIns(Entries());
    return static_cast<int>(Entries().size());
}

const VolumeComponent& VolumeComponentTypes::Defaults(int index) {
    RegisterBuiltIns(Entries());
    return *At(Entries(), index).defaults;
}

VolumeComponent& VolumeStack::Grown(int typeIndex) {
    Grow();
    // Qualified, since the member `At` would come back here for an index that is out of range.
    return *velk::At(m_components, typeIndex);
}

const std::vector<std::unique_ptr<VolumeComponent>>& VolumeStack::Components() {
    // Types register on first use, so a stack can be older than some of them.
    if (static_cast<int>(m_components.size()) < VolumeComponentTypes::Count())
        Grow();
    return m_components;
}

void VolumeStack::Reset() {
    for (const std::unique_ptr<VolumeComponent>& component : Components()) {
        component->CopyFrom(VolumeComponentTypes::Defaults(component->TypeIndex()));
        // Must follow the copy, which also takes over the defaults' `active`, true unless a
        // constructor changes it.
        component->active = false;
    }
}

// Starts at the current size, so components already handed out by reference stay the same objects.
void VolumeStack::Grow() {
    for (int index = static_cast<int>(m_components.size()); index < VolumeComponentTypes::Count(); ++index) {
        m_components.push_back(VolumeComponentTypes::Create(index));
        m_components.back()->active = false;
    }
}

}  // namespace velk
