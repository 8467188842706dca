#pragma once

#include <memory>

#include "base/math/vector.h"

namespace velk {
namespace ZoEngine {
class IZoEActorEntity;
class IZoEEntityAct;
}  // namespace ZoEngine
}  // namespace velk

namespace sample {

/// The player's hero in the valley, made each time it is entered and given back when it is left: the generated
/// character as a hero actor, the rig camera that follows him, orbits and keeps clear of the ground and the house,
/// and his controls. He walks by the keys (W, A, S, D), the on-screen joystick or a tap or click on the ground (a
/// path over the navigation mesh), leaps with Space (a second press chains a second leap, after which he glides
/// down), turns the camera with the right mouse button held, and casts his skill with the up arrow. Main thread only.
struct Hero {
    /// The skill's act: the attack animation, a glow on him, a bolt that flies ahead, a chirp, a shake of the camera
    /// and a warning sector on the ground.
    static constexpr const char* SKILL = "HeroSkill.bytes";
    /// The act of the first leap of a flight: violet after-images of him along its rise.
    static constexpr const char* LEAP = "HeroLeap.bytes";
    static constexpr const char* JOYSTICK = "Joystick.prefab";
    /// The joystick's pictures: its ring and its thumb.
    static constexpr const char* JOYSTICK_BASE = "JoystickBase.png";
    static constexpr const char* JOYSTICK_THUMB = "JoystickThumb.png";
    /// How far ahead the skill's bolt flies, and the camera's distance behind him.
    static constexpr float SKILL_REACH = 8;
    static constexpr float CAMERA_DISTANCE = 7;
    /// Degrees that the camera turns round him for each pixel that the mouse moves with the right button held.
    static constexpr float ORBIT_PER_PIXEL = 0.3f;
    /// Rows of the Voice table: the rain round him while it rains, the music while he is in the valley, and his
    /// skill's chirp. His footsteps come from the events of his walk.
    static constexpr int RAIN_VOICE = 3;
    static constexpr int MUSIC_VOICE = 4;
    static constexpr int SKILL_VOICE = 5;

    /// From now on a hero comes with each entry into the valley.
    static void Start();
    static void Stop();

    /// Once his model is in and he stands in the valley; null otherwise.
    static std::shared_ptr<velk::ZoEngine::IZoEActorEntity> Actor();
    static velk::Vector3 Position();

    /// One frame of steering along a ground direction (x, z); zero lets go. In a leap it steers the glide.
    static void Steer(velk::Vector2 direction);
    /// Walks round what is in the way to the ground under `target`; false when there is no path.
    static bool WalkTo(velk::Vector3 target);
    /// A tap or click at a screen point: walks to the ground that it shows. False when it shows none.
    static bool TapGround(velk::Vector2 screen);
    /// Leaps, or chains the second leap while the first flies. False when he can't.
    static bool Jump();
    static bool IsLeaping();
    /// The leaps of the present flight: 0 on the ground, 2 once the second is chained.
    static int Leaps();
    /// Turns the camera round him by `degrees` (positive to the right).
    static void Orbit(float degrees);
    /// The heading that the camera looks at him from, in degrees; 0 without a hero.
    static float CameraHeading();
    /// The point above his feet that the camera frames.
    static velk::Vector3 CameraTarget();
    /// Plays the skill towards the point `SKILL_REACH` ahead of him; null without a hero.
    static std::shared_ptr<velk::ZoEngine::IZoEEntityAct> CastSkill();
};

}  // namespace sample
