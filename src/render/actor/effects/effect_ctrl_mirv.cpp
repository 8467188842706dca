/*
 * Builds the controller's level-of-detail object as a component on a new scene object; the base
 * destructor relies on its being a component to find and destroy that scene object.
 */
#include "render/actor/effects/effect_ctrl_mirv.h"

#include "render/actor/effects/effect_lod_group_mirv.h"
#include "render/quality/lod/streaming_lod_manager.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {

Ref<Object> EffectCtrlMirv::CreateEffectLodGroup() {
    const Ref<SceneObject> object = SceneObject::Create("Effect Inst");
    const Ref<EffectLodGroupMirv> group = object->AddComponent<EffectLodGroupMirv>();
    group->InitManager(StreamingLODManager::instance(), this);
    return group;
}

}  // namespace velk::Quarv
