#pragma once

#include <memory>
#include <vector>

#include "engine/core/objects/zoe_base_component.h"

namespace velk::ZoEngine::Implement {

/// A scene, an entity or an actor: a plain object that runs its parts in the order they were added. During a pass a
/// part may add and remove parts, and may drop the last `shared_ptr` to the holder.
class ComponentObject : public std::enable_shared_from_this<ComponentObject> {
public:
    ComponentObject() = default;
    ComponentObject(const ComponentObject&) = delete;
    ComponentObject& operator=(const ComponentObject&) = delete;
    virtual ~ComponentObject() = default;

    /// Neither form starts the part.
    template <class T>
    std::shared_ptr<T> AddComponent() {
        const auto component = std::make_shared<T>();
        AddComponent(component);
        return component;
    }

    void AddComponent(std::shared_ptr<ZoEBaseComponent> component);

    template <class T>
    std::shared_ptr<T> GetComponent() const {
        for (const auto& component : mListComponent)
            if (auto match = std::dynamic_pointer_cast<T>(component))
                return match;
        return nullptr;
    }

    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& component : mListComponent)
            if (auto match = std::dynamic_pointer_cast<T>(component))
                found.push_back(std::move(match));
        return found;
    }

    /// These two call nothing on what they remove. During a pass what they remove lives until the pass ends.
    void DelComponent(const std::shared_ptr<ZoEBaseComponent>& component);
    void ClearList();

    /// Starts the disabled parts too.
    void Start() { CallAll(&ZoEBaseComponent::Start); }
    /// Steps the enabled parts, those added meanwhile too, and destroys the ones whose life is over.
    virtual void Update() { Step<&ZoEBaseComponent::Update>(); }
    void FixedUpdate() { Step<&ZoEBaseComponent::FixedUpdate>(); }
    virtual void OnDestroy();

    /// Marks the object as held for the scope's life by its caller, which keeps a `shared_ptr` to it meanwhile, so
    /// that its steps take no hold of their own (two atomic operations on its count each).
    class CallerHold {
    public:
        explicit CallerHold(ComponentObject& object) : m_object(object) { ++m_object.m_callerHolds; }
        CallerHold(const CallerHold&) = delete;
        CallerHold& operator=(const CallerHold&) = delete;
        ~CallerHold() { --m_object.m_callerHolds; }

    private:
        ComponentObject& m_object;
    };

protected:
    /// To be held across callbacks. Null for an object that no `shared_ptr` owns.
    std::shared_ptr<ComponentObject> KeepAlive() { return weak_from_this().lock(); }
    /// To be held across a step: `KeepAlive`, or null while a caller holds the object.
    std::shared_ptr<ComponentObject> KeepAliveForStep() { return m_callerHolds > 0 ? nullptr : KeepAlive(); }

    std::vector<std::shared_ptr<ZoEBaseComponent>> mListComponent;

private:
    friend class ZoEBaseComponent;

    using Operation = void (ZoEBaseComponent::*)();

    void CallAll(Operation operation);
    /// The operation is fixed at compile time, so that each part's step is a plain virtual call.
    template <Operation operation>
    void Step();
    void DelComponent(const ZoEBaseComponent* component);

    /// What the parts' back links watch; unlike `weak_from_this`, it can be had inside a constructor.
    std::shared_ptr<ComponentObject*> m_self = std::make_shared<ComponentObject*>(this);
    /// Passes under way, and what was taken off the list during them: a pass holds its parts without a reference each.
    int m_passDepth = 0;
    /// `CallerHold`s in force.
    int m_callerHolds = 0;
    std::vector<std::shared_ptr<ZoEBaseComponent>> m_removedInPass;
};

}  // namespace velk::ZoEngine::Implement
