/*
 * Switches one mesh renderer between two materials in answer to the hero's area events. Start
 * looks up the renderer and subscribes both handlers, and destroy removes the same two. Each
 * handler ignores events whose number is not `GrassSn`, then goes through `Show`, which does
 * nothing when the object has no renderer.
 */
#include "render/actor/behaviours/grass_trigger.h"

#include "app/events/hero.h"
#include "base/reflection/describe.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {

using HeroEvents = ZoEGame::Events::Hero;

VELK_REGISTER_TYPE(GrassTrigger, "GrassTrigger");

void GrassTrigger::Describe(TypeBuilder<GrassTrigger>& type) {
    type.Base<Component>()
        .Field("GrassSn", &GrassTrigger::GrassSn)
        .Field("NormalMaterial", &GrassTrigger::NormalMaterial)
        .Field("TransparentMaterial", &GrassTrigger::TransparentMaterial);
}

void GrassTrigger::OnStart() {
    m_Renderer = GetSceneObject()->GetComponent<MeshRenderer>();
    HeroEvents::OnEnterArea += {this, &GrassTrigger::OnEnterArea};
    HeroEvents::OnLeaveArea += {this, &GrassTrigger::OnLeaveArea};
    // The grass starts with the normal material wherever the hero is at that moment; a later enter
    // event is what changes it.
    Show(NormalMaterial);
}

void GrassTrigger::OnDestroy() {
    HeroEvents::OnEnterArea -= {this, &GrassTrigger::OnEnterArea};
    HeroEvents::OnLeaveArea -= {this, &GrassTrigger::OnLeaveArea};
}

void GrassTrigger::OnEnterArea(int sn) {
    if (sn == GrassSn)
        Show(TransparentMaterial);
}

void GrassTrigger::OnLeaveArea(int sn) {
    if (sn == GrassSn)
        Show(NormalMaterial);
}

void GrassTrigger::Show(const Ref<Material>& material) {
    if (m_Renderer)
        m_Renderer->SetMaterial(material);
}

}  // namespace velk::Quarv
