#pragma once

#include <list>
#include <string>
#include <vector>

#include "base/function_ref.h"
#include "runtime/scene/component.h"
#include "runtime/scene/transform.h"

namespace velk {

class Scene;

/// Which objects a look-up in the hierarchy visits, besides the one that it starts from.
enum class Include { ActiveOnly, Inactive };

/// A named node of a scene: a transform and any number of other components. It lives until it, an ancestor or its
/// scene is destroyed.
///
/// Look-ups take any class or interface and give an empty `Ref` when nothing matches. They go in the order
/// components were added, depth first through children, and nearest first through parents.
class SceneObject final : public Object {
public:
    /// An active object, under `parent` at its origin, or else a root of the active scene.
    static Ref<SceneObject> Create(std::string name = "SceneObject", const Ref<Transform>& parent = {});
    /// The root of a template: it is in no loaded scene and never runs; `Instantiate` makes live copies.
    static Ref<SceneObject> CreateTemplate(std::string name);

    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    bool IsDestroyPending() const override;

    /// 0 to 31.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    /// It and all its ancestors are active, in a loaded scene.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// The components' callbacks run inside this call, parents first.
    void SetActive(bool active);

    const Ref<Transform>& GetTransform() const { return m_transform; }
    Ref<Scene> GetScene() const;
    bool IsTemplate() const;
    /// Detaches it from its parent, if it has one, and makes it a root of `scene`.
    void MoveToScene(const Ref<Scene>& scene);
    /// Its whole hierarchy, from its root down, survives scene loads.
    void KeepAcrossScenes();

    /// On an active object `OnCreate` and `OnEnable` run inside this call.
    template <class T>
    Ref<T> AddComponent() {
        return Attach(Component::CreateInstance<T>()).template As<T>();
    }

    /// Throws `ArgumentException` for a type that is no registered component.
    Ref<Component> AddComponent(const Type& type);
    /// Adds a component made by `CreateInstance`, whose fields may have been set first. Use the handle returned.
    Ref<Component> Attach(const Ref<Component>& component);

    template <class T>
    Ref<T> GetOrAddComponent() {
        Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    /// The live list, the transform first: copy it before running callbacks.
    const std::vector<Ref<Component>>& Components() const { return m_components; }
    Ref<Component> GetComponent(const Type& type) const;

    template <class T>
    Ref<T> GetComponent() const {
        for (const Ref<Component>& component : m_components)
            if (T* match = Component::Cast<T>(component.Get()))
                return match;
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        CollectComponents(found);
        return found;
    }

    template <class T>
    Ref<T> GetComponentInChildren(Include include = Include::ActiveOnly) {
        return First<T>(&SceneObject::SearchDown, include);
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Include include = Include::ActiveOnly) {
        return All<T>(&SceneObject::SearchDown, include);
    }

    template <class T>
    Ref<T> GetComponentInParent(Include include = Include::ActiveOnly) {
        return First<T>(&SceneObject::SearchUp, include);
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Include include = Include::ActiveOnly) {
        return All<T>(&SceneObject::SearchUp, include);
    }

    /// Appends this object's `T`s to `found`.
    template <class T>
    void CollectComponents(std::vector<Ref<T>>& found) const {
        for (const Ref<Component>& component : m_components)
            if (T* match = Component::Cast<T>(component.Get()))
                found.emplace_back(match);
    }

    /// Visits this object and then its descendants until `match` accepts one. `match` must leave the hierarchy alone.
    bool SearchDown(Include include, FunctionRef<bool(SceneObject&)> match);
    /// The same for this object and its ancestors.
    bool SearchUp(Include include, FunctionRef<bool(SceneObject&)> match);

private:
    friend class Component;
    friend class Instantiator;
    friend class Scene;
    friend class Transform;

    using Search = bool (SceneObject::*)(Include, FunctionRef<bool(SceneObject&)>);

    /// Inactive and linked nowhere.
    SceneObject(std::string name, const Ref<Component>& transform);

    template <class T>
    Ref<T> First(Search search, Include include) {
        Ref<T> found;
        (this->*search)(include, [&](SceneObject& object) { return bool(found = object.GetComponent<T>()); });
        return found;
    }

    template <class T>
    std::vector<Ref<T>> All(Search search, Include include) {
        std::vector<Ref<T>> found;
        (this->*search)(include, [&](SceneObject& object) { return object.CollectComponents(found), false; });
        return found;
    }

    SceneObject* ParentObject() const {
        const Transform* parent = m_transform ? m_transform->m_parent.Get() : nullptr;
        return parent ? parent->GetSceneObject().Get() : nullptr;
    }
    void Adopt(Component& component);
    void Detach(const Component& component);
    void ReplaceTransform(Transform& replacement);

    /// Moves it under `parent`, or without one to the roots of `scene`, and tells nobody.
    void Relink(Transform* parent, const Ref<Scene>& scene);
    void Unlink();
    void AnnounceMove(SceneObject* previousParent);
    void AnnounceChildrenChanged();
    /// Whether one of its live components overrides the callback whose flag `hears` names; every attached component
    /// was made by `CreateInstance`, so each has its class.
    bool HasListener(bool detail::ComponentClass::*hears) const;
    /// Appends those components, in their order.
    void AppendListeners(bool detail::ComponentClass::*hears, std::vector<Component*>& components) const;

    /// Its `ActiveInHierarchy` under a parent, or a scene, whose own is `parentActive`.
    bool ActiveUnder(bool parentActive) const { return parentActive && m_activeSelf && !IsDying(); }
    void RefreshActive();
    void PropagateActive(bool parentActive, std::vector<Component*>& affected);

    void TearDown() override;
    bool FinishComponents();

    std::string m_name;
    Ref<Transform> m_transform;
    std::vector<Ref<Component>> m_components;
    /// Set on roots only.
    Scene* m_scene = nullptr;
    std::list<Ref<SceneObject>>::iterator m_placeInScene;
    std::uint8_t m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
};

}  // namespace velk
