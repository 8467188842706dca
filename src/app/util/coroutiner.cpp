/*
 * Puts a routine runner on a scene object of its own that outlasts scene loads.
 */
#include "app/util/coroutiner.h"

#include "runtime/scene/scene_object.h"

namespace velk::Utils {

void Coroutiner::Init() {
    const Ref<SceneObject> runner = SceneObject::Create("Coroutiner");
    runner->AddComponent<Coroutiner>();
    runner->KeepAcrossScenes();
}

}  // namespace velk::Utils
