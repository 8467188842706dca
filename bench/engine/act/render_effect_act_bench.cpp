/*
 * Times a frame of 100 actors whose rim and dissolve effects were started by acts against 100 like
 * actors whose effects were started directly. Both groups update the same kind of controller, so
 * the gap between them is mainly the cost of updating the acts. The effects are started and the
 * texture delivered before the timing, and afterwards the controllers behind the acts are asked
 * whether both effects are there.
 */
#include <array>
#include <memory>
#include <vector>

#include "bench/support/comparison.h"
#include "engine/act/act_file_writer.h"
#include "engine/act/components/zoe_act_actor_dissolve_effect.h"
#include "engine/act/components/zoe_act_actor_rim_effect.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/render_effects/render_effect_controller.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/engine/scripted_resources.h"

namespace velk::bench {
namespace {

using namespace ZoEngine::Implement;
using ZoEngine::EAvatarType;
using ZoEngine::ERenderEffect;

constexpr int ACTORS = 100;

/// An actor whose render effects run on a controller of its own, over three parts of two materials each.
class ThreePartActor final : public ZoEActorEntity {
public:
    // The member initialisers have run before this body, so root already exists when the parts are
    // placed under it.
    ThreePartActor() : ZoEActorEntity(EActorType::MONSTER) {
        const Ref<Shader> skin = Shader::Find("Character/Skin");
        for (int part = 0; part < 3; ++part) {
            const auto renderer = SceneObject::Create("Part", root->GetTransform())->AddComponent<MeshRenderer>();
            // New materials for every slot, so that no two parts share one: six an actor, 1,200
            // over both groups.
            renderer->SetMaterials({MakeRef<Material>(skin), MakeRef<Material>(skin)});
            renderers.push_back(renderer);
        }
        controller = root->AddComponent<ZoEngine::RenderEffectController>();
        // The parts are made here and not loaded, so the actor is told by hand that its resources
        // are ready.
        SetResStatus(ZoEngine::ResStatus::OK);
    }

    // Sends effects started on the actor, by an act or directly, to its own controller. Init runs
    // before every start, so the second effect initialises a controller that already has the
    // first. The first has to survive that, and the check after the timing would show if it did
    // not.
    void StartEffect(EAvatarType avatarType, ERenderEffect effectType, Action<> callback, bool /*onlyMount*/,
                     std::span<const Value> data) override {
        controller->Init(std::array{Value(renderers), Value(avatarType), Value(false)});
        controller->StartEffect(effectType, avatarType, std::move(callback), data);
    }
    void StopEffect(ERenderEffect effectType, EAvatarType avatarType) override {
        controller->StopEffect(effectType, avatarType);
    }

    Ref<SceneObject> root = SceneObject::Create("Actor");
    std::vector<Ref<Renderer>> renderers;
    Ref<ZoEngine::RenderEffectController> controller;
};

}  // namespace

VELK_BENCHMARK(RenderEffectAct) {
    ZoEngine::ZoERoot::IsEditor = false;
    test::ScriptedResources resources;
    const Ref<Texture> noise = Texture2D::White();
    ZoEActActorRimEffect rim;
    rim.TargetColor = {1, 0, 0, 1};
    rim.Intensity = 2;
    // This lifetime and the fade time below are far longer than the run, so no effect ends while
    // it is being timed.
    rim.LocalLifeTime = 1e9f;
    ZoEActActorDissolveEffect dissolve;
    dissolve.DissolveTextureName = "noise.png";
    dissolve.FadeTime = 1e6f;
    dissolve.IsKeepDissolve = true;
    const Bytes rimFile = ActFileWriter(-1, 0).Add(rim).Finish();
    const Bytes dissolveFile = ActFileWriter(-1, 0).Add(dissolve).Finish();

    std::vector<std::shared_ptr<ThreePartActor>> actors, direct;
    std::vector<std::shared_ptr<ZoEEntityAct>> acts;
    for (int i = 0; i < ACTORS; ++i) {
        const auto actor = actors.emplace_back(std::make_shared<ThreePartActor>());
        // One act for each file, so an actor carries two and the whole group 200.
        for (const Bytes* file : {&rimFile, &dissolveFile}) {
            const auto act = acts.emplace_back(std::make_shared<ZoEEntityAct>());
            act->ParseAct(ByteView(*file));
            actor->AddComponent(act);
            act->Play();
        }
        // The same calls, made directly: the data the two components hand over.
        const auto plain = direct.emplace_back(std::make_shared<ThreePartActor>());
        // The values travel as an untyped span, so their order and types carry the meaning. They
        // must be kept in step with what the two act components send, or the groups no longer do
        // the same work.
        plain->StartEffect(
            EAvatarType::NONE, ERenderEffect::RimLightEffect, {}, false,
            std::array{Value(rim.TargetColor), Value(rim.Intensity), Value(1e9f), Value(0.0f), Value(0.0f)});
        plain->StartEffect(
            EAvatarType::NONE, ERenderEffect::DissolveEffect, {}, false,
            std::array{Value(noise), Value(dissolve.DissolveTillingOffset), Value(dissolve.InEdgeColor),
                       Value(dissolve.OutEdgeColor), Value(dissolve.FadeTime), Value(false), Value(true)});
    }
    // The dissolve acts were played with just the texture's name and get the texture here, while
    // the direct actors were given it as a value. The frame after it lets what the delivery sets
    // off happen before the timing.
    resources.Deliver("noise.png", noise);
    FrameLoop::RunFrame();

    // Each call is one frame of every actor: its acts' steps and its render effects'.
    Compare(
        {.target = 1.3, .noAllocation = true},
        [&] {
            for (const auto& act : acts)
                act->Update();
            for (const auto& actor : actors)
                actor->controller->OnUpdate();
        },
        [&] {
            for (const auto& actor : direct)
                actor->controller->OnUpdate();
        });
    // An effect that never started would make the acts' side do less work and look faster than it
    // is, so that is reported.
    for (const auto& actor : actors)
        if (!actor->controller->CheckEffect(ERenderEffect::DissolveEffect) ||
            !actor->controller->CheckEffect(ERenderEffect::RimLightEffect))
            Report("an act's effect did not run");
    for (const auto& act : acts)
        act->Stop();
    ZoEEntityAct::ClearPool();
}

}  // namespace velk::bench
