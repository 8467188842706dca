/*
 * Loads a scene's file as a `SceneObject`, hands it to `Scene::Load` and then unloads it.
 */
#include "runtime/assets/scene_content.h"

#include "base/reflection/type_of.h"

namespace velk {

Ref<Scene> LoadSceneFrom(ContentLibrary& library, const std::string& name, SceneLoadMode mode, DecodedFiles decoded) {
    const auto content = library.Load(SceneFileName(name), TypeOf<SceneObject>(), std::move(decoded)).As<SceneObject>();
    // Tested first, so that a missing file throws before `Scene::Load` is called.
    if (!content)
        throw FileNotFoundException("There is no scene '" + name + "'.");
    const Ref<Scene> scene = Scene::Load(name, content, mode);
    ContentLibrary::Unload(content);
    return scene;
}

}  // namespace velk
