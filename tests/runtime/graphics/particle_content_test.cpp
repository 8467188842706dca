/*
 * Writes a particle effect as prefab text, packs it into a bundle on disk, loads it back and
 * compares the components that come out with what the text said. Both tests go through LoadEffect,
 * so a field passes only if it survives packing, loading and instantiation together. The first
 * feeds valid text and expects a silent log. The second feeds faulty text and expects a fixed list
 * of warnings, with defaults in place of the bad values.
 */
#include "base/reflection/type_of.h"
#include "runtime/assets/bundle.h"
#include "runtime/assets/content_packer.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/trail_renderer.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Packs the effect into a bundle of real files and loads it back.
class ParticleContent : public RuntimeTest {
protected:
    // Opening the bundle and loading the asset both finish over several frames, so each result is
    // read only after frames have run until its isDone is set. The checks in here are EXPECT
    // because GoogleTest's ASSERT macros can't be used in a function that returns a value.
    Ref<SceneObject> LoadEffect(std::string_view text) {
        source.Write("effects/Bolt.prefab", text);
        for (const PackedBundle& bundle : PackContent(source.Path()))
            package.Write(bundle.name, AsText(bundle.file));
        const auto opened = Bundle::Open(package.Path() + "!assets/effects.bundle");
        EXPECT_TRUE(frames.RunUntil([&] { return opened->isDone; }));
        const LoadRequest<Object> loaded = opened->result->LoadAsset("Bolt.prefab", TypeOf<SceneObject>());
        EXPECT_TRUE(frames.RunUntil([&] { return loaded->isDone; }));
        const Ref<SceneObject> effect = loaded->result.template As<SceneObject>();
        // A null effect is handed on instead of instantiated, and the ASSERT_TRUE right after the
        // call in both tests stops there before anything is dereferenced.
        return effect ? Instantiate(effect) : nullptr;
    }

    TempFolder source;
};

// The text mixes the forms a value may take: a plain number, a pair in brackets, an object with a
// mode, a hex colour, an enum by name and a reference by "#" and name.
TEST_F(ParticleContent, EveryFormOfTheFieldsReadsFromText) {
    const Ref<SceneObject> bolt = LoadEffect(R"({"name": "Bolt", "components": [
        {"$type": "ParticleSystem", "duration": 2, "startDelay": 0.5, "prewarm": true, "rateOverDistance": 4,
         "bursts": [{"time": 0.25, "count": 12, "cycles": 2, "interval": 0.1}],
         "startSpeed": [2, 6], "startSize": 0.3, "startRotation": {"mode": "Curve", "curveMultiplier": 90,
             "curveMax": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}},
         "startColor": ["#FF0000", "#0000FF"], "gravityModifier": 0.5, "simulationSpace": "World",
         "shape": {"shape": "Cone", "angle": 15, "arc": 180, "randomDirection": 0.25},
         "velocityOverLifetime": {"enabled": true, "y": 3, "space": "World"},
         "colorOverLifetimeEnabled": true,
         "colorOverLifetime": {"mode": "Gradient", "gradientMax": {"alphaKeys": [{"alpha": 1, "time": 0},
             {"alpha": 0, "time": 1}]}},
         "noise": {"enabled": true, "strength": 2},
         "collision": {"enabled": true, "type": "World", "bounce": 0.4, "lifetimeLoss": 1},
         "textureSheet": {"enabled": true, "tilesX": 2, "tilesY": 2},
         "subEmittersEnabled": true, "subEmitters": [{"system": "#Sparks", "type": "Collision", "inheritColor": true}],
         "trailsEnabled": true, "trails": {"lifetime": 0.5, "colorOverTrail": "#FFFFFF80", "textureMode": "Tile"}},
        {"$type": "ParticleRenderer", "renderMode": "Stretch", "sortMode": "Distance", "velocityScale": 0.5},
        {"$type": "TrailRenderer", "time": 0.4, "widthCurve": [0.2, 0.1], "textureMode": "Tile"}],
      "children": [{"name": "Sparks", "components": [{"$type": "ParticleSystem", "bursts": [{"count": 8}]}]}]})");
    ASSERT_TRUE(bolt);
    // Unknown fields and bad values are logged as warnings, so an empty list shows that every key
    // in the text was accepted.
    EXPECT_THAT(log.warnings, IsEmpty());
    const auto system = bolt->GetComponent<ParticleSystem>();
    EXPECT_EQ(system->startDelay, 0.5f);
    EXPECT_TRUE(system->prewarm);
    ASSERT_EQ(system->bursts.size(), 1u);
    EXPECT_EQ(system->bursts[0].count, 12);
    EXPECT_EQ(system->bursts[0].cycles, 2);
    EXPECT_EQ(system->startSpeed.mode, MinMaxCurve::Mode::TwoConstants);
    // The second argument picks between the two constants: 2 + (6 - 2) * 0.5 = 4.
    EXPECT_EQ(system->startSpeed.Evaluate(0, 0.5f), 4);
    EXPECT_EQ(system->startSize.Evaluate(0), 0.3f);
    // Halfway between the keys the curve gives 0.5, and the multiplier of 90 makes that 45.
    EXPECT_NEAR(system->startRotation.Evaluate(0.5f), 45, 1e-4f);
    EXPECT_EQ(system->startColor.Evaluate(0, 0).r, 1);
    EXPECT_EQ(system->startColor.Evaluate(0, 1).b, 1);
    EXPECT_EQ(system->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(system->shape.shape, ParticleShape::Cone);
    EXPECT_EQ(system->shape.arc, 180);
    EXPECT_EQ(system->velocityOverLifetime.y.Evaluate(0), 3);
    EXPECT_NEAR(system->colorOverLifetime.Evaluate(0.5f).a, 0.5f, 1e-5f);
    EXPECT_EQ(system->collision.type, ParticleCollisionType::World);
    EXPECT_EQ(system->textureSheet.tilesY, 2);
    ASSERT_EQ(system->subEmitters.size(), 1u);
    // The reference must lead to the Sparks child of this very instance.
    EXPECT_EQ(system->subEmitters[0].system,
              bolt->GetTransform()->Find("Sparks")->GetSceneObject()->GetComponent<ParticleSystem>());
    EXPECT_TRUE(system->subEmitters[0].inheritColor);
    // The alpha byte 80 is 128 / 255, about 0.502, hence the wider tolerance.
    EXPECT_NEAR(system->trails.colorOverTrail.Evaluate(0).a, 0.5f, 0.01f);
    EXPECT_EQ(system->trails.textureMode, TrailTextureMode::Tile);
    const auto renderer = bolt->GetComponent<ParticleRenderer>();
    EXPECT_EQ(renderer->renderMode, ParticleRenderMode::Stretch);
    EXPECT_EQ(renderer->sortMode, ParticleSortMode::Distance);
    const auto trail = bolt->GetComponent<TrailRenderer>();
    EXPECT_EQ(trail->time, 0.4f);
    // A pair means two constants here too, not a width running from 0.2 to 0.1 along the trail.
    EXPECT_EQ(trail->widthCurve.mode, MinMaxCurve::Mode::TwoConstants);
}

TEST_F(ParticleContent, AFieldOutOfRangeOrOfTheWrongTypeIsReportedAndTheRestLoads) {
    const Ref<SceneObject> bolt = LoadEffect(R"({"name": "Bolt", "children": [{"name": "Head", "components": [
        {"$type": "ParticleSystem", "startSpeed": "fast", "lifetime": 3, "maxParticles": -5,
         "shape": {"shape": "Box", "angle": 120}, "bursts": [{"count": 4}, {"count": 2, "probability": 2}],
         "colour": 1, "emissionRate": 40},
        {"$type": "TrailRenderer", "time": -1, "emitting": 3, "minVertexDistance": 0.5}]}]})");
    ASSERT_TRUE(bolt);
    EXPECT_THAT(log.errors, IsEmpty());
    // Once as the content is packed, and once as it loads.
    ASSERT_EQ(log.warnings.size(), 14u);
    // Slicing at 7 relies on the size asserted above; a shorter list would put the iterators past
    // its end.
    EXPECT_EQ(std::vector(log.warnings.begin(), log.warnings.begin() + 7),
              std::vector(log.warnings.begin() + 7, log.warnings.end()));
    // The order is not that of the text: within each component, wrong types and unknown fields
    // come first, then values out of range. So colour precedes maxParticles, and emitting precedes
    // time.
    EXPECT_THAT(std::vector(log.warnings.begin(), log.warnings.begin() + 7),
                ElementsAre(HasSubstr("Bolt: Bolt/Head: ParticleSystem.startSpeed: "),
                            HasSubstr("Bolt: Bolt/Head: ParticleSystem.colour: ParticleSystem has no such field."),
                            HasSubstr("Bolt/Head: ParticleSystem.maxParticles: -5 is out of range"),
                            HasSubstr("Bolt/Head: ParticleSystem.shape.angle: 120 is out of range"),
                            HasSubstr("Bolt/Head: ParticleSystem.bursts[1].probability: 2 is out of range"),
                            HasSubstr("Bolt/Head: TrailRenderer.emitting: "),
                            HasSubstr("Bolt/Head: TrailRenderer.time: -1 is out of range")));
    // Each fault keeps its field's default, and every other field is read.
    const auto system = bolt->GetComponentInChildren<ParticleSystem>();
    EXPECT_EQ(system->startSpeed.Evaluate(0), 1);
    EXPECT_EQ(system->lifetime, 3);
    // This key follows the unknown one in the text, so reading went on past it.
    EXPECT_EQ(system->emissionRate, 40);
    // A value out of range is replaced by the default, not moved to the nearest limit: -5 gives
    // 1000, and the angle of 120 gives 25.
    EXPECT_EQ(system->maxParticles, 1000);
    EXPECT_EQ(system->shape.shape, ParticleShape::Box);
    EXPECT_EQ(system->shape.angle, 25);
    // A burst with a bad field stays in the list, and only that field falls back.
    ASSERT_EQ(system->bursts.size(), 2u);
    EXPECT_EQ(system->bursts[1].probability, 1);
    const auto trail = bolt->GetComponentInChildren<TrailRenderer>();
    EXPECT_EQ(trail->time, 5);
    EXPECT_EQ(trail->minVertexDistance, 0.5f);
}

}  // namespace
}  // namespace velk::test
