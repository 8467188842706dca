/*
 * Times one frame's step of a dissolve and a rim light on 100 actors, run by
 * RenderEffectController, against a plain loop that sets the properties by name. Each actor has
 * three parts with two materials each, and the plain side owns as many materials of the same
 * shader, 600 in all. Both effects last far longer than the run, so neither side ever reaches an
 * end. Setup and one full frame come before the timing.
 */
#include <cmath>

#include "bench/support/comparison.h"
#include "engine/entity/character_element.h"
#include "render/actor/render_effects/render_effect_controller.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::bench {
namespace {

using ZoEngine::EAvatarType;
using ZoEngine::ERenderEffect;

constexpr int ACTORS = 100, MATERIALS = 6;

/// What a hand-written effect loop keeps for one dissolving, rim-lit material.
struct PlainEffect {
    Ref<Material> material;
    float percent = 0;
    // Counted down each step but large enough not to run out, like the 1e9f in the rim data.
    float rimTicks = 1e9f;
};

/// The same values as the dissolve and the rim write, each property named as text.
void WriteByName(PlainEffect& effect, const Ref<Texture>& noise) {
    Material& material = *effect.material;
    // At 1e-6 per second a full dissolve takes 1e6 seconds, the duration given in the dissolve
    // data.
    effect.percent = Math::Clamp01(effect.percent + ::velk::Time::DeltaTime() * 1e-6f);
    // Comes to 0.13, so front runs from 0 at percent 0 to 1.13 at percent 1.
    const float reach = std::max(0.03f, 0.03f + 0.1f);
    const float front = (reach + 1) * effect.percent;
    // The keyword is switched on in the first step only; later steps just pay for the test.
    if (!material.IsKeywordEnabled("_DISSOLVE_CHAR"))
        material.SetKeyword("_DISSOLVE_CHAR", true);
    material.SetTexture("_DissolveTex", noise);
    material.SetVector("_DissolveTilling", {0.25f, 1, 0, 0});
    // At percent 0.5 front is 0.565, which gives about 33.3, -33.3, -14.5 and 18.8. As slopes and
    // offsets, the two lines cross zero at 0.435 and 0.565.
    material.SetVector("_DissolveParams", {1 / 0.03f, -1 / 0.03f, -(front - reach) / 0.03f, front / 0.03f});
    material.SetColor("_DissolveBaseColor", Color::Black());
    material.SetColor("_DissolveEmissionColor", {0, 1, 0, 1});
    effect.rimTicks -= ::velk::Time::DeltaTime();
    if (material.HasProperty("_PureMaskColor"))
        material.SetColor("_PureMaskColor", {1, 0, 0, 2});
}

}  // namespace

VELK_BENCHMARK(RenderEffectFrame) {
    const Ref<Shader> skin = Shader::Find("Character/Skin");
    const Ref<Texture> noise = Texture2D::White();
    std::vector<PlainEffect> plain;
    std::vector<Ref<ZoEngine::RenderEffectController>> controllers;
    // The values are told apart by position and type, so their order and the f suffixes matter.
    // The colours match those in WriteByName.
    std::vector<Value> dissolve = {Value(noise), Vector4(1, 0, 0, 0), Color{0, 1, 0, 1}, Color::Black(), 1e6f, false,
                                   true};
    // Red with 2.0 corresponds to the {1, 0, 0, 2} that the plain side writes.
    std::vector<Value> rim = {Color{1, 0, 0, 1}, 2.0f, 1e9f, 0.0f, 0.0f};
    for (int actor = 0; actor < ACTORS; ++actor) {
        const Ref<SceneObject> root = SceneObject::Create("Actor");
        std::vector<Ref<Renderer>> renderers;
        for (int part = 0; part < 3; ++part) {
            const Ref<SceneObject> object = SceneObject::Create("Part", root->GetTransform());
            // The parts get avatar types 1 to 3.
            object->AddComponent<ZoEngine::CharacterElement>()->m_AvatarType = static_cast<EAvatarType>(part + 1);
            const auto renderer = object->AddComponent<MeshRenderer>();
            renderer->SetMaterials({MakeRef<Material>(skin), MakeRef<Material>(skin)});
            renderers.push_back(renderer);
            // Two materials per part, as many as the renderer above holds.
            for (int slot = 0; slot < MATERIALS / 3; ++slot)
                plain.push_back({MakeRef<Material>(skin)});
        }
        const auto controller = root->AddComponent<ZoEngine::RenderEffectController>();
        controllers.push_back(controller);
        for (const auto& [type, data] :
             {std::pair{ERenderEffect::DissolveEffect, &dissolve}, {ERenderEffect::RimLightEffect, &rim}}) {
            controller->Init(std::array{Value(renderers), Value(EAvatarType::NONE), Value(false)});
            controller->StartEffect(type, EAvatarType::NONE, {}, *data);
        }
    }
    // Work due in the first frame is done here, outside the timing.
    FrameLoop::RunFrame();

    // Each call is one frame's step of every actor, with the frame's time standing still.
    Compare(
        {.target = 0.5, .noAllocation = true},
        [&] {
            for (const Ref<ZoEngine::RenderEffectController>& controller : controllers)
                controller->OnUpdate();
        },
        [&] {
            for (PlainEffect& effect : plain)
                WriteByName(effect, noise);
        });
}

}  // namespace velk::bench
