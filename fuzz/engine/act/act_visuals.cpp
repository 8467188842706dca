#include <array>

#include "engine/act/zoe_entity_act.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/zoe_actor_entity.h"
#include "fuzz/support/input_reader.h"
#include "fuzz/support/target.h"
#include "render/actor/render_effects/render_effect_controller.h"
#include "runtime/animation/animator.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/frame_driver.h"

namespace velk::ZoEngine::Implement {
namespace {

/// A loaded actor of two parts, whose render effects run on its own controller.
class FuzzActor final : public ZoEActorEntity {
public:
    FuzzActor() : ZoEActorEntity(EActorType::MONSTER) {
        mGameObject = SceneObject::Create("Actor");
        for (int part = 0; part < 2; ++part) {
            const auto renderer =
                SceneObject::Create("Part", mGameObject->GetTransform())->AddComponent<MeshRenderer>();
            renderer->mesh = Mesh::Quad();
            renderer->SetMaterials({MakeRef<Material>(Shader::Find("Character/Skin"))});
            renderers.push_back(renderer);
        }
        controller = mGameObject->AddComponent<RenderEffectController>();
        SetResStatus(ResStatus::OK);
    }

    void StartEffect(EAvatarType avatarType, ERenderEffect effectType, Action<> callback, bool /*onlyMount*/,
                     std::span<const Value> data) override {
        controller->Init(std::array{Value(renderers), Value(avatarType), Value(false)});
        controller->StartEffect(effectType, avatarType, std::move(callback), data);
    }
    void StopEffect(ERenderEffect effectType, EAvatarType avatarType) override {
        controller->StopEffect(effectType, avatarType);
    }

    std::vector<Ref<Renderer>> renderers;
    Ref<RenderEffectController> controller;
};

/// Whatever a load may bring: nothing, or an asset of some kind, right or wrong.
Ref<Object> AnAsset(std::uint8_t choice) {
    switch (choice % 6) {
        case 1: return Texture2D::White();
        case 2: return MakeRef<Material>(Shader::Find("UI/Default"));
        case 3: return Shader::Find("Effect/MotionShadow");
        case 4: {
            const Ref<SceneObject> object = SceneObject::Create("Effect");
            object->AddComponent<MeshRenderer>()->SetMaterials({MakeRef<Material>(Shader::Find("Particles/Common"))});
            object->AddComponent<Animator>();
            return object;
        }
        default: return nullptr;
    }
}

}  // namespace

// A downloaded act file of render-effect, after-image, beam, camera, screen and sequence kinds, played on a
// loaded actor with a target while its loads bring whatever the input says, then stopped, broken and replayed.
VELK_FUZZ_TARGET(input) {
    static test::FrameDriver frames;
    test::ScriptedResources resources;
    ZoERoot::IsEditor = false;
    ZoEEntityAct::ClearPool();
    fuzz::InputReader reader{input.subspan(0, std::min<std::size_t>(input.size(), 8))};
    const ByteView file = input.size() > 8 ? input.subspan(8) : ByteView();

    auto parsed = std::make_shared<ZoEEntityAct>();
    parsed->ActName = "fuzz";
    parsed->ParseAct(file, false);

    const auto actor = std::make_shared<FuzzActor>();
    const auto target = std::make_shared<FuzzActor>();
    for (int play = 0; play < 2; ++play) {
        const auto act = ZoEEntityAct::PlayOn(*actor, "fuzz", std::nullopt, play == 1, 0, 1, 1);
        act->AddTarget(target);
        for (int frame = 0; frame < 24 && !act->LifeOver; ++frame) {
            for (auto& load : resources.loads)
                if (load.releases == 0 && load.callback)
                    resources.Deliver(load.name, AnAsset(reader.Byte()));
            if (frame == 12)
                actor->SetVisible(reader.Byte() % 2 == 0);
            frames.Step(0.125);
            actor->Update();
        }
        act->Break();
        act->Stop();
        actor->Update();
    }
    // The actors' objects are the run's own: left in the scene, every later frame would walk them.
    const Ref<SceneObject> objects[] = {actor->GameObject(), target->GameObject()};
    actor->OnDestroy();
    target->OnDestroy();
    for (const Ref<SceneObject>& object : objects)
        DestroyNow(object);
    ZoEEntityAct::ClearPool();
    for (const auto& load : resources.loads)
        if (load.releases > 1)
            __builtin_trap();
    // What the run destroyed is freed when a frame ends: a run that leaves nothing behind needs no leak search.
    frames.Step(0);
}

}  // namespace velk::ZoEngine::Implement
