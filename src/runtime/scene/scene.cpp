/*
 * Keeps the loaded scenes in one list, oldest first, beside two scenes made on demand: one that
 * survives loads, and one that holds templates and does not run. Loading copies the content as a
 * template, relinks the copy's children into the new scene as roots and only then refreshes their
 * active state, so that the callbacks meet a scene with its roots in place. Destroying a scene
 * ends its roots one by one and then takes it off the list.
 */
#include "runtime/scene/scene.h"

#include <algorithm>

#include "base/immortal.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

struct Scenes {
    std::vector<Ref<Scene>> loaded;
    Ref<Scene> persistent;
    Ref<Scene> templates;
};

Scenes& TheScenes() {
    static Immortal<Scenes> scenes;
    return *scenes;
}

}  // namespace

Ref<Scene> Scene::Load(std::string name, const Ref<SceneObject>& content, SceneLoadMode mode) {
    // Copied as one template, so that references between the roots lead to the copies, and before anything is
    // unloaded, which may take the content with it.
    const Ref<SceneObject> copy = content ? CopyAsTemplate(content) : nullptr;
    if (mode == SceneLoadMode::Single) {
        DestroyLoaded();
        Time::LevelLoaded();
    } else {
        // Called for its effect: with nothing loaded it makes the nameless scene, which stays
        // ahead of the new one as the active scene.
        Active();
    }
    const Ref<Scene> scene = AddLoaded(std::move(name));

    if (copy) {
        // Listed first, because Relink takes each child out of the list that is being read.
        std::vector<Ref<SceneObject>> roots;
        for (const Ref<Transform>& child : copy->GetTransform()->Children())
            roots.push_back(child->GetSceneObject());
        for (const Ref<SceneObject>& root : roots)
            root->Relink(nullptr, scene);
        // Childless by now; destroyed earlier, it would take the roots with it.
        DestroyNow(copy);
        // An earlier root's callbacks may have destroyed a later one.
        for (const Ref<SceneObject>& root : roots)
            if (root)
                root->RefreshActive();
    }
    Loaded.ForEach([&](const auto& listener) { Log::Guard([&] { listener(scene, mode); }); });
    return scene;
}

Ref<Scene> Scene::AddLoaded(std::string name) {
    return TheScenes().loaded.emplace_back(new Scene(std::move(name), true));
}

Ref<Scene> Scene::Active() {
    const auto& loaded = TheScenes().loaded;
    return loaded.empty() ? AddLoaded("") : loaded.front();
}

Ref<Scene> Scene::Persistent() {
    Ref<Scene>& scene = TheScenes().persistent;
    return scene ? scene : scene = new Scene("Persistent", true);
}

Ref<Scene> Scene::Templates() {
    Ref<Scene>& scene = TheScenes().templates;
    return scene ? scene : scene = new Scene("Templates", false);
}

Ref<Scene> Scene::Find(std::string_view name) {
    const auto& loaded = TheScenes().loaded;
    const auto found = std::ranges::find_if(loaded, [&](const Ref<Scene>& scene) { return scene->m_name == name; });
    return found == loaded.end() ? nullptr : *found;
}

Ref<SceneObject> Scene::FindObject(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    path.remove_prefix(fromRoot);
    const std::size_t slash = path.find('/');

    Ref<SceneObject> found;
    // With "/Canvas/Title/Text" the path is now "Canvas/Title/Text" and `slash` is 6: a parentless
    // "Canvas" is matched, then "Title/Text" is looked up below it. When that fails, the search
    // goes on to the next object named "Canvas".
    SearchAll(Include::ActiveOnly, [&](SceneObject& object) {
        const Ref<Transform>& start = object.GetTransform();
        if (object.Name() != path.substr(0, slash) || (fromRoot && start->Parent()))
            return false;
        const Ref<Transform> end = slash == path.npos ? start : start->Find(path.substr(slash + 1));
        return end && end->GetSceneObject()->ActiveInHierarchy() && (found = end->GetSceneObject());
    });
    return found;
}

bool Scene::SearchAll(Include include, FunctionRef<bool(SceneObject&)> match) {
    const auto searchScene = [&](const Ref<Scene>& scene) {
        return std::ranges::any_of(scene->m_roots, [&](const Ref<SceneObject>& root) {
            return (include == Include::Inactive || root->ActiveSelf()) && root->SearchDown(include, match);
        });
    };
    return std::ranges::any_of(TheScenes().loaded, searchScene) || searchScene(Persistent());
}

void Scene::DestroyLoaded() {
    // The active scene goes last, and takes with it whatever the others' callbacks create.
    const auto loaded = TheScenes().loaded;
    std::for_each(loaded.rbegin(), loaded.rend(), [](const Ref<Scene>& scene) { DestroyNow(scene); });
}

void Scene::DestroyAll() {
    DestroyLoaded();
    DestroyNow(TheScenes().persistent);
    // Callbacks of the persistent objects may have made a new active scene.
    DestroyLoaded();
    DestroyNow(TheScenes().templates);
}

void Scene::TearDown() {
    // The front is read anew each time, since callbacks may add or remove roots.
    while (!m_roots.empty()) {
        const Ref<SceneObject> root = m_roots.front();
        DestroyNow(root);
        // Still there only when it is itself in the middle of being destroyed.
        if (root)
            root->Unlink();
    }
    // Off the list before the handlers run, so that Active() no longer gives this scene. The
    // persistent and template scenes are not on it and raise nothing.
    if (std::erase(TheScenes().loaded, Ref<Scene>(this)) && Unloaded)
        Log::Guard([this] { Unloaded(Ref<Scene>(this)); });
}

}  // namespace velk
