// usage: sample_hero CONTENT_FOLDER
// Writes the hero's generated content into the content folder given: his skill act ("acts/") with the attack
// animation, a glow on him, a warning sector ahead, a ring that a projector throws on the ground under the act's target
// position and its picture, a chirp, a bolt that flies to that target with a trail and bursts into sparks there, and a
// shake of the camera where it lands; the act of his first leap, which leaves violet after-images of him along its
// rise; and the on-screen joystick's two pictures ("ui/").
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/io/file.h"
#include "base/math/scalar.h"
#include "engine/act/act_file_writer.h"
#include "engine/act/components/zoe_act_actor_effect.h"
#include "engine/act/components/zoe_act_actor_motion_shadow.h"
#include "engine/act/components/zoe_act_animator.h"
#include "engine/act/components/zoe_act_camera_shake.h"
#include "engine/act/components/zoe_act_projectile_effect.h"
#include "engine/act/components/zoe_act_scene_effect.h"
#include "engine/act/components/zoe_act_sound.h"
#include "engine/act/components/zoe_act_warning.h"
#include "logic/hero.h"
#include "runtime/graphics/resources/bitmap.h"

namespace {

using namespace velk::ZoEngine::Implement;

constexpr float LIFE = 2.5f;
/// When the bolt leaves his hand, and how long it flies.
constexpr float LAUNCH = 0.3f;
constexpr float FLIGHT = 0.6f;
/// How long the sparks of its impact fly.
constexpr float IMPACT = 0.6f;

velk::Bytes Skill() {
    ZoEActAnimator attack;
    attack.LocalLifeTime = 1;
    attack.ActionTrigger = "Attack";

    ZoEActActorEffect glow;
    glow.LocalLifeTime = 1.2f;
    glow.EffectName = "SkillGlow.prefab";
    glow.AttachToActor = true;

    ZoEActWarning warning;
    warning.LocalLifeTime = LAUNCH + FLIGHT;
    warning.WarningType = 0;
    warning.CircleAngle = 40;
    warning.OuterRadius = sample::Hero::SKILL_REACH;
    warning.EdgeWidth = 0.4f;
    warning.isIn2Out = true;
    warning.FillDuration = LAUNCH + FLIGHT;
    warning.MaxFillTimes = 1;
    warning.FillEdgeColor = {1, 0.9f, 0.4f, 1};
    warning.OuterEdgeColor = {1, 0.4f, 0.2f, 1};
    warning.WarningAlpha = 0.8f;
    // Clear of the rise and fall of the ground under it.
    warning.WorldOffset = {0, 0.15f, 0};

    // The mark where the bolt will land, there from the cast until its sparks have flown.
    ZoEActSceneEffect mark;
    mark.LocalLifeTime = LAUNCH + FLIGHT + IMPACT;
    mark.EffectName = "SkillMark.prefab";
    mark.IsTargetPosition = true;

    ZoEActSound chirp;
    chirp.TriggerTime = LAUNCH;
    chirp.SoundSN = sample::Hero::SKILL_VOICE;

    ZoEActProjectileEffect bolt;
    bolt.TriggerTime = LAUNCH;
    // It stays where it lands for as long as its burst of sparks lasts.
    bolt.LocalLifeTime = FLIGHT + IMPACT + 0.1f;
    bolt.DestroyDelay = IMPACT;
    bolt.EffectName = "SkillBolt.prefab";
    bolt.CasterBindPoint = "self";
    bolt.CasterOffset = {0, 1.4f, 0.5f};
    bolt.Time = FLIGHT;
    bolt.BezierOffsetRatio = {0, 0.3f, 0};

    ZoEActCameraShake shake;
    shake.TriggerTime = LAUNCH + FLIGHT;
    shake.LocalLifeTime = 0.5f;
    shake.MaxNumberOfShakes = 3;
    shake.ShakePositionAmount = {0.15f, 0.15f, 0};
    shake.ShakeRotationAmount = {0.5f, 0.5f, 0};
    shake.ShakeSpeed = 40;

    return ActFileWriter(LIFE, 0).Add(attack).Add(glow).Add(warning).Add(mark).Add(chirp).Add(bolt).Add(shake).Finish();
}

/// After-images every 50 ms of the leap's rise, each fading over 0.4 s: violet, paler towards their outline.
velk::Bytes Leap() {
    ZoEActActorMotionShadow shadows;
    shadows.LocalLifeTime = 1;
    shadows.ShadowNum = 12;
    shadows.IntervalTime = 0.05f;
    shadows.DisappearTime = 0.4f;
    shadows.MaxTime = 0.6f;
    shadows.ShadowColor = {0.55f, 0.2f, 0.95f, 1};
    shadows.ShadowEdgeColor = {0.85f, 0.7f, 1, 1};
    shadows.ShadowEdgeRange = 2;
    shadows.ShadowEdgeIntensity = 1;
    shadows.ShadowAlpha = 0.7f;
    shadows.HeroOnly = true;
    return ActFileWriter(1, 0).Add(shadows).Finish();
}

/// A white square of `size` pixels whose alpha `alphaAt` gives from a pixel's distance to the centre, as a part of
/// the radius, and the radius in pixels.
template <class AlphaAt>
velk::Bytes Round(int size, AlphaAt alphaAt) {
    velk::Bitmap picture = velk::Bitmap::OfSize(size, size);
    const float radius = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
            const float distance = std::sqrt(dx * dx + dy * dy) / radius;
            picture.PixelAt(x, y) = {255, 255, 255, velk::Math::ToInt<std::uint8_t>(alphaAt(distance, radius) * 255)};
        }
    return picture.EncodePng();
}

/// A white disc of `size` pixels across, whose alpha is `fill` inside and `rim` on its outer tenth, smooth at the edge.
velk::Bytes Disc(int size, float fill, float rim) {
    return Round(size, [&](float distance, float radius) {
        return (distance > 0.9f ? rim : fill) * velk::Math::Clamp01((1 - distance) * radius);
    });
}

/// A white ring of `size` pixels across, between `inner` and the edge as parts of the radius, soft at both edges.
velk::Bytes Ring(int size, float inner) {
    return Round(size, [&](float distance, float radius) {
        return velk::Math::Clamp01(std::min(1 - distance, distance - inner) * radius * 0.5f);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_hero CONTENT_FOLDER\n");
        return 1;
    }
    const std::string content = argv[1];
    velk::Directory::Create(content + "/acts");
    velk::File::Replace(content + "/acts/" + sample::Hero::SKILL, Skill());
    velk::File::Replace(content + "/acts/SkillMark.png", Ring(128, 0.72f));
    velk::File::Replace(content + "/acts/" + sample::Hero::LEAP, Leap());
    velk::File::Replace(content + "/ui/" + sample::Hero::JOYSTICK_BASE, Disc(256, 0.2f, 0.6f));
    velk::File::Replace(content + "/ui/" + sample::Hero::JOYSTICK_THUMB, Disc(128, 0.7f, 0.9f));
    return 0;
}
