#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/scene/scene_object.h"

namespace velk {

enum class SceneLoadMode {
    /// Destroys the loaded scenes first, and becomes the active one.
    Single,
    Additive,
};

/// A named list of root objects. Destroying a scene unloads it.
class Scene final : public Object {
public:
    /// Makes a scene whose roots are copies of the children of `content`, a template; empty without one.
    static Ref<Scene> Load(std::string name, const Ref<SceneObject>& content, SceneLoadMode mode);
    /// Raised by `Load`, after the objects' `OnCreate` and `OnEnable`.
    static inline Action<const Ref<Scene>&, SceneLoadMode> Loaded;
    /// Raised when a loaded scene has been destroyed, after its objects; a handler's exception is logged.
    static inline Action<const Ref<Scene>&> Unloaded;

    /// Where new roots go: the oldest loaded scene, or a nameless one that is made when there is none.
    static Ref<Scene> Active();
    /// Holds the objects that survive scene loads.
    static Ref<Scene> Persistent();
    /// Empty when no scene of that name is loaded.
    static Ref<Scene> Find(std::string_view name);

    /// The first active object at a path such as "Canvas/Title". With a leading '/' the path starts at a root.
    static Ref<SceneObject> FindObject(std::string_view path);

    /// The `T`s of all loaded scenes, without those whose destruction is pending.
    template <class T>
    static std::vector<Ref<T>> FindComponents(Include include = Include::ActiveOnly) {
        std::vector<Ref<T>> found;
        SearchAll(include, [&](SceneObject& object) { return object.CollectComponents(found), false; });
        std::erase_if(found, [](const Ref<Object>& component) { return component->IsDestroyPending(); });
        return found;
    }

    const std::string& Name() const override { return m_name; }
    std::vector<Ref<SceneObject>> Roots() const { return {m_roots.begin(), m_roots.end()}; }

private:
    friend class FrameLoop;
    friend class Instantiator;
    friend class SceneObject;

    Scene(std::string name, bool runs) : m_name(std::move(name)), m_runs(runs) {}

    static Ref<Scene> Templates();
    static Ref<Scene> AddLoaded(std::string name);
    static bool SearchAll(Include include, FunctionRef<bool(SceneObject&)> match);
    static void DestroyLoaded();
    static void DestroyAll();

    void TearDown() override;

    std::string m_name;
    /// False for the scene that holds the templates.
    bool m_runs;
    std::list<Ref<SceneObject>> m_roots;
};

}  // namespace velk
