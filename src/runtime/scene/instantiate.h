#pragma once

#include "runtime/scene/scene_object.h"

namespace velk {

/// A deep copy of a template or a live object, named as it plus "(Clone)", with the same local placement. It goes
/// under `parent`, or else to the roots of the active scene.
///
/// Registered fields are copied before any callback runs. A `Ref` to something inside the source leads to its copy;
/// other `Ref`s are kept. A registered plain object held by `shared_ptr` is copied too.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, const Ref<Transform>& parent = {});

/// The same at a place in the world.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent = {});

/// A copy under the same name that is itself a template.
Ref<SceneObject> CopyAsTemplate(const Ref<SceneObject>& source);

}  // namespace velk
