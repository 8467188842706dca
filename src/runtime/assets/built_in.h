#pragma once

#include <string>

#include "base/reflection/type_of.h"
#include "runtime/scene/scene.h"

namespace velk {

class ContentLibrary;

/// The content that comes with the program, read as plain source files when it is asked for. A file of the same name
/// under "builtin" in the package folder is taken first. Main thread only.
struct BuiltIn {
    /// The scene that the program opens.
    static constexpr const char* FIRST_SCENE = "Splash";

    /// Without a closing slash: "builtin" beside the program where it is installed, else the source tree's "assets".
    static const std::string& Folder();

    /// The resource at `path` below "resources", without its ending: "Loading/UI-Loading". A template is asked for as
    /// a `SceneObject`, an image as a texture or a sprite. Empty when there is no such `T`; faulty content is logged.
    template <class T = Object>
    static Ref<T> Load(std::string_view path) {
        return Load(path, TypeOf<T>()).template As<T>();
    }

    static Ref<Object> Load(std::string_view path, const Type& type);
    /// Destroys a resource, unless other content has referred to it. It can be loaded again.
    static void Unload(const Ref<Object>& resource);

    /// Whether there is a "scenes/`name`.scene".
    static bool HasScene(const std::string& name);
    /// Loads it inside this call. A missing or faulty one is logged, gives none and changes nothing.
    static Ref<Scene> LoadScene(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);

    /// The resources by their whole file names.
    static ContentLibrary& Resources();
};

}  // namespace velk
