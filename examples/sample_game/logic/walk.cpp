#include "logic/walk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/support/d.h"
#include "app/time/timer_mod.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "camera/i_zoe_camera.h"
#include "camera/zoe_camera.h"
#include "engine/core/zoe_layer_def.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "input/input_mod.h"
#include "logic/cutscene.h"
#include "logic/hero.h"
#include "logic/home.h"
#include "logic/lobby.h"
#include "logic/long_run.h"
#include "logic/npcs.h"
#include "logic/settings_screen.h"
#include "logic/valley.h"
#include "logic/valley_weather.h"
#include "render/actor/behaviours/anim_event_receiver.h"
#include "render/environment/day_and_night_driver.h"
#include "render/environment/environment_region.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "render/environment/rain_driver.h"
#include "render/environment/snow_driver.h"
#include "render/lighting/projection/projector_renderer_pass.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/audio/audio_system.h"
#include "runtime/camera_rig/rig_collider.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/components/trail_renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/input/input.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/application.h"
#include "runtime/system/clock.h"
#include "runtime/system/screen.h"
#include "runtime/system/settings.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/ui_rect.h"
#include "runtime/video/video_player.h"
#include "tools/character_model.h"
#include "ui/controls/lazy_load_image.h"

namespace sample {
namespace {

using namespace velk;
using ZoEngine::ZoERoot;

/// Sound is measured in blocks of 10 ms; a footstep begins where a block is louder than the floor and this much
/// louder than the block 30 ms before.
constexpr int BLOCKS_A_SECOND = 100;
constexpr float ONSET_FLOOR = 0.05f;
constexpr float ONSET_JUMP = 3;
constexpr std::size_t ONSET_LAG = 3;
/// Running at his speed he steps four times a second once he is under way; he walks for 2.5 s at least, and on until
/// two steps have been heard apart.
constexpr float KEY_WALK_SECONDS = 2.5f;
constexpr int STEPS_TO_HEAR = 2;
/// Pixels round the point where the hero should be that are searched for his tunic.
constexpr int HERO_SEARCH = 6;
/// How far towards night dusk is, and the frames over which the ground is measured: the darkest of them counts, so
/// that a flash of lightning does not.
constexpr float DUSK = 0.6f;
constexpr int FRAMES_MEASURED = 8;
/// The rain must darken the ground by this share at least, and the snow take this share at least of the colour of the
/// house's roof.
constexpr float RAIN_DARKENS = 0.05f;
constexpr float SNOW_WHITENS = 0.5f;
/// Of the meadow below and right of the hero, the pixels that must change between two frames half a second apart as
/// its grass sways.
constexpr int GRASS_SWAYS = 20;
/// Seconds for which the pair of grass frames is taken again while too little of it is seen to move.
constexpr float GRASS_PATIENCE = 8;
/// Metres of the hero's height, and pixels round his box on the screen, that the grass's check leaves out, and the
/// metres round his feet in which the grass bends away from him.
constexpr float HERO_HEIGHT = 2;
constexpr float HERO_MARGIN = 6;
constexpr float BEND_RADIUS = 2;
/// In front of the house's south wall, whose far side the camera is turned to look from.
constexpr Vector3 BY_THE_HOUSE{-16, 0, 10.5f};
/// The longest that a stretch which waits for frames, a load or an act may take, on the walk's clock: it fails only
/// when something hangs, never because a busy machine draws a few frames a second.
constexpr float PATIENCE = 20;
/// Seconds for the lobby's window and pictures to load again.
constexpr float LOBBY_SECONDS = 1.5f;
/// Seconds into the first leap when Space is pressed again to chain the second. A press shows a frame later, and is
/// made again if that frame came too late for it.
constexpr float CHAIN_AFTER = 0.35f;
/// Pixels, of every four, of the skill's glow and warning that must be seen in its frame.
constexpr int SKILL_PIXELS = 200;
/// The most seconds that a frame moves the walk's clock by, however long it took to draw: the leaps, the waits and
/// the walk's patience then go by frames on a busy machine, as they do on an idle one.
constexpr double LONGEST_FRAME = 1.0 / 10;
/// Seconds that each frame moves the clock by while the skill is watched, however long the frame took: the bolt's
/// flight of 0.6 s and its trail of 0.35 s then span many frames even when a busy machine draws two a second.
constexpr double SKILL_STEP = 1.0 / 24;
/// How much longer than wide the bolt's pale blue must stretch to be a bolt with its trail, and how many spots of it
/// must be apart, within `SPARKS_REACH` metres of where it landed, to be its burst of sparks.
constexpr float TRAIL_STRETCH = 2.75f;
constexpr int BURST_SPOTS = 8;
constexpr float SPARKS_REACH = 3;
constexpr float FROM_BEHIND_THE_HOUSE = 180;
/// The object of the bolt's effect whose particles are the sparks of its impact, and the objects of the skill's glow
/// and warning.
constexpr std::string_view SPARKS = "Impact";
constexpr std::string_view GLOW = "SkillGlow";
constexpr std::string_view WARNING = "WarningSector";
/// The middle of the home grid, which lies between the path and the house.
constexpr Vector3 ON_THE_GRID{-16, 0, 6};
/// Pixels that a dragging hand moves the pointer by in one frame.
constexpr float DRAG_STEP = 30;
/// How far the finger pushes the on-screen stick up from its middle, and how far it must walk him away.
constexpr float STICK_PUSH = 80;
constexpr float STICK_WALKS = 1.5f;
/// Of the skill's mark, the pixels that must be seen in one frame, and how far its middle may lie from the point under
/// the skill's target, as a part of the screen's width.
constexpr int MARK_PIXELS = 150;
constexpr float MARK_OFF = 0.08f;
/// Points of the house's front wall: either side of the lamp and a little below it (he may stand before one of them),
/// and along the wall beyond its reach. At night the wall by the lamp must be this many times as bright as beyond.
constexpr Vector3 WALL_LEFT_OF_THE_LAMP{-19.1f, 1.4f, 12.5f};
constexpr Vector3 WALL_RIGHT_OF_THE_LAMP{-17.5f, 1.4f, 12.5f};
constexpr Vector3 WALL_BEYOND_THE_LAMP{-13.3f, 1.4f, 12.5f};
constexpr float LAMP_BRIGHTENS = 1.8f;
/// Points of the roof's front slope, which the camera sees over his shoulder before the house: across it, and a third
/// and two thirds of the way from the eaves (3 m up, 11.9 m along z) to the ridge (5.2 m up, 15 m along z).
constexpr Vector3 ROOF_POINTS[] = {{-18.5f, 3.73f, 12.93f}, {-16, 3.73f, 12.93f}, {-13.5f, 3.73f, 12.93f},
                                   {-18.5f, 4.47f, 13.97f}, {-16, 4.47f, 13.97f}, {-13.5f, 4.47f, 13.97f}};
/// East of the pond, from where the camera looks west across it at the house's east wall, whose points (at heights of
/// 0.8 to 2.4 m) must be seen reflected in the water at no fewer than `WALL_REFLECTED` of nine.
constexpr Vector3 BEYOND_THE_POND{2.5f, 0, 18.6f};
constexpr float ACROSS_THE_POND = -90;
constexpr float EAST_WALL = -12.5f;
constexpr int WALL_REFLECTED = 6;
/// Towards night at dawn, when the flight is played again; and how much brighter the flare makes the sun's point and
/// its ring 1.3 of the way from the sun through the screen's middle than the frames without it, 0 to 255, where
/// points of the sky beside them change by less than `FLARE_ELSEWHERE`.
constexpr float DAWN = 0.4f;
constexpr float FLARE_GLOW = 40;
constexpr float FLARE_RING = 15;
constexpr float FLARE_ELSEWHERE = 6;
/// Pairs of frames, with the flare and without, that are compared before the rest of the flight is skipped.
constexpr int FLARE_PAIRS = 4;

/// Seconds between the two frames in which the lobby's board must show its bar in different places, and by how many
/// pixels at least it must have moved; the bar crosses the board in two seconds.
constexpr float BOARD_SECONDS = 0.3f;
constexpr int BAR_MOVES = 3;
/// Pixels, of every four, of his violet after-images that the frame of his leap must show at the most.
constexpr int AFTER_IMAGE_PIXELS = 60;

/// The quality screen's five levels, best first. They are measured in passes, best first and lowest first in turn, so
/// that the machine's load, which drifts while they are measured, weighs on every level alike; in each pass a level's
/// frames settle, and then the processor time of each of the frames measured is taken. A level costs the median of
/// its frames over all passes.
constexpr Quarv::Quality::MirvQualityType QUALITY_LEVELS[] = {
    Quarv::Quality::MirvQualityType::UltraHigh, Quarv::Quality::MirvQualityType::High,
    Quarv::Quality::MirvQualityType::Mid, Quarv::Quality::MirvQualityType::Low,
    Quarv::Quality::MirvQualityType::UltraLow};
constexpr std::size_t LEVEL_COUNT = std::size(QUALITY_LEVELS);
constexpr std::size_t COST_PASSES = 4;
constexpr int SETTLING_FRAMES = 3;
constexpr std::size_t COSTED_FRAMES = 8;
/// The lowest level may cost at most this share of the highest.
constexpr double LOWEST_COSTS = 0.5;
/// A level may cost more than the next higher one by as many standard errors of the difference of their costs: of two
/// levels that cost the same, the lower comes out dearer by more than that about once in 30,000 comparisons, and a
/// walk makes four. A frame's processor
/// time varies by 6 to 10 % on a shared machine, and more when it is crowded, so that with 32 frames a level is
/// allowed some 3 to 16 % more than the next higher one.
constexpr double ERRORS_APART = 4;

/// One stretch of the walk: `begin` starts it, and it ends when `done` holds or its time runs out, which fails it.
struct Step {
    std::string name;
    std::function<void()> begin;
    std::function<bool()> done;
    float seconds;
};

struct State {
    std::vector<Step> steps;
    std::size_t at = 0;
    float began = 0;
    bool begun = false;
    std::vector<std::string> failures;
    std::string frames;

    // The sound of the loopback output, kept as loudness blocks while `listening`.
    std::vector<float> samples;
    double owed = 0;
    int blockFill = 0;
    double blockSum = 0;
    bool listening = false;
    std::vector<float> blocks;

    // What the stretches leave for the ones after them.
    Vector3 tapTarget;
    float ground = 0;
    float highest = 0;
    std::optional<float> leapt;
    bool chainPressed = false;
    bool chained = false;
    /// A right-button drag under way: pixels still to move, where the pointer is, and whether it was let go.
    float dragLeft = 0;
    Vector2 pointer;
    bool dragReleased = false;
    Vector2 stick;
    Vector3 stickFrom;
    /// Where he was when he last moved, and since when he has stood there.
    Vector3 lastPlace;
    float stillSince = 0;
    std::optional<bool> leftClean;
    std::optional<Bitmap> pending;
    std::string pendingName;
    /// Frames still to measure the ground in, the darkest median so far and its frame.
    int measuring = 0;
    float darkest = 0;
    std::optional<Bitmap> darkestFrame;
    float dryGround = 0;
    float clearTint = 0;
    /// The frame in which the villagers were last left out of the picture, for the ground or the grass, and the first
    /// frame of the grass and where he stood in it.
    std::int64_t withoutVillagers = 0;
    std::optional<Bitmap> grassFrame;
    Rect grassHero;
    float grassAt = 0;
    float heading = 0;
    std::optional<float> castAt;
    bool watchingSkill = false;
    int skillShown = 0;
    bool skillHeroShown = false;
    std::optional<Bitmap> skillFrame;
    /// Whether the bolt has been seen with its trail, in which frame the most of it, and its burst after that.
    bool trailSeen = false;
    float trailStretch = 0;
    int burstSpots = 0;
    /// The ground under the skill's target, and how much of its mark was seen there at the most.
    Vector3 markAt;
    int markPixels = 0;
    float markOff = 1;
    /// While the flight is watched for the sun's flare: whether the frame being drawn has it, the last frame read with
    /// it, and the most that it added at the sun, at its ring and beside them.
    bool watchingFlare = false;
    bool flareDrawn = false;
    std::optional<Bitmap> withFlare;
    float flareGlow = 0;
    float flareRing = 0;
    float flareElsewhere = 0;
    int flarePairs = 0;
    std::optional<Bitmap> flareFrame;
    int round = 0;
    /// Where the lobby's board showed its bar in the first of its two frames.
    std::optional<int> barAt;
    /// While he leaps, the most of his after-images that a frame has shown, and that frame.
    bool watchingLeap = false;
    int afterImages = 0;
    std::optional<Bitmap> leapFrame;
    /// The level in force before the quality screen was first used, and while a level is measured: the frames still
    /// to settle, the processor time at the last frame and each frame's since; and of every level, the cost of each
    /// frame measured, the median of each pass and its last frame.
    Quarv::Quality::MirvQualityType levelBefore = Quarv::Quality::MirvQualityType::None;
    bool costing = false;
    int settling = 0;
    double processorAt = 0;
    std::vector<double> frameCosts;
    std::array<std::vector<double>, LEVEL_COUNT> levelFrameCosts;
    std::array<std::array<double, COST_PASSES>, LEVEL_COUNT> passCosts{};
    std::array<std::optional<Bitmap>, LEVEL_COUNT> levelFrames;
};

std::optional<State> state;

/// The clock that was current when the walk began, except that it moves by at most a step from one `Step` to the
/// next, so that what the frames show goes by frames however long a busy machine takes to draw them. It stays behind
/// the clock it follows by the time held back until the walk ends; it never goes back. Under a driven clock, as in
/// the tests, it follows the driven one.
class WalkClock final : public Clock {
public:
    double Elapsed() const override {
        const std::scoped_lock lock(m_mutex);
        return Now();
    }
    DateTime UtcNow() const override { return Followed().UtcNow(); }
    TimeSpan ZoneOffsetAt(DateTime utc) const override { return Followed().ZoneOffsetAt(utc); }
    bool Sleep(double seconds, const std::stop_token& stop) override { return Followed().Sleep(seconds, stop); }

    /// From now on it moves by at most `seconds` until the next `Step`.
    void Step(double seconds) {
        const std::scoped_lock lock(m_mutex);
        if (!m_followed) {
            m_followed = &Clock::Current();
            m_from = m_followed.load()->Elapsed();
        } else {
            m_from = Now();
        }
        m_followedFrom = m_followed.load()->Elapsed();
        m_until = m_from + seconds;
        if (!m_scope)
            m_scope.emplace(*this);
    }
    /// The followed clock again, which is ahead by the time held back.
    void End() {
        const std::scoped_lock lock(m_mutex);
        m_scope.reset();
        m_followed = nullptr;
    }

private:
    Clock& Followed() const {
        Clock* const followed = m_followed;
        return followed ? *followed : Clock::Desktop();
    }
    double Now() const { return std::min(m_from + (Followed().Elapsed() - m_followedFrom), m_until); }

    mutable std::mutex m_mutex;
    /// Read without the lock by the threads that sleep on it.
    std::atomic<Clock*> m_followed = nullptr;
    double m_from = 0, m_followedFrom = 0, m_until = 0;
    std::optional<Clock::Scope> m_scope;
};

WalkClock frameClock;

float Now() {
    return Time::UnscaledNow();
}

void Fail(std::string what) {
    D::log("The walk failed: {0}", what);
    state->failures.push_back(std::move(what));
}

void Check(bool held, const std::string& what) {
    if (held)
        D::log("The walk: {0}.", what);
    else
        Fail(what);
}

/// On a later entry too, the input module's images are those of the window that this entry brought.
bool JoystickShown() {
    const ZoEGame::InputMod& input = ZoEGame::InputMod::Inst();
    return input.imgJoystick && input.imgThumb && input.imgJoystick->SpriteName() == Hero::JOYSTICK_BASE &&
           input.imgThumb->SpriteName() == Hero::JOYSTICK_THUMB;
}

Ref<Camera> MainCamera() {
    const auto camera = ZoERoot::ZoECameraImp();
    return camera ? camera->GetCamera() : Ref<Camera>();
}

/// How far the camera stands from the point it frames, and its heading.
float CameraDistance() {
    return Vector3::Distance(MainCamera()->GetTransform()->Position(), Hero::CameraTarget());
}

float CameraHeading() {
    const Vector3 forward = MainCamera()->GetTransform()->Forward();
    return std::atan2(forward.x, forward.z) * 180 / 3.14159265f;
}

/// The difference of two headings, -180 to 180.
float Turned(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

bool FirstRound() {
    return state->round == 0;
}

// Sound ------------------------------------------------------------------------------------------------------------

bool HasLoopback() {
    AudioSystem& audio = AudioSystem::Instance();
    return audio.IsValid() && audio.Settings().output == AudioOutput::Loopback;
}

/// Mixes the loopback output for the time that the frame took, so that sounds play and end in real time.
void RenderSound() {
    if (!HasLoopback())
        return;
    AudioSystem& audio = AudioSystem::Instance();
    state->owed += static_cast<double>(Time::UnscaledDeltaTime()) * audio.SampleRate();
    const auto frames = std::min(static_cast<std::size_t>(state->owed), state->samples.size() / 2);
    state->owed -= static_cast<double>(frames);
    const std::span<float> mixed(state->samples.data(), frames * 2);
    audio.Render(mixed);
    if (!state->listening)
        return;
    const int perBlock = audio.SampleRate() / BLOCKS_A_SECOND;
    for (std::size_t i = 0; i < frames; ++i) {
        const double mono = 0.5 * (mixed[2 * i] + mixed[2 * i + 1]);
        state->blockSum += mono * mono;
        if (++state->blockFill == perBlock) {
            state->blocks.push_back(static_cast<float>(std::sqrt(state->blockSum / perBlock)));
            state->blockFill = 0;
            state->blockSum = 0;
        }
    }
}

/// The blocks where the sound jumps up above the floor: one for each footstep heard, or for steps that started
/// together in one long frame. The tune swells too slowly to jump, and stays under the floor.
int Onsets(const std::vector<float>& blocks) {
    int onsets = 0;
    std::size_t last = 0;
    for (std::size_t i = ONSET_LAG; i < blocks.size(); ++i)
        if (blocks[i] > ONSET_FLOOR && blocks[i] > ONSET_JUMP * blocks[i - ONSET_LAG] &&
            (onsets == 0 || i > last + ONSET_LAG)) {
            ++onsets;
            last = i;
        }
    return onsets;
}

// Frames -----------------------------------------------------------------------------------------------------------

bool Drawing() {
    return !state->frames.empty();
}

/// The hero's screen point now; the frame that is read at the next update was drawn from this pose.
Vector2 HeroOnScreen() {
    const Ref<Camera> camera = MainCamera();
    const Vector3 point = camera->WorldToScreenPoint(Hero::Position() + Vector3{0, 1.4f, 0});
    return {point.x, point.y};
}

bool IsTunic(Color32 pixel) {
    const float r = pixel.r, g = pixel.g, b = pixel.b;
    return r > 100 && r > 2 * g && r > 2 * b;
}

/// Whether his tunic shows round the screen point `hero`.
bool HeroIn(const Bitmap& frame, Vector2 hero) {
    const int x0 = static_cast<int>(hero.x), y0 = static_cast<int>(hero.y);
    for (int y = y0 - HERO_SEARCH; y <= y0 + HERO_SEARCH; ++y)
        for (int x = x0 - HERO_SEARCH; x <= x0 + HERO_SEARCH; ++x)
            if (x >= 0 && y >= 0 && x < frame.width && y < frame.height && IsTunic(frame.PixelAt(x, y)))
                return true;
    return false;
}

void CheckSkyAndHero(const Bitmap& frame, Vector2 hero, Color clear) {
    // Hills may rise into the top row, but where they don't the sky must be drawn over the cleared screen.
    const Color32 cleared = Color32::From(clear);
    int bare = 0;
    for (int x = 0; x < frame.width; ++x) {
        const Color32 pixel = frame.PixelAt(x, frame.height - 1);
        bare += std::abs(pixel.r - cleared.r) + std::abs(pixel.g - cleared.g) + std::abs(pixel.b - cleared.b) <= 6;
    }
    Check(bare < frame.width / 10,
          Format("the sky is drawn: {0} of {1} pixels of the top row are the clear colour", bare, frame.width));
    Check(HeroIn(frame, hero), Format("the hero is drawn where he stands, at ({0}, {1}) on the screen",
                                      static_cast<int>(hero.x), static_cast<int>(hero.y)));
}

/// The colours of the skill's glow and warning: the glow's gold and the warning's yellow and orange. Neither the sand
/// of the path, the grass, the water, the sky nor the bolt, which its own checks look for, comes near them.
bool IsSkillEffect(Color32 pixel) {
    const int r = pixel.r, g = pixel.g, b = pixel.b;
    const bool gold = r > 200 && g > 140 && b < 90;
    const bool warning = r > 230 && b < 90 && g > 70;
    return gold || warning;
}

/// How much of the skill's glow and warning the frame shows, in one pixel of every four.
int SkillShown(const Bitmap& frame) {
    int shown = 0;
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2)
            shown += IsSkillEffect(frame.PixelAt(x, y));
    return shown;
}

/// The bolt's pale blue, its trail's fading tail and its sparks over the grass and the path included; neither the
/// water, the sky nor the villagers come near it.
bool IsBolt(Color32 pixel) {
    const int r = pixel.r, g = pixel.g, b = pixel.b;
    return r < 170 && g > 150 && b > 150 && b > r + 40 && b + 40 > g;
}

/// How the bolt's pale blue lies in a frame: how much longer than wide it stretches (the square root of the ratio
/// of its spread along its longest and its shortest axis), and in how many spots of four pixels or more.
struct BoltShape {
    int pixels = 0;
    float stretch = 0;
    int spots = 0;
    /// Of the spots, those whose middle lies within the circle asked for.
    int spotsWithin = 0;
};

/// A circle on the screen, in pixels.
struct ScreenCircle {
    Vector2 middle;
    float radius = 0;

    bool Contains(Vector2 point) const { return Vector2::Distance(point, middle) <= radius; }
};

BoltShape ShapeOfBolt(const Bitmap& frame, std::optional<ScreenCircle> within = std::nullopt) {
    const int width = frame.width, height = frame.height;
    std::vector<std::uint8_t> bolt(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    BoltShape shape;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsBolt(frame.PixelAt(x, y))) {
                bolt[static_cast<std::size_t>(y * width + x)] = 1;
                ++shape.pixels;
                sx += x, sy += y, sxx += double(x) * x, syy += double(y) * y, sxy += double(x) * y;
            }
    if (shape.pixels < 4)
        return shape;
    const double n = shape.pixels, mx = sx / n, my = sy / n;
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    const double half = (cxx + cyy) / 2, apart = std::sqrt((cxx - cyy) * (cxx - cyy) / 4 + cxy * cxy);
    shape.stretch = static_cast<float>(std::sqrt((half + apart) / std::max(half - apart, 0.25)));
    std::vector<int> open;
    for (int start = 0; start < width * height; ++start) {
        if (bolt[static_cast<std::size_t>(start)] != 1)
            continue;
        int size = 0;
        Vector2 sum;
        open.assign(1, start);
        bolt[static_cast<std::size_t>(start)] = 2;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            ++size;
            const int x = at % width, y = at / width;
            sum += Vector2(static_cast<float>(x), static_cast<float>(y));
            for (const int next : {x > 0 ? at - 1 : -1, x + 1 < width ? at + 1 : -1, y > 0 ? at - width : -1,
                                   y + 1 < height ? at + width : -1})
                if (next >= 0 && bolt[static_cast<std::size_t>(next)] == 1) {
                    bolt[static_cast<std::size_t>(next)] = 2;
                    open.push_back(next);
                }
        }
        shape.spots += size >= 4;
        shape.spotsWithin += size >= 4 && within && within->Contains(sum / static_cast<float>(size));
    }
    return shape;
}

/// Where the bolt's sparks fly on the screen, and how far round: once their burst has begun, so that the pieces into
/// which villagers passing in front may cut the bolt's trail in flight are not taken for them.
std::optional<ScreenCircle> SparksOnScreen() {
    for (const Ref<ParticleSystem>& sparks : Scene::FindComponents<ParticleSystem>()) {
        if (sparks->GetSceneObject()->Name() != SPARKS || sparks->ParticleCount() == 0)
            continue;
        const Ref<Camera> camera = MainCamera();
        const Vector3 landed = sparks->GetTransform()->Position();
        const Vector3 middle = camera->WorldToScreenPoint(landed);
        const Vector3 side = camera->WorldToScreenPoint(landed + camera->GetTransform()->Right() * SPARKS_REACH);
        if (middle.z <= camera->nearClip)
            return std::nullopt;
        return ScreenCircle{{middle.x, middle.y}, Vector2::Distance({middle.x, middle.y}, {side.x, side.y})};
    }
    return std::nullopt;
}

/// Whether the package's settings switch `feature` off for the walk, to show that its check fails without it.
bool Without(std::string_view feature) {
    for (const std::string& name : Split(Settings::Get(Walk::WITHOUT_SETTING), ","))
        if (Trim(name) == feature)
            return true;
    return false;
}

/// The magenta of the ring that the skill's projector throws on the ground; nothing else in the valley comes near it.
bool IsMark(Color32 pixel) {
    const int r = pixel.r, g = pixel.g, b = pixel.b;
    return r > 150 && b > 110 && g + 80 < std::min(r, b);
}

/// How much of the skill's mark a frame shows, and how far its middle lies from `target`'s screen point.
void SeeMark(const Bitmap& frame) {
    const Vector3 target = MainCamera()->WorldToScreenPoint(state->markAt);
    int pixels = 0;
    double sx = 0, sy = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (IsMark(frame.PixelAt(x, y))) {
                ++pixels;
                sx += x;
                sy += y;
            }
    if (pixels <= state->markPixels)
        return;
    state->markPixels = pixels;
    state->markOff = static_cast<float>(std::hypot(sx / pixels - target.x, sy / pixels - target.y)) /
                     static_cast<float>(frame.width);
}

/// The valley's driver of the sun's flare.
Ref<ES::LensFlareDriver> FlareDriver() {
    const auto drivers = Scene::FindComponents<ES::LensFlareDriver>();
    return drivers.empty() ? Ref<ES::LensFlareDriver>() : drivers.front();
}

/// The driver's switch by clear day, and the flare with it at once.
void SwitchFlare(bool on) {
    if (const Ref<ES::LensFlareDriver> driver = FlareDriver()) {
        driver->m_DayDefaultEnabled = on;
        driver->SetFlareEnabled(on);
    }
}

/// The brightness, 0 to 255, of a frame at a point of the picture's -1 to 1.
float BrightnessOfView(const Bitmap& frame, Vector2 at) {
    const int x = static_cast<int>((at.x + 1) / 2 * static_cast<float>(frame.width));
    const int y = static_cast<int>((at.y + 1) / 2 * static_cast<float>(frame.height));
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
        return -1;
    const Color32 pixel = frame.PixelAt(x, y);
    return 0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b;
}

/// While the flight looks up into the sun it turns no further and every frame is read, the flare switched on and
/// off by turns: between a frame with it and the next without, the flare's glow at the sun and its ring on the line
/// through the middle must brighten, and the sky beside them must not change. The sun stands where the light comes
/// from, as far as the camera sees.
void WatchFlare() {
    if (!state->watchingFlare || !Cutscene::IsPlaying() || !Drawing())
        return;
    const bool drawn = state->flareDrawn;
    Bitmap frame = GraphicsDevice::Current().ReadScreen();
    const Ref<Camera> camera = MainCamera();
    const Transform& sun = *Scene::FindObject("Sun")->GetTransform();
    const Vector3 viewport =
        camera->WorldToViewportPoint(camera->GetTransform()->Position() - sun.Forward() * (camera->farClip * 0.99f));
    const Vector2 light(viewport.x * 2 - 1, viewport.y * 2 - 1);
    const Vector2 ring = light * (1 - 1.3f), aside{0.35f, 0};
    const bool inSight = viewport.z > 0 && std::abs(light.x) < 0.9f && std::abs(light.y) < 0.9f;
    if (inSight && !drawn && state->withFlare) {
        ++state->flarePairs;
        const Bitmap& with = *state->withFlare;
        const auto gain = [&](Vector2 at) { return BrightnessOfView(with, at) - BrightnessOfView(frame, at); };
        const float glow = gain(light), atRing = gain(ring);
        const float elsewhere = std::max({std::abs(gain(ring + aside)), std::abs(gain(ring - aside)),
                                          std::abs(gain(light + aside * 2)), std::abs(gain(light - aside * 2))});
        const auto score = [](float atSun, float atRing) { return std::min(atSun / FLARE_GLOW, atRing / FLARE_RING); };
        if (score(glow, atRing) > score(state->flareGlow, state->flareRing)) {
            state->flareGlow = glow;
            state->flareRing = atRing;
            state->flareElsewhere = elsewhere;
            state->flareFrame = with;
        }
    }
    if (drawn)
        state->withFlare = std::move(frame);
    state->flareDrawn = !drawn && !Without("flare");
    SwitchFlare(state->flareDrawn);
}

/// While the skill plays, every frame is read. The clock moves by whole frames of `SKILL_STEP`, so that what the
/// skill shows is seen however slowly the frames come; its effects arrive as their models load. The bolt must be seen
/// flying with its trail, one streak of its pale blue, and then bursting into sparks. The frame that shows the bolt
/// with the longest trail is kept, or else the one that shows most of the skill; a frame in which he can be seen is
/// kept over one where a villager passing in front hides him; he stands still while he casts.
void WatchSkill() {
    if (!state->watchingSkill)
        return;
    if (!Drawing())
        return;
    Bitmap frame = GraphicsDevice::Current().ReadScreen();
    SeeMark(frame);
    const std::optional<ScreenCircle> sparks = state->trailSeen ? SparksOnScreen() : std::nullopt;
    const BoltShape bolt = ShapeOfBolt(frame, sparks);
    const bool streak = bolt.spots <= 2 && bolt.stretch >= TRAIL_STRETCH && state->burstSpots < BURST_SPOTS;
    if (sparks)
        state->burstSpots = std::max(state->burstSpots, bolt.spotsWithin);
    const bool heroShown = HeroIn(frame, HeroOnScreen());
    if (state->skillHeroShown && !heroShown)
        return;
    if (streak && bolt.stretch > state->trailStretch) {
        state->trailSeen = true;
        state->trailStretch = bolt.stretch;
        state->skillHeroShown = heroShown;
        state->skillShown = std::max(state->skillShown, SkillShown(frame));
        state->skillFrame = std::move(frame);
        return;
    }
    if (state->trailSeen)
        return;
    if (const int shown = SkillShown(frame); shown > state->skillShown || (heroShown && !state->skillHeroShown)) {
        state->skillHeroShown = heroShown;
        state->skillShown = shown;
        state->skillFrame = std::move(frame);
    }
}

/// Asks for the frame being drawn now: it is read and kept at the next update.
void Snap(const std::string& name) {
    if (Drawing() && FirstRound())
        state->pendingName = name;
}

void KeepPending() {
    if (state->pendingName.empty() || !Drawing())
        return;
    Bitmap frame = GraphicsDevice::Current().ReadScreen();
    File::Replace(state->frames + "-" + state->pendingName + ".png", frame.EncodePng());
    state->pending = std::move(frame);
    state->pendingName.clear();
}

/// Each pixel of the grass below and to the right of the hero.
void ForEachGroundPixel(const Bitmap& frame, const std::function<void(int, int)>& visit) {
    for (int y = frame.height * 4 / 100; y < frame.height * 28 / 100; y += 2)
        for (int x = frame.width * 62 / 100; x < frame.width * 95 / 100; x += 2)
            visit(x, y);
}

/// Each pixel of the meadow right of the path, below and to the right of the hero, where the grass is seen to sway.
void ForEachMeadowPixel(const Bitmap& frame, const std::function<void(int, int)>& visit) {
    for (int y = frame.height * 2 / 100; y < frame.height * 50 / 100; y += 2)
        for (int x = frame.width * 60 / 100; x < frame.width * 98 / 100; x += 2)
            visit(x, y);
}

/// Where the hero stands on the screen, with the grass round him that he bends and the shadow that he throws, so that
/// neither his own movements, the grass that he pushes aside nor his shadow counts as grass that sways: his head, the
/// ground `BEND_RADIUS` round his feet and the tip of his shadow, and a margin of a tenth of his height besides.
Rect HeroBox() {
    const Ref<Camera> camera = MainCamera();
    if (!camera)
        return {};
    const Ref<SceneObject> sun = Scene::FindObject("Sun");
    const Vector3 light = sun ? sun->GetTransform()->Forward() : Vector3{0, -1, 0};
    const Vector3 feet = Hero::Position();
    std::vector<Vector3> points = {feet + Vector3{0, HERO_HEIGHT, 0}, feet + Vector3{BEND_RADIUS, 0, 0},
                                   feet - Vector3{BEND_RADIUS, 0, 0}, feet + Vector3{0, 0, BEND_RADIUS},
                                   feet - Vector3{0, 0, BEND_RADIUS}};
    if (light.y < -0.05f)
        points.push_back(feet + Vector3{light.x, 0, light.z} * (HERO_HEIGHT / -light.y));
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Vector3& point : points) {
        const Vector3 screen = camera->WorldToScreenPoint(point);
        left = std::min(left, screen.x), right = std::max(right, screen.x);
        bottom = std::min(bottom, screen.y), top = std::max(top, screen.y);
    }
    const float margin = HERO_MARGIN + (top - bottom) / 10;
    return {left - margin, bottom - margin, right - left + 2 * margin, top - bottom + 2 * margin};
}

/// Keeps the frame being shown, and where the hero stands in it, for the grass to be compared against.
void KeepGrassFrame() {
    state->grassAt = Now();
    if (!Drawing())
        return;
    state->grassFrame = GraphicsDevice::Current().ReadScreen();
    state->grassHero = HeroBox();
}

/// The median brightness of the grass below and to the right of the hero, 0 to 255.
float GroundBrightness(const Bitmap& frame) {
    std::vector<float> values;
    ForEachGroundPixel(frame, [&](int x, int y) {
        const Color32 pixel = frame.PixelAt(x, y);
        values.push_back(0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b);
    });
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

/// How coloured the house's roof is where the camera sees it: the median, over the pixels round the points of its
/// front slope that are on the screen, of (max - min) / max of each pixel's channels, 0 for grey; none when no point
/// is on the screen.
std::optional<float> RoofTint(const Bitmap& frame) {
    std::vector<float> values;
    for (const Vector3& point : ROOF_POINTS) {
        const Vector3 screen = MainCamera()->WorldToScreenPoint(point);
        if (screen.z <= 0)
            continue;
        for (int y = static_cast<int>(screen.y) - 3; y <= static_cast<int>(screen.y) + 3; ++y)
            for (int x = static_cast<int>(screen.x) - 3; x <= static_cast<int>(screen.x) + 3; ++x)
                if (x >= 0 && y >= 0 && x < frame.width && y < frame.height) {
                    const Color32 pixel = frame.PixelAt(x, y);
                    const int most = std::max({pixel.r, pixel.g, pixel.b, std::uint8_t{1}});
                    const int least = std::min({pixel.r, pixel.g, pixel.b});
                    values.push_back(static_cast<float>(most - least) / static_cast<float>(most));
                }
    }
    if (values.empty())
        return std::nullopt;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

/// The median brightness, 0 to 255, of the pixels round the screen point of `point`.
float BrightnessAt(const Bitmap& frame, Vector3 point) {
    const Vector3 screen = MainCamera()->WorldToScreenPoint(point);
    std::vector<float> values;
    for (int y = static_cast<int>(screen.y) - 4; y <= static_cast<int>(screen.y) + 4; ++y)
        for (int x = static_cast<int>(screen.x) - 4; x <= static_cast<int>(screen.x) + 4; ++x)
            if (x >= 0 && y >= 0 && x < frame.width && y < frame.height) {
                const Color32 pixel = frame.PixelAt(x, y);
                values.push_back(0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b);
            }
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void MeasureGround() {
    if (state->measuring <= 0 || !Drawing() || Time::FrameCount() <= state->withoutVillagers + 1)
        return;
    Bitmap frame = GraphicsDevice::Current().ReadScreen();
    const float brightness = GroundBrightness(frame);
    if (!state->darkestFrame || brightness < state->darkest) {
        state->darkest = brightness;
        state->darkestFrame = std::move(frame);
    }
    if (--state->measuring == 0)
        Npcs::SetDrawn(true);
}

/// Measures the ground over `FRAMES_MEASURED` frames drawn without the villagers, so that neither one walking by the
/// camera nor its shadow darkens the ground; they walk on all the same.
Step Measure(std::string name) {
    return {std::move(name),
            [] {
                state->measuring = FRAMES_MEASURED;
                state->darkestFrame.reset();
                if (Drawing())
                    Npcs::SetDrawn(false);
                state->withoutVillagers = Time::FrameCount();
            },
            [] { return !Drawing() || state->measuring == 0; }, PATIENCE};
}

/// The rectangle of the screen that a window's object covers, in pixels inside the frame.
struct ScreenBox {
    int left = 0, bottom = 0, right = 0, top = 0;
};

ScreenBox BoxOnScreen(const Ref<SceneObject>& object, const Bitmap& frame) {
    const Ref<Camera> camera = object->GetComponentInParent<Canvas>()->RootCanvas()->EventCamera();
    const std::array<Vector3, 4> corners = UiRect::Of(object)->WorldCorners();
    const Vector2 low = UiRect::WorldToScreenPoint(corners[0], camera);
    const Vector2 high = UiRect::WorldToScreenPoint(corners[2], camera);
    return {std::clamp(static_cast<int>(low.x), 0, frame.width), std::clamp(static_cast<int>(low.y), 0, frame.height),
            std::clamp(static_cast<int>(high.x), 0, frame.width),
            std::clamp(static_cast<int>(high.y), 0, frame.height)};
}

/// The column of the board's picture where its white bar crosses the black, counted from the board's left; none
/// when the board shows no such picture: most of it must be dark, and one column much brighter.
std::optional<int> BarOnBoard(const Bitmap& frame) {
    const Ref<SceneObject> board = Scene::FindObject(Lobby::BOARD);
    if (!board)
        return std::nullopt;
    // Clear of the board's edges, which the panel's round corners and the scaling blur.
    ScreenBox box = BoxOnScreen(board, frame);
    box = {box.left + 3, box.bottom + 3, box.right - 3, box.top - 3};
    if (box.right - box.left < 16 || box.top - box.bottom < 8)
        return std::nullopt;
    std::vector<float> columns;
    for (int x = box.left; x < box.right; ++x) {
        float sum = 0;
        for (int y = box.bottom; y < box.top; ++y) {
            const Color32 pixel = frame.PixelAt(x, y);
            sum += (pixel.r + pixel.g + pixel.b) / 3.0f;
        }
        columns.push_back(sum / static_cast<float>(box.top - box.bottom));
    }
    std::vector<float> sorted = columns;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const auto brightest = std::ranges::max_element(columns);
    if (sorted[sorted.size() / 2] > 40 || *brightest < 160)
        return std::nullopt;
    return static_cast<int>(brightest - columns.begin());
}

/// His after-images' violet, paler at their outline; neither the sky, the grass, his red tunic nor the skill's colours
/// come near it.
bool IsAfterImage(Color32 pixel) {
    const int r = pixel.r, g = pixel.g, b = pixel.b;
    return r > 90 && b > 140 && b > r && 10 * g < 7 * r && b - g > 80;
}

int AfterImagesShown(const Bitmap& frame) {
    int shown = 0;
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2)
            shown += IsAfterImage(frame.PixelAt(x, y));
    return shown;
}

/// While he leaps every frame is read, and the one that shows the most of his after-images is kept.
void WatchLeap() {
    if (!state->watchingLeap || !Drawing())
        return;
    Bitmap frame = GraphicsDevice::Current().ReadScreen();
    if (const int shown = AfterImagesShown(frame); shown > state->afterImages) {
        state->afterImages = shown;
        state->leapFrame = std::move(frame);
    }
}

double ProcessorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

/// While a level is measured, the processor time of each frame, all of the process's threads together (the
/// rasteriser's among them), once the level has settled.
void CostFrame() {
    if (!state->costing)
        return;
    const double before = std::exchange(state->processorAt, ProcessorSeconds());
    if (state->settling > 0)
        --state->settling;
    else
        state->frameCosts.push_back(state->processorAt - before);
}

// The hero's look -------------------------------------------------------------------------------------------------

/// Dusk must leave his chest below this share of its brightness by day: his materials are lit.
constexpr float DUSK_DARKENS_HIM = 0.85f;
/// The side of the picture of his face, taken from in front of him, and the half height of head that it shows.
constexpr int FACE_SHOT_SIDE = 64;
constexpr float FACE_SHOT_HALF = 0.22f;

struct HeroLook {
    std::optional<float> dayChest;
};

HeroLook& Look() {
    static HeroLook look;
    return look;
}

/// The median brightness of the reddish pixels round his chest in `frame`; none when none shows.
std::optional<float> ChestBrightness(const Bitmap& frame, Vector2 hero) {
    std::vector<float> values;
    const int x0 = static_cast<int>(hero.x), y0 = static_cast<int>(hero.y);
    for (int y = y0 - HERO_SEARCH; y <= y0 + HERO_SEARCH; ++y)
        for (int x = x0 - HERO_SEARCH; x <= x0 + HERO_SEARCH; ++x) {
            if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
                continue;
            const Color32 pixel = frame.PixelAt(x, y);
            if (pixel.r > 1.5f * pixel.g && pixel.r > 1.5f * pixel.b)
                values.push_back(0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b);
        }
    if (values.empty())
        return std::nullopt;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

/// Waits for a frame of him, drawn after `name`'s stretch began, and hands it to `read`.
Step HeroFrame(std::string name, std::string file, std::function<void(const Bitmap&)> read) {
    return {std::move(name), [file] { Snap(file); },
            [read] {
                if (!Drawing() || !FirstRound())
                    return true;
                if (!state->pending)
                    return false;
                read(*state->pending);
                state->pending.reset();
                return true;
            },
            PATIENCE};
}

/// His face seen from a little in front of him, drawn into a picture of its own.
Bitmap FaceShot(const Ref<Renderer>& head) {
    const Bounds bounds = head->GetBounds();
    const Vector3 forward = head->GetSceneObject()->GetTransform()->Forward();
    const auto camera = SceneObject::Create("Face shot")->AddComponent<Camera>();
    camera->SetEnabled(false);
    camera->orthographic = true;
    camera->orthographicSize = FACE_SHOT_HALF;
    camera->nearClip = 0.05f;
    camera->farClip = 3;
    camera->targetTexture = MakeRef<RenderTexture>(FACE_SHOT_SIDE, FACE_SHOT_SIDE);
    camera->GetTransform()->SetPosition(bounds.center + forward);
    camera->GetTransform()->SetRotation(Quaternion::LookRotation(-forward, Vector3::Up()));
    camera->Render();
    const Ref<RenderTexture> active = RenderTexture::Active;
    RenderTexture::Active = camera->targetTexture;
    Texture2D picture(FACE_SHOT_SIDE, FACE_SHOT_SIDE);
    picture.ReadPixels({0, 0, static_cast<float>(FACE_SHOT_SIDE), static_cast<float>(FACE_SHOT_SIDE)});
    RenderTexture::Active = active;
    DestroyNow(camera->GetSceneObject());
    return picture.ToBitmap();
}

/// The lip gloss shows on his lips: far less green than his brow, and more blue than green, as skin never is.
void CheckLipGloss() {
    const Ref<Renderer> head = Hero::Part("Head");
    Check(static_cast<bool>(head), "his head is drawn");
    if (!head)
        return;
    if (Without("face-make-up"))
        Hero::WipeFace();
    const Bitmap shot = FaceShot(head);
    if (!state->frames.empty())
        File::Replace(state->frames + "-face.png", shot.EncodePng());
    // The face runs from the bottom to the top of the head; the lips lie at the height of their centre on it.
    const Bounds bounds = head->GetBounds();
    const auto row = [&](float share) {
        const float y = bounds.Min().y + share * bounds.Size().y;
        return std::clamp(
            static_cast<int>(FACE_SHOT_SIDE / 2 + (y - bounds.center.y) / (2 * FACE_SHOT_HALF) * FACE_SHOT_SIDE), 0,
            FACE_SHOT_SIDE - 1);
    };
    const Color32 lips = shot.PixelAt(FACE_SHOT_SIDE / 2, row(Hero::LIPS_CENTER.y / Hero::FACE_SIDE));
    const Color32 brow = shot.PixelAt(FACE_SHOT_SIDE / 2, row(0.8f));
    Check(lips.g + 40 < brow.g && lips.b > lips.g + 30,
          Format("his face shows its lip gloss: lips ({0}, {1}, {2}) against his brow ({3}, {4}, {5})", lips.r, lips.g,
                 lips.b, brow.r, brow.g, brow.b));
}

/// Without his lit materials, he would not darken as the day does.
void DarkenHimOrNot() {
    if (!Without("lit-hero"))
        return;
    for (const char* part : {"Body", "Head", "Hair"})
        if (const Ref<Renderer> renderer = Hero::Part(part))
            renderer->OwnMaterial()->SetShader(Shader::Find("Unlit"));
}

void CheckHeroDarkensAtDusk(const Bitmap& frame) {
    const std::optional<float> dusk = ChestBrightness(frame, HeroOnScreen());
    const std::optional<float> day = Look().dayChest;
    Check(day && dusk && *dusk < DUSK_DARKENS_HIM * *day,
          Format("the hero is lit: his chest is {0} at dusk against {1} by day", dusk.value_or(-1), day.value_or(-1)));
}

// The stretches ----------------------------------------------------------------------------------------------------

void Press(Key key, bool down) {
    Input::Push(Input::KeyChange{key, down});
}

void Tap(Key key) {
    Press(key, true);
    Press(key, false);
}

/// Presses the right mouse button right of the middle of the screen, away from the stick's area and from him, to drag
/// it across by `degrees` of orbit; where the drag would leave the screen it starts further in (half a turn fits).
void BeginOrbit(float degrees) {
    state->dragLeft = degrees / Hero::ORBIT_PER_PIXEL;
    state->dragReleased = false;
    const float width = static_cast<float>(Screen::Width);
    const float start = std::clamp(width * 0.7f, -state->dragLeft + 1, width - state->dragLeft - 1);
    state->pointer = {start, Screen::Height * 0.5f};
    Input::Push(Input::MouseMove{state->pointer});
    Input::Push(Input::MouseChange{MouseButton::Right, true});
}

/// One frame of the drag: once the press shows, the pointer moves a step at a time and the button is let go at the
/// end. True once the release shows.
bool Dragged() {
    if (state->dragReleased)
        return !Input::Of(MouseButton::Right).held;
    if (!Input::Of(MouseButton::Right).held)
        return false;
    if (state->dragLeft == 0) {
        Input::Push(Input::MouseChange{MouseButton::Right, false});
        state->dragReleased = true;
        return false;
    }
    const float step = std::clamp(state->dragLeft, -DRAG_STEP, DRAG_STEP);
    state->dragLeft -= step;
    state->pointer.x += step;
    Input::Push(Input::MouseMove{state->pointer});
    return false;
}

/// The middle of the on-screen stick, in screen pixels.
Vector2 StickOnScreen() {
    const Ref<SceneObject> stick = ZoEGame::InputMod::Inst().imgJoystick->GetSceneObject();
    const Ref<Canvas> canvas = stick->GetComponentInParent<Canvas>()->RootCanvas();
    const std::array<Vector3, 4> corners = UiRect::Of(stick)->WorldCorners();
    return UiRect::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f, canvas->EventCamera());
}

/// A tap of the mouse at the screen point that shows `ground`.
void TapOn(Vector3 ground) {
    const Vector3 screen = MainCamera()->WorldToScreenPoint(ground);
    Input::Push(Input::MouseMove{{screen.x, screen.y}});
    Input::Push(Input::MouseChange{MouseButton::Left, true});
    Input::Push(Input::MouseChange{MouseButton::Left, false});
}

bool Reached(Vector3 target) {
    const Vector3 gap = Hero::Position() - target;
    return std::sqrt(gap.x * gap.x + gap.z * gap.z) < 0.8f;
}

std::function<bool()> After(float seconds) {
    return [seconds] { return Now() - state->began >= seconds; };
}

/// Steps that turn the camera towards `target` and tap the ground there until he has walked to it; a villager in the
/// way may stop him short, and a player would tap again.
void TurnAndWalkTo(std::vector<Step>& steps, const std::string& where, const Vector3& target) {
    steps.push_back({"the camera is turned towards " + where,
                     [target] {
                         const Vector3 way = target - Hero::Position();
                         BeginOrbit(Turned(Hero::CameraHeading(), std::atan2(way.x, way.z) * 180 / 3.14159265f));
                     },
                     Dragged, PATIENCE});
    steps.push_back({"a tap walks him to " + where,
                     [target] {
                         state->stillSince = Now();
                         state->lastPlace = Hero::Position();
                         TapOn(target);
                     },
                     [target] {
                         if (Reached(target))
                             return true;
                         if (Vector3::Distance(Hero::Position(), state->lastPlace) > 0.05f) {
                             state->lastPlace = Hero::Position();
                             state->stillSince = Now();
                         } else if (Now() - state->stillSince > 1) {
                             TapOn(target);
                             state->stillSince = Now();
                         }
                         return false;
                     },
                     PATIENCE});
}

/// How many of nine points of the house's east wall the frame shows reflected in the pond: where the eye sees a
/// point's image under the water, the pixel has the pale wall's light grey through the water's tint, neither the
/// water's own blue, the sky's, nor the dark of the trees and the ground.
int WallPointsReflected(const Bitmap& frame) {
    const Ref<SceneObject> pond = Scene::FindObject("Pond");
    const float water = pond->GetTransform()->Position().y;
    int reflected = 0;
    for (const float height : {0.8f, 1.6f, 2.4f})
        for (const float z : {13.5f, 15.0f, 16.5f}) {
            const Vector3 image{EAST_WALL, water - height, z};
            const Vector3 screen = MainCamera()->WorldToScreenPoint(image);
            const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
            if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
                continue;
            const Color32 pixel = frame.PixelAt(x, y);
            const float luma = 0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b;
            const int spread = std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b});
            reflected += luma > 100 && spread < 30;
        }
    return reflected;
}

/// From beyond the pond the camera looks across it at the house, whose wall the water reflects; the frame is kept.
std::vector<Step> PondReflectsTheHouse() {
    std::vector<Step> steps;
    TurnAndWalkTo(steps, "the pond's far side", BEYOND_THE_POND);
    steps.push_back({"the camera is turned to look across the pond at the house",
                     [] { BeginOrbit(Turned(Hero::CameraHeading(), ACROSS_THE_POND)); }, Dragged, PATIENCE});
    steps.push_back({"the camera settles beyond the pond", [] {}, After(1.5f), 3});
    steps.push_back({"a frame of the pond", [] { Snap("pond"); },
                     [] { return !Drawing() || !FirstRound() || state->pending.has_value(); }, PATIENCE});
    steps.push_back({"the pond reflects the house",
                     [] {
                         if (!state->pending)
                             return;
                         const int reflected = WallPointsReflected(*state->pending);
                         state->pending.reset();
                         Check(reflected >= WALL_REFLECTED,
                               Format("the pond reflects the house: {0} of nine points of its wall", reflected));
                     },
                     [] { return true; }, 1});
    return steps;
}

/// Whether `object` is, or hangs below, an object whose name begins with `root`, as an effect's copies are named.
bool Within(const SceneObject& object, std::string_view root) {
    for (const Transform* at = object.GetTransform().Get(); at; at = at->Parent().Get())
        if (at->GetSceneObject()->Name().starts_with(root))
            return true;
    return false;
}

/// Before each frame is drawn, keeps off the features that the settings name and that come and go while the walk
/// goes: his model, the skill's glow and warning, the trails of its bolt, the sparks of its impact, and the grass's
/// sway, whose time stands still.
void HoldOff(RenderContext&) {
    if (!state)
        return;
    if (Without("hero"))
        for (const char* part : {"Body", "Head", "Hair"})
            if (const Ref<Renderer> renderer = Hero::Part(part))
                renderer->SetEnabled(false);
    if (Without("skill-effects"))
        for (const Ref<MeshRenderer>& effect : Scene::FindComponents<MeshRenderer>())
            if (Within(*effect->GetSceneObject(), GLOW) || Within(*effect->GetSceneObject(), WARNING))
                effect->SetEnabled(false);
    if (Without("trail"))
        for (const Ref<TrailRenderer>& trail : Scene::FindComponents<TrailRenderer>())
            trail->SetEnabled(false);
    if (Without("burst"))
        for (const Ref<ParticleRenderer>& sparks : Scene::FindComponents<ParticleRenderer>())
            if (sparks->GetSceneObject()->Name() == SPARKS)
                sparks->SetEnabled(false);
    if (Without("sway"))
        Shader::Globals().SetFloat(PropertyId(TerrainGrassRuntime::_GLOBAL_GRASS_TIME), 0);
}

/// Takes the valley's weather of `Driver`'s kind out of each of its regions, so that asking for it brings nothing.
template <class Driver>
void WithoutWeather() {
    for (const Ref<Driver>& driver : Scene::FindComponents<Driver>())
        for (const Ref<ES::EnvironmentRegion>& region : Scene::FindComponents<ES::EnvironmentRegion>())
            region->RemoveDriver(driver);
}

/// Switches off, for this entry, the features that the settings name.
void SwitchOff() {
    // The camera clears to its background colour instead of drawing the sky.
    if (Without("sky"))
        MainCamera()->clearMode = ClearMode::Color;
    if (Without("rain"))
        WithoutWeather<ES::RainDriver>();
    if (Without("snow"))
        WithoutWeather<ES::SnowDriver>();
    // His animation events no longer sound for the hero.
    if (Without("footsteps"))
        for (const Ref<Quarv::AnimEventReceiver>& receiver : Scene::FindComponents<Quarv::AnimEventReceiver>())
            receiver->SetActorInfo(static_cast<int>(ZoEngine::Implement::EActorType::NONE));
    // The camera no longer keeps clear of what stands between it and him.
    if (Without("camera-collision"))
        for (const Ref<RigCollider>& collider : Scene::FindComponents<RigCollider>())
            collider->SetEnabled(false);
    RenderPipeline::BeginFrame -= &HoldOff;
    if (std::ranges::any_of(std::array{"hero", "skill-effects", "trail", "burst", "sway"}, Without))
        RenderPipeline::BeginFrame += &HoldOff;
    if (Without("lamp"))
        Scene::FindObject(ValleyContent::LAMP)->SetActive(false);
    // Without the projectors' passes.
    if (Without("mark"))
        for (const auto& feature : std::vector(RenderPipeline::Features()))
            if (std::dynamic_pointer_cast<Projection::Pipeline::ProjectorRendererFeature>(feature))
                RenderPipeline::RemoveFeature(feature);
    if (Without("reflections"))
        Scene::FindObject("Pond")->GetComponent<Renderer>()->SharedMaterial()->SetFloat("_Reflectivity", 0);
}

/// Snow falls while the camera looks at the house over his shoulder: its roof whitens, and the frame is kept. Then
/// the snow melts.
std::vector<Step> SnowOnTheRoof() {
    std::vector<Step> steps;
    steps.push_back({"snow falls on the house",
                     [] {
                         if (Drawing())
                             state->clearTint = RoofTint(GraphicsDevice::Current().ReadScreen()).value_or(0);
                         if (!Without("snow"))
                             ValleyWeather::StartSnow(1);
                     },
                     After(2.5f), 4});
    steps.push_back({"the snow whitens the roof",
                     [] {
                         if (!Drawing())
                             return;
                         const Bitmap frame = GraphicsDevice::Current().ReadScreen();
                         if (FirstRound())
                             File::Replace(state->frames + "-snow.png", frame.EncodePng());
                         const std::optional<float> tint = RoofTint(frame);
                         Check(tint && state->clearTint > 0 && *tint < state->clearTint * (1 - SNOW_WHITENS),
                               Format("the snow whitens the roof: its colour goes from {0} to {1}", state->clearTint,
                                      tint.value_or(-1)));
                     },
                     [] { return true; }, 1});
    steps.push_back({"the snow melts", [] { ValleyWeather::StopSnow(1); }, After(2), 3});
    return steps;
}

/// Night falls while the camera looks at the house's front wall over his shoulder; the lamp by the door lights the
/// wall round it and not beyond, and the frame is kept. Then the day comes back.
std::vector<Step> LampAtNight() {
    std::vector<Step> steps;
    steps.push_back({"night falls by the house", [] { ValleyWeather::ChangeTimeOfDay(1, 1); }, After(1.5f), 3});
    steps.push_back({"a frame of the night", [] { Snap("night"); },
                     [] { return !Drawing() || !FirstRound() || state->pending.has_value(); }, PATIENCE});
    steps.push_back({"the lamp lights the wall by it",
                     [] {
                         if (!state->pending)
                             return;
                         const float by = std::max(BrightnessAt(*state->pending, WALL_LEFT_OF_THE_LAMP),
                                                   BrightnessAt(*state->pending, WALL_RIGHT_OF_THE_LAMP));
                         const float beyond = BrightnessAt(*state->pending, WALL_BEYOND_THE_LAMP);
                         state->pending.reset();
                         Check(by > beyond * LAMP_BRIGHTENS,
                               Format("the lamp lights the wall at night: {0} by it against {1} beyond", by, beyond));
                     },
                     [] { return true; }, 1});
    return steps;
}

/// Dawn comes, and, when the walk draws, the valley's flight is played again, which begins looking up into the sun:
/// its flare must show, and the rest of the flight is skipped. Then the day comes back.
std::vector<Step> FlareAtDawn() {
    std::vector<Step> steps;
    steps.push_back({"dawn comes", [] { ValleyWeather::ChangeTimeOfDay(DAWN, 1); }, After(1.2f), 3});
    steps.push_back({"the flight is played again at dawn, and watched for the sun's flare",
                     [] {
                         if (!Drawing())
                             return;
                         state->withFlare.reset();
                         state->flareFrame.reset();
                         state->flareGlow = state->flareRing = state->flareElsewhere = 0;
                         state->flarePairs = 0;
                         state->flareDrawn = !Without("flare");
                         SwitchFlare(state->flareDrawn);
                         state->watchingFlare = true;
                         Check(Cutscene::Play(), "the flight plays again");
                     },
                     [] {
                         if (Cutscene::IsPlaying() && state->flarePairs >= FLARE_PAIRS)
                             Cutscene::Skip();
                         return !Cutscene::IsPlaying();
                     },
                     PATIENCE});
    steps.push_back({"the sun's flare showed at dawn",
                     [] {
                         state->watchingFlare = false;
                         SwitchFlare(!Without("flare"));
                         if (!Drawing())
                             return;
                         if (state->flareFrame && FirstRound())
                             File::Replace(state->frames + "-dawn.png", state->flareFrame->EncodePng());
                         Check(state->flareGlow > FLARE_GLOW && state->flareRing > FLARE_RING &&
                                   state->flareElsewhere < FLARE_ELSEWHERE,
                               Format("the sun's flare shows at dawn: it adds {0} at the sun and {1} at its ring, and "
                                      "{2} beside them",
                                      state->flareGlow, state->flareRing, state->flareElsewhere));
                     },
                     [] { return true; }, 1});
    // While he walks on the day comes.
    steps.push_back({"the day comes back", [] { ValleyWeather::ChangeTimeOfDay(0, 1); }, [] { return true; }, 1});
    return steps;
}

/// The lobby's board plays its video: two frames apart, it shows the bar of its picture in two places.
void LookAtTheBoard(std::vector<Step>& steps) {
    steps.push_back({"the lobby's board begins its video",
                     [] {
                         state->barAt.reset();
                         if (const Ref<SceneObject> board = Scene::FindObject(Lobby::BOARD); board && Without("video"))
                             board->GetComponent<VideoPlayer>()->Pause();
                     },
                     [] {
                         if (!Drawing() || !FirstRound())
                             return true;
                         const Ref<SceneObject> board = Scene::FindObject(Lobby::BOARD);
                         const Ref<VideoPlayer> video = board ? board->GetComponent<VideoPlayer>() : Ref<VideoPlayer>();
                         if (video && video->Time() == 0 && !Without("video"))
                             return false;
                         state->barAt = BarOnBoard(GraphicsDevice::Current().ReadScreen());
                         return true;
                     },
                     PATIENCE});
    steps.push_back({"the video moves on", [] {}, After(BOARD_SECONDS), BOARD_SECONDS + 2});
    steps.push_back({"the lobby's video plays",
                     [] {
                         if (!Drawing() || !FirstRound())
                             return;
                         const Bitmap frame = GraphicsDevice::Current().ReadScreen();
                         File::Replace(state->frames + "-lobby.png", frame.EncodePng());
                         const std::optional<int> bar = BarOnBoard(frame);
                         Check(state->barAt && bar && std::abs(*bar - *state->barAt) >= BAR_MOVES,
                               Format("the lobby's board plays its video: its bar moves from column {0} to {1}",
                                      state->barAt.value_or(-1), bar.value_or(-1)));
                     },
                     [] { return true; }, 1});
}

/// Two frames of one size side by side, each at half its size (the mean of each block of four), as a PNG.
Bytes SideBySide(const Bitmap& left, const Bitmap& right) {
    const int width = left.width / 2, height = left.height / 2;
    Bitmap both = Bitmap::OfSize(2 * width, height);
    for (int half = 0; half < 2; ++half) {
        const Bitmap& frame = half == 0 ? left : right;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int sum[3] = {0, 0, 0};
                for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                    const Color32 pixel = frame.PixelAt(2 * x + dx, 2 * y + dy);
                    sum[0] += pixel.r, sum[1] += pixel.g, sum[2] += pixel.b;
                }
                both.PixelAt(half * width + x, y) = {static_cast<std::uint8_t>(sum[0] / 4),
                                                     static_cast<std::uint8_t>(sum[1] / 4),
                                                     static_cast<std::uint8_t>(sum[2] / 4), 255};
            }
    }
    both.hasAlpha = false;
    return both.EncodePng();
}

/// A finger's tap on a window's object, at its middle.
void TapOnWindow(const Ref<SceneObject>& object) {
    const Ref<Camera> camera = object->GetComponentInParent<Canvas>()->RootCanvas()->EventCamera();
    const std::array<Vector3, 4> corners = UiRect::Of(object)->WorldCorners();
    const Vector2 middle = UiRect::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f, camera);
    Input::Push(Touch{0, TouchPhase::Began, middle});
    Input::Push(Touch{0, TouchPhase::Ended, middle});
}

/// The quality screen's button of a level, once the screen is there.
Ref<SceneObject> LevelButton(Quarv::Quality::MirvQualityType level) {
    return SettingsScreen::IsOpen() ? Scene::FindObject(SettingsScreen::ButtonOf(level)) : Ref<SceneObject>();
}

/// Whether this run measures what the quality levels cost: a drawing one, in its first round, unless it switches
/// features off to see their checks fail, which the levels' many slow frames would only hold up.
bool CostsTheLevels() {
    return Drawing() && FirstRound() && Settings::Get(Walk::WITHOUT_SETTING).empty();
}

/// The median of `values`, which are reordered: of an even number, the upper of the two in the middle; 0 for none.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

/// The quality level's name on its button.
std::string LevelName(std::size_t index) {
    const std::string button = SettingsScreen::ButtonOf(QUALITY_LEVELS[index]);
    return button.substr(button.rfind('/') + 1);
}

/// What the levels' costs say: each level's cost and the standard error of that median, estimated from how far its
/// frames lie from it (1.2533 times the frames' standard deviation over the root of their number, the deviation taken
/// as 1.4826 times the median absolute one, which a frame that a busy moment slowed moves little); and the first level
/// that costs more than the next higher one by over `ERRORS_APART` standard errors of the two medians' difference.
struct LevelCosts {
    std::array<double, LEVEL_COUNT> costs{};
    std::array<double, LEVEL_COUNT> errors{};
    std::optional<std::size_t> dearer;

    /// How much more than the next higher level the level at `index` may cost: the measurement's own spread.
    double Allowance(std::size_t index) const { return ERRORS_APART * std::hypot(errors[index], errors[index - 1]); }
};

LevelCosts CostsOfTheLevels() {
    LevelCosts result;
    for (std::size_t index = 0; index < LEVEL_COUNT; ++index) {
        const std::vector<double>& frames = state->levelFrameCosts[index];
        const double cost = result.costs[index] = Median(frames);
        std::vector<double> deviations;
        for (const double frame : frames)
            deviations.push_back(std::abs(frame - cost));
        result.errors[index] = 1.2533 * 1.4826 * Median(deviations) /
                               std::sqrt(static_cast<double>(std::max<std::size_t>(frames.size(), 1)));
    }
    // Levels that cost the same, as the highest ones nearly do, come out either way round within the spread.
    for (std::size_t index = 1; index < LEVEL_COUNT && !result.dearer; ++index)
        if (result.costs[index] > result.costs[index - 1] + result.Allowance(index))
            result.dearer = index;
    return result;
}

/// Each level in turn is chosen by a tap on its button in the quality screen, which Escape opens and closes; the
/// frames drawn at it settle, and then those measured are costed and its last frame is kept. After all passes no
/// level may cost more than the next higher one by over the measurement's spread, and the lowest at most half the
/// highest.
void CostTheLevels(std::vector<Step>& steps) {
    for (std::size_t pass = 0; pass < COST_PASSES; ++pass)
        for (std::size_t step = 0; step < LEVEL_COUNT; ++step) {
            const std::size_t index = pass % 2 == 0 ? step : LEVEL_COUNT - 1 - step;
            const Quarv::Quality::MirvQualityType level = QUALITY_LEVELS[index];
            const std::string name = LevelName(index);
            // A run that does not measure them taps through the levels once.
            const auto taps = [pass] { return Drawing() && FirstRound() && (pass == 0 || CostsTheLevels()); };
            steps.push_back({"Escape opens the quality screen for " + name,
                             [taps] {
                                 if (!taps())
                                     return;
                                 // The weather stands still while the levels are compared.
                                 if (state->levelBefore == Quarv::Quality::MirvQualityType::None) {
                                     state->levelBefore = SettingsScreen::Level();
                                     ValleyWeather::StopCycle();
                                 }
                                 Tap(Key::Escape);
                             },
                             [taps, level] { return !taps() || LevelButton(level); }, PATIENCE});
            steps.push_back({"a tap on " + name + " chooses it",
                             [level] {
                                 if (const Ref<SceneObject> button = LevelButton(level))
                                     TapOnWindow(button);
                             },
                             [level] { return !LevelButton(level) || SettingsScreen::Level() == level; }, PATIENCE});
            steps.push_back({"Escape closes the quality screen",
                             [] {
                                 if (SettingsScreen::IsOpen())
                                     Tap(Key::Escape);
                             },
                             [] { return !SettingsScreen::IsOpen(); }, PATIENCE});
            steps.push_back({"the frames of " + name + " are measured",
                             [] {
                                 if (!CostsTheLevels())
                                     return;
                                 state->costing = true;
                                 state->settling = SETTLING_FRAMES;
                                 state->processorAt = ProcessorSeconds();
                                 state->frameCosts.clear();
                             },
                             [index, pass] {
                                 if (!state->costing)
                                     return true;
                                 if (state->frameCosts.size() < COSTED_FRAMES)
                                     return false;
                                 std::vector<double>& costs = state->levelFrameCosts[index];
                                 costs.insert(costs.end(), state->frameCosts.begin(), state->frameCosts.end());
                                 state->passCosts[index][pass] = Median(state->frameCosts);
                                 state->levelFrames[index] = GraphicsDevice::Current().ReadScreen();
                                 state->costing = false;
                                 return true;
                             },
                             PATIENCE * 3});
        }
    steps.push_back(
        {"the lower quality levels cost less",
         [] {
             if (state->levelBefore != Quarv::Quality::MirvQualityType::None)
                 SettingsScreen::SetLevel(state->levelBefore);
             if (!CostsTheLevels())
                 return;
             const LevelCosts measured = CostsOfTheLevels();
             std::string costs, passes, allowances;
             for (std::size_t index = 0; index < LEVEL_COUNT; ++index) {
                 costs += Format("{0}{1:F1}", index ? ", " : "", measured.costs[index] * 1000);
                 passes += index ? "; " : "";
                 for (std::size_t pass = 0; pass < COST_PASSES; ++pass)
                     passes += Format("{0}{1:F1}", pass ? " " : "", state->passCosts[index][pass] * 1000);
                 if (index > 0)
                     allowances += Format("{0}{1:F1}", index > 1 ? ", " : "", measured.Allowance(index) * 1000);
                 if (state->levelFrames[index])
                     File::Replace(Format("{0}-quality-{1}.png", state->frames, index),
                                   state->levelFrames[index]->EncodePng());
             }
             if (state->levelFrames.front() && state->levelFrames.back())
                 File::Replace(state->frames + "-quality.png",
                               SideBySide(*state->levelFrames.front(), *state->levelFrames.back()));
             const double share = measured.costs.back() / std::max(measured.costs.front(), 1e-9);
             const std::optional<std::size_t> dearer = measured.dearer;
             Check(!dearer, dearer
                                ? Format("the lower quality levels cost less: {0} costs {1:F1} ms a frame, more "
                                         "than {2}'s {3:F1} ms by over the measurement's spread of {4:F1} ms "
                                         "(each pass's median, best first: {5})",
                                         LevelName(*dearer), measured.costs[*dearer] * 1000, LevelName(*dearer - 1),
                                         measured.costs[*dearer - 1] * 1000, measured.Allowance(*dearer) * 1000, passes)
                                : Format("the lower quality levels cost less: {0} ms of processor time a frame, "
                                         "best first, none more than the next higher by over the "
                                         "measurement's spread of {1} ms (each pass's median: {2})",
                                         costs, allowances, passes));
             Check(share <= LOWEST_COSTS,
                   Format("the lowest quality level costs at most half the highest: {0:F2} of it", share));
         },
         [] { return true; }, 1});
}

std::vector<Step> Stretches() {
    std::vector<Step> steps;
    LookAtTheBoard(steps);
    steps.push_back({"the valley is entered and the hero stands in it", [] { Valley::Enter(); },
                     [] { return Valley::IsEntered() && Hero::Actor(); }, 30});
    steps.push_back({"the features that the settings switch off are switched off", SwitchOff, [] { return true; }, 1});
    // The first entry plays the cut-scene by itself; a later one is asked to.
    steps.push_back({"the cut-scene flies over the valley and down to him",
                     [] {
                         if (!Cutscene::IsPlaying())
                             Check(Cutscene::Play(), "the cut-scene plays");
                     },
                     [] { return !Cutscene::IsPlaying(); }, PATIENCE});
    // The walk keeps the time of day and the weather in its own hands.
    steps.push_back({"the valley settles",
                     [] {
                         ValleyWeather::StopCycle();
                         Check(JoystickShown(), "the joystick shows its pictures on this entry's window");
                     },
                     After(1.5f), 3});
    // A villager may pass between the camera and him: the frame is taken again until he can be seen, or the walk's
    // patience ends and the check below fails on the last one.
    steps.push_back({"a frame of the day", [] { Snap("day"); },
                     [] {
                         if (!Drawing() || !FirstRound())
                             return true;
                         if (!state->pending)
                             return false;
                         if (HeroIn(*state->pending, HeroOnScreen()) || Now() - state->began > PATIENCE / 2)
                             return true;
                         state->pending.reset();
                         Snap("day");
                         return false;
                     },
                     PATIENCE});
    steps.push_back({"the day's frame shows the sky and the hero",
                     [] {
                         if (state->pending) {
                             CheckSkyAndHero(*state->pending, HeroOnScreen(), MainCamera()->background);
                             Look().dayChest = ChestBrightness(*state->pending, HeroOnScreen());
                         }
                         state->pending.reset();
                     },
                     [] { return true; }, 1});
    steps.push_back({"his face shows its lip gloss",
                     [] {
                         if (Drawing() && FirstRound())
                             CheckLipGloss();
                     },
                     [] { return true; }, 1});

    steps.push_back({"he walks by the keys and his steps are heard",
                     [] {
                         state->blocks.clear();
                         state->listening = true;
                         Press(Key::W, true);
                     },
                     // A slow frame sounds the steps that fall in it as one, so the walk goes on until two are
                     // heard apart, or its patience ends.
                     [] {
                         return Now() - state->began >= KEY_WALK_SECONDS &&
                                (!HasLoopback() || Onsets(state->blocks) >= STEPS_TO_HEAR || Without("footsteps"));
                     },
                     PATIENCE});
    steps.push_back({"he stops when the key is let go",
                     [] {
                         Press(Key::W, false);
                         state->listening = false;
                         const int heard = Onsets(state->blocks);
                         Check(HasLoopback() && heard >= STEPS_TO_HEAR,
                               Format("{0} footsteps are heard on the loopback output", heard));
                         Check(Hero::Position().z > ValleyContent::HERO_SPAWN.z + 3,
                               Format("the keys walked him forward, to z {0}", Hero::Position().z));
                     },
                     After(0.5f), 1});
    steps.push_back({"the camera followed him",
                     [] {
                         Check(std::abs(CameraDistance() - Hero::CAMERA_DISTANCE) < 1.5f,
                               Format("the camera follows {0} m behind him", CameraDistance()));
                         state->heading = CameraHeading();
                     },
                     After(1), 2});
    steps.push_back(
        {"the right mouse button, held and dragged, turns the camera", [] { BeginOrbit(45); }, Dragged, PATIENCE});
    steps.push_back({"the camera orbits him",
                     [] {
                         const float turned = Turned(state->heading, CameraHeading());
                         Check(std::abs(turned - 45) < 10, Format("the camera turned {0} degrees round him", turned));
                     },
                     [] { return true; }, 1});
    steps.push_back({"a tap on the ground walks him there",
                     [] {
                         state->tapTarget = Hero::Position() + Vector3{3, 0, 4};
                         TapOn(state->tapTarget);
                     },
                     [] { return Reached(state->tapTarget); }, 8});
    steps.push_back({"he leaps, chains a second leap, glides and lands",
                     [] {
                         state->ground = Hero::Position().y;
                         state->highest = 0;
                         state->leapt.reset();
                         state->chained = false;
                         state->chainPressed = false;
                         state->afterImages = 0;
                         state->leapFrame.reset();
                         state->watchingLeap = FirstRound();
                         if (Without("after-images"))
                             MainCamera()->cullingMask &= ~(1u << ZoEngine::ZoELayerDef::MotionShadow);
                         Tap(Key::Space);
                     },
                     [] {
                         state->highest = std::max(state->highest, Hero::Position().y - state->ground);
                         state->chained = state->chained || Hero::Leaps() == 2;
                         if (!Hero::IsLeaping())
                             return state->leapt.has_value();
                         if (!state->leapt)
                             state->leapt = Now();
                         if (state->chainPressed && Input::Of(Key::Space).wentUp)
                             state->chainPressed = false;
                         if (!state->chained && !state->chainPressed && Now() - *state->leapt > CHAIN_AFTER) {
                             Tap(Key::Space);
                             state->chainPressed = true;
                         }
                         return false;
                     },
                     8});
    steps.push_back({"the leap took him up",
                     [] {
                         Check(state->highest > 1 && state->chained,
                               Format("he rose {0} m and chained a second leap", state->highest));
                         state->watchingLeap = false;
                         if (!Drawing() || !FirstRound())
                             return;
                         if (state->leapFrame)
                             File::Replace(state->frames + "-leap.png", state->leapFrame->EncodePng());
                         Check(state->afterImages >= AFTER_IMAGE_PIXELS,
                               Format("his violet after-images follow his leap: {0} of every four pixels at the most",
                                      state->afterImages));
                     },
                     [] { return true; }, 1});

    steps.push_back({"a finger pushes the on-screen stick up until he has walked away",
                     [] {
                         state->stick = StickOnScreen();
                         state->stickFrom = Hero::Position();
                         Input::Push(Touch{0, TouchPhase::Began, state->stick});
                         Input::Push(Touch{0, TouchPhase::Moved, state->stick + Vector2{0, STICK_PUSH}});
                     },
                     [] { return Vector3::Distance(Hero::Position(), state->stickFrom) > STICK_WALKS; }, PATIENCE});
    steps.push_back({"the finger is lifted and he stops",
                     [] {
                         Input::Push(Touch{0, TouchPhase::Ended, state->stick + Vector2{0, STICK_PUSH}});
                     },
                     After(0.5f), 2});
    steps.push_back({"a tap where he stood walks him back", [] { TapOn(state->stickFrom); },
                     [] { return Reached(state->stickFrom); }, PATIENCE});

    steps.push_back(
        {"the skill is cast by its key", [] { Tap(Key::Up); }, [] { return Hero::Actor()->IsPlayingAct(); }, PATIENCE});
    steps.push_back({"the first skill plays out", [] {}, [] { return !Hero::Actor()->IsPlayingAct(); }, PATIENCE});
    steps.push_back({"the skill is cast by its key, and watched",
                     [] {
                         state->castAt.reset();
                         state->skillShown = 0;
                         state->skillHeroShown = false;
                         state->skillFrame.reset();
                         state->trailSeen = false;
                         state->trailStretch = 0;
                         state->burstSpots = 0;
                         state->markAt = Hero::Position() + Hero::Actor()->FaceDirection() * Hero::SKILL_REACH;
                         state->markPixels = 0;
                         state->markOff = 1;
                         state->watchingSkill = true;
                         frameClock.Step(SKILL_STEP);
                         Tap(Key::Up);
                     },
                     [] {
                         if (!state->castAt && Hero::Actor()->IsPlayingAct())
                             state->castAt = Now();
                         return state->castAt && !Hero::Actor()->IsPlayingAct();
                     },
                     PATIENCE});
    steps.push_back(
        {"the skill showed its effects",
         [] {
             state->watchingSkill = false;
             if (!Drawing())
                 return;
             Check(state->skillShown >= SKILL_PIXELS,
                   Format("the skill's glow and warning are drawn: {0} of every four pixels at the most",
                          state->skillShown));
             Check(state->trailSeen, Format("the bolt flies with its trail: {0} times longer than wide at the most",
                                            state->trailStretch));
             Check(state->burstSpots >= BURST_SPOTS,
                   Format("the bolt bursts into sparks where it lands: {0} of them apart", state->burstSpots));
             Check(state->markPixels >= MARK_PIXELS && state->markOff < MARK_OFF,
                   Format("the projector throws the skill's mark under its target: {0} pixels, {1} of the screen's "
                          "width from it",
                          state->markPixels, state->markOff));
             if (!state->skillFrame)
                 return;
             CheckSkyAndHero(*state->skillFrame, HeroOnScreen(), MainCamera()->background);
             if (FirstRound())
                 File::Replace(state->frames + "-skill.png", state->skillFrame->EncodePng());
         },
         [] { return true; }, 1});

    CostTheLevels(steps);

    steps.push_back({"dusk falls",
                     [] {
                         ValleyWeather::StopCycle();
                         ValleyWeather::ChangeTimeOfDay(DUSK, 1);
                     },
                     After(2), 3});
    steps.push_back({"his materials stay as they are", [] { DarkenHimOrNot(); }, [] { return true; }, 1});
    steps.push_back(HeroFrame("the hero is lit: darker at dusk than by day", "hero-dusk", CheckHeroDarkensAtDusk));
    steps.push_back(Measure("the ground is measured at dusk"));
    steps.push_back({"rain falls",
                     [] {
                         state->dryGround = state->darkest;
                         ValleyWeather::StartRain(2);
                     },
                     After(4), 5});
    steps.push_back(Measure("the ground is measured in the rain"));
    steps.push_back({"the rain darkens the ground",
                     [] {
                         if (!Drawing())
                             return;
                         if (FirstRound())
                             File::Replace(state->frames + "-rain.png", state->darkestFrame->EncodePng());
                         Check(state->darkest < state->dryGround * (1 - RAIN_DARKENS),
                               Format("the rain darkens the ground from {0} to {1}", state->dryGround, state->darkest));
                     },
                     [] { return true; }, 1});

    steps.push_back({"the sky clears",
                     [] {
                         ValleyWeather::StopRain(1);
                         ValleyWeather::ChangeTimeOfDay(0, 1);
                     },
                     After(2), 3});
    // The villagers are not drawn while the grass is compared, so that neither one passing by, even right by the
    // camera, nor its shadow counts as grass that sways; they walk on all the same. The check waits for a frame drawn
    // without them. A walk that draws nothing compares nothing and leaves them be.
    steps.push_back({"the villagers are left out of the picture",
                     [] {
                         if (Drawing())
                             Npcs::SetDrawn(false);
                         state->withoutVillagers = Time::FrameCount();
                     },
                     [] { return Time::FrameCount() > state->withoutVillagers + 1; }, PATIENCE});
    steps.push_back({"the grass sways", [] { KeepGrassFrame(); },
                     [] {
                         if (!Drawing())
                             return true;
                         if (Now() - state->grassAt < 0.5f)
                             return false;
                         const Bitmap now = GraphicsDevice::Current().ReadScreen();
                         const Rect boxes[] = {HeroBox(), state->grassHero};
                         int moved = 0, hidden = 0;
                         ForEachMeadowPixel(now, [&](int x, int y) {
                             const Vector2 at(static_cast<float>(x), static_cast<float>(y));
                             if (std::ranges::any_of(boxes, [&](const Rect& box) { return box.Contains(at); })) {
                                 ++hidden;
                                 return;
                             }
                             const Color32 a = now.PixelAt(x, y), b = state->grassFrame->PixelAt(x, y);
                             moved += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
                         });
                         if (moved < GRASS_SWAYS && Now() - state->began < GRASS_PATIENCE) {
                             KeepGrassFrame();
                             return false;
                         }
                         Npcs::SetDrawn(true);
                         Check(moved >= GRASS_SWAYS,
                               Format("the grass sways: {0} of its pixels change in half a second, {1} are left out "
                                      "round him",
                                      moved, hidden));
                         return true;
                     },
                     PATIENCE});
    TurnAndWalkTo(steps, "the house", BY_THE_HOUSE);
    steps.push_back({"the camera is turned to look from behind the house",
                     [] { BeginOrbit(Turned(Hero::CameraHeading(), FROM_BEHIND_THE_HOUSE)); }, Dragged, PATIENCE});
    steps.push_back({"the camera keeps clear of the house", [] {}, After(1.5f), 3});
    steps.push_back({"the wall pulls the camera in",
                     [] {
                         Check(CameraDistance() < Hero::CAMERA_DISTANCE - 2,
                               Format("the wall pulls the camera in to {0} m", CameraDistance()));
                         BeginOrbit(Turned(Hero::CameraHeading(), 0));
                     },
                     Dragged, PATIENCE});

    for (Step& step : SnowOnTheRoof())
        steps.push_back(std::move(step));

    for (Step& step : LampAtNight())
        steps.push_back(std::move(step));
    for (Step& step : FlareAtDawn())
        steps.push_back(std::move(step));

    steps.push_back({"a table is placed on the home grid before the house",
                     [] { Check(Home::PlaceFurniture(ON_THE_GRID), "the grid takes a table"); },
                     [] { return Home::PlacedCount() == 1; }, 3});

    for (Step& step : PondReflectsTheHouse())
        steps.push_back(std::move(step));

    steps.push_back({"the valley is left for the lobby and gives back all that it held",
                     [] {
                         state->leftClean.reset();
                         Valley::Leave();
                     },
                     [] { return state->leftClean.has_value(); }, 15});
    steps.push_back({"nothing is left behind",
                     [] {
                         Check(*state->leftClean, "the valley gave back all that it held");
                         ++state->round;
                     },
                     [] { return true; }, 1});
    steps.push_back({"the lobby shows again", [] {}, After(LOBBY_SECONDS), LOBBY_SECONDS + 1});
    return steps;
}

void OnLeft(bool clean) {
    if (state)
        state->leftClean = clean;
}

void OnFrame();

void Finish() {
    // A stretch whose time ran out may have left the villagers undrawn.
    Npcs::SetDrawn(true);
    Valley::OnLeft -= &OnLeft;
    RenderPipeline::BeginFrame -= &HoldOff;
    TimerMod::RemoveTimeaction(&OnFrame);
    bool passed = state->failures.empty();
    state.reset();
    if (passed && LongRun::AnotherRound())
        return Walk::Start();
    passed = passed && LongRun::IsHeapFlat();
    if (passed) {
        std::puts(Walk::READY);
        std::fflush(stdout);
    }
    frameClock.End();
    Application::Quit(passed ? 0 : 1);
}

void OnFrame() {
    if (!state)
        return;
    frameClock.Step(state->watchingSkill ? SKILL_STEP : LONGEST_FRAME);
    RenderSound();
    KeepPending();
    MeasureGround();
    WatchSkill();
    WatchFlare();
    WatchLeap();
    CostFrame();
    while (state && state->at < state->steps.size()) {
        Step& step = state->steps[state->at];
        if (!state->begun) {
            state->began = Now();
            state->begun = true;
            D::log("The walk: {0}.", step.name);
            step.begin();
        }
        if (!step.done()) {
            if (Now() - state->began > step.seconds) {
                Fail(step.name + ", in time");
                return Finish();
            }
            return;
        }
        ++state->at;
        state->begun = false;
    }
    Finish();
}

}  // namespace

void Walk::Start() {
    state.emplace();
    const int rounds = std::max(1, TryParse<int>(Settings::Get(ROUNDS_SETTING)).value_or(1));
    for (int round = 0; round < rounds; ++round)
        for (Step& step : Stretches())
            state->steps.push_back(std::move(step));
    Valley::OnLeft += &OnLeft;
    state->frames = Settings::Get(FRAMES_SETTING);
    state->samples.resize(2 * 48000);
    state->blocks.reserve(4 * BLOCKS_A_SECOND);
    TimerMod::SetTimeInterval(&OnFrame, 1e-3f, false);
}

void Walk::Stop() {
    frameClock.End();
    Npcs::SetDrawn(true);
    Valley::OnLeft -= &OnLeft;
    RenderPipeline::BeginFrame -= &HoldOff;
    TimerMod::RemoveTimeaction(&OnFrame);
    state.reset();
}

}  // namespace sample
