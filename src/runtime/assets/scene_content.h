#pragma once

#include "runtime/assets/content_library.h"
#include "runtime/scene/scene.h"

namespace velk {

/// Loads the scene `name` from its file in `library`. Throws, with no scene changed, when that is missing or faulty.
Ref<Scene> LoadSceneFrom(ContentLibrary& library, const std::string& name, SceneLoadMode mode,
                         DecodedFiles decoded = {});

/// The name of the scene's file.
inline std::string SceneFileName(std::string_view name) {
    return std::string(name).append(ContentLibrary::SCENE_ENDING);
}

}  // namespace velk
