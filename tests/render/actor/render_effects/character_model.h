#pragma once

#include <gmock/gmock.h>

#include "engine/entity/character_element.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/render_effects/inst_materials_controller.h"
#include "render/actor/render_effects/render_effect_controller.h"
#include "runtime/scene/scene_object.h"

namespace velk::test {

using ZoEngine::EAvatarType;
using ZoEngine::ERenderEffect;

/// An actor as the render effects see it: it shows extras on every renderer, as the game's actor does for the
/// whole body.
class WholeBodyActor final : public ZoEngine::Implement::ZoEActorEntity {
public:
    WholeBodyActor() : ZoEActorEntity(ZoEngine::Implement::EActorType::HERO) {}

    void AddSpecialMaterials(std::span<const Ref<Material>> list, int, bool, bool replace) override {
        for (const Ref<Renderer>& renderer : renderers) {
            auto controller = renderer->GetSceneObject()->GetComponent<ZoEngine::InstMaterialsController>();
            if (!controller) {
                controller = renderer->GetSceneObject()->AddComponent<ZoEngine::InstMaterialsController>();
                controller->Init(std::array{Value(renderer)});
            }
            controller->AddSpecialMaterials(list, replace);
        }
    }

    void RemoveSpecialMaterials(int, bool) override {
        for (const Ref<Renderer>& renderer : renderers)
            if (auto controller = renderer->GetSceneObject()->GetComponent<ZoEngine::InstMaterialsController>())
                controller->RemoveSpecialMaterials();
    }

    std::vector<Ref<Renderer>> renderers;
};

/// Hair, a face with its eye, and a body, each a part object under the actor's root with a renderer of its own.
struct CharacterModel {
    CharacterModel() {
        controller = root->AddComponent<ZoEngine::RenderEffectController>();
        controller->SetEntity(actor);
        hair = AddPart("Hair", EAvatarType::PART_HAIR, {NewMaterial("Character/Hair")});
        face = AddPart("Face", EAvatarType::PART_FACE,
                       {NewMaterial("Character/Skin", true), NewMaterial("Character/Eye")});
        body = AddPart("Body", EAvatarType::PART_BODY, {NewMaterial("Character/Skin")});
        actor->renderers = {hair, face, body};
    }

    static Ref<Material> NewMaterial(const char* shader, bool makeUp = false) {
        const auto material = MakeRef<Material>(Shader::Find(shader));
        material->SetKeyword("_MAKEUP_ON", makeUp);
        return material;
    }

    Ref<MeshRenderer> AddPart(const char* name, EAvatarType part, std::vector<Ref<Material>> materials) {
        const auto object = SceneObject::Create(name, root->GetTransform());
        object->AddComponent<ZoEngine::CharacterElement>()->m_AvatarType = part;
        const auto renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        shared.insert(shared.end(), materials.begin(), materials.end());
        renderer->SetMaterials(std::move(materials));
        return renderer;
    }

    /// Gathers the part's materials, which makes the renderers' own instances.
    void Gather(EAvatarType part) { controller->Init(std::array{Value(actor->renderers), Value(part), Value(false)}); }

    /// Gathers and starts the effect, as the actor does.
    void Start(ERenderEffect type, EAvatarType part, std::vector<Value> data, Action<> finished = {}) {
        Gather(part);
        controller->StartEffect(type, part, std::move(finished), data);
    }

    /// The instance that `renderer` shows in `slot`.
    static Ref<Material> Shown(const Ref<MeshRenderer>& renderer, std::size_t slot = 0) {
        return renderer->SharedMaterials().at(slot);
    }

    std::vector<Ref<Material>> AllShown() const {
        std::vector<Ref<Material>> shown;
        for (const Ref<Renderer>& renderer : actor->renderers)
            shown.insert(shown.end(), renderer->SharedMaterials().begin(), renderer->SharedMaterials().end());
        return shown;
    }

    Ref<SceneObject> root = SceneObject::Create("Actor");
    std::shared_ptr<WholeBodyActor> actor = std::make_shared<WholeBodyActor>();
    Ref<ZoEngine::RenderEffectController> controller;
    Ref<MeshRenderer> hair, face, body;
    /// What the parts were made with, which no effect may change.
    std::vector<Ref<Material>> shared;
};

}  // namespace velk::test
