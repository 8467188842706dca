#pragma once

#include <string_view>

#include "base/delegate.h"
#include "base/math/shapes.h"
#include "runtime/scene/ref.h"

namespace velk {

class SceneObject;
class Transform;

namespace ZoEngine {

/// Searches and changes trees of scene objects, inactive ones included. A search starts with the object itself and
/// gives an empty `Ref` when nothing matches.
struct GameObjectUtil {
    /// True of the names whose children are not to be searched.
    using NameFilter = Delegate<bool(const std::string&)>;

    /// Breadth first.
    static Ref<SceneObject> GetGameObjectByName(const Ref<SceneObject>& obj, std::string_view name,
                                                const NameFilter& filter = {});
    /// Depth first.
    static Ref<SceneObject> GetGameObjectByNameSub(const Ref<Transform>& t, std::string_view name);
    /// "self" means `obj`.
    static Ref<Transform> GetBindPoint(const Ref<SceneObject>& obj, std::string_view name,
                                       const NameFilter& fileter = {});

    /// Unless forced, an object on the fake-shadow or the effect layer is left alone, with all that is below it.
    static void SetLayer(const Ref<SceneObject>& go, int layer, bool recusively = true, bool force = false);
    /// The box round its meshes, along the world's axes, with its centre relative to the object's position.
    static Bounds GetGameObjectBounds(const Ref<SceneObject>& obj);
};

}  // namespace ZoEngine
}  // namespace velk
