#include "logic/walk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/support/d.h"
#include "app/time/timer_mod.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "input_camera_audio/camera/i_zoe_camera.h"
#include "input_camera_audio/camera/zoe_camera.h"
#include "logic/hero.h"
#include "logic/valley.h"
#include "runtime/audio/audio_system.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/input/input.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/application.h"
#include "runtime/system/settings.h"
#include "tools/character_model.h"

namespace sample {
namespace {

using namespace velk;
using ZoEngine::ZoERoot;

/// Sound is measured in blocks of 10 ms; a footstep is a block this much louder than the walk's median, and louder
/// than the floor.
constexpr int BLOCKS_A_SECOND = 100;
constexpr float ONSET_OVER_MEDIAN = 4;
constexpr float ONSET_FLOOR = 0.01f;
/// Running at his speed he steps four times a second; in 1.5 s at least three must be heard.
constexpr float KEY_WALK_SECONDS = 1.5f;
constexpr int STEPS_TO_HEAR = 3;
/// Pixels round the point where the hero should be that are searched for his tunic.
constexpr int HERO_SEARCH = 6;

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
    float highest = 0;
    bool chained = false;
    std::optional<bool> leftClean;
    std::optional<Bitmap> pending;
    std::string pendingName;
};

std::optional<State> state;

float Now() {
    return Time::UnscaledNow();
}

void Fail(std::string what) {
    std::fprintf(stderr, "The walk failed: %s\n", what.c_str());
    state->failures.push_back(std::move(what));
}

void Check(bool held, const std::string& what) {
    if (held)
        D::log("The walk: {0}.", what);
    else
        Fail(what);
}

Ref<Camera> MainCamera() {
    const auto camera = ZoERoot::ZoECameraImp();
    return camera ? camera->GetCamera() : Ref<Camera>();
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

/// The blocks that rise above the walk's usual loudness: one for each footstep heard.
int Onsets(const std::vector<float>& blocks) {
    if (blocks.empty())
        return 0;
    std::vector<float> sorted = blocks;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const float threshold = std::max(sorted[sorted.size() / 2] * ONSET_OVER_MEDIAN, ONSET_FLOOR);
    int onsets = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i] > threshold && (i == 0 || blocks[i - 1] <= threshold))
            ++onsets;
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

void CheckSkyAndHero(const Bitmap& frame, Vector2 hero, Color clear) {
    const Color32 sky = frame.PixelAt(frame.width / 2, frame.height - 3);
    const Color32 cleared = Color32::From(clear);
    Check(std::abs(sky.r - cleared.r) + std::abs(sky.g - cleared.g) + std::abs(sky.b - cleared.b) > 12,
          Format("the sky is drawn ({0} {1} {2})", sky.r, sky.g, sky.b));
    bool found = false;
    const int x0 = static_cast<int>(hero.x), y0 = static_cast<int>(hero.y);
    for (int y = y0 - HERO_SEARCH; y <= y0 + HERO_SEARCH && !found; ++y)
        for (int x = x0 - HERO_SEARCH; x <= x0 + HERO_SEARCH && !found; ++x)
            found = x >= 0 && y >= 0 && x < frame.width && y < frame.height && IsTunic(frame.PixelAt(x, y));
    Check(found, Format("the hero is drawn where he stands, at ({0}, {1}) on the screen", x0, y0));
}

/// Asks for the frame being drawn now: it is read and kept at the next update.
void Snap(const std::string& name) {
    if (Drawing())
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

// The stretches ----------------------------------------------------------------------------------------------------

void Press(Key key, bool down) {
    Input::Push(Input::KeyChange{key, down});
}

std::function<bool()> After(float seconds) {
    return [seconds] { return Now() - state->began >= seconds; };
}

std::vector<Step> Stretches() {
    std::vector<Step> steps;
    steps.push_back({"the valley is entered and the hero stands in it", [] { Valley::Enter(); },
                     [] { return Valley::IsEntered() && Hero::Actor(); }, 30});
    steps.push_back({"the valley settles", [] {}, After(1.5f), 3});
    steps.push_back({"a frame of the day", [] { Snap("day"); }, [] { return state->pending.has_value(); }, 2});
    steps.push_back({"the day's frame shows the sky and the hero",
                     [] {
                         if (Drawing())
                             CheckSkyAndHero(*state->pending, HeroOnScreen(), MainCamera()->background);
                         state->pending.reset();
                     },
                     [] { return true; }, 1});

    steps.push_back({"he walks by the keys and his steps are heard",
                     [] {
                         state->blocks.clear();
                         state->listening = true;
                         Press(Key::W, true);
                     },
                     After(KEY_WALK_SECONDS), KEY_WALK_SECONDS + 1});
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

    steps.push_back({"the camera orbits him", [] { Hero::Orbit(45); }, After(0.5f), 1});
    steps.push_back({"a tap on the ground walks him there",
                     [] {
                         state->tapTarget = Hero::Position() + Vector3{3, 0, 4};
                         const Ref<Camera> camera = MainCamera();
                         const Vector3 screen = camera->WorldToScreenPoint(state->tapTarget);
                         Input::Push(Input::MouseMove{{screen.x, screen.y}});
                         Input::Push(Input::MouseChange{MouseButton::Left, true});
                         Input::Push(Input::MouseChange{MouseButton::Left, false});
                     },
                     [] {
                         const Vector3 gap = Hero::Position() - state->tapTarget;
                         return std::sqrt(gap.x * gap.x + gap.z * gap.z) < 0.8f;
                     },
                     8});

    steps.push_back({"he leaps, chains a second leap, glides and lands",
                     [] {
                         state->highest = Hero::Position().y;
                         state->chained = false;
                         Press(Key::Space, true);
                         Press(Key::Space, false);
                     },
                     [] {
                         state->highest = std::max(state->highest, Hero::Position().y);
                         if (Hero::IsLeaping() && !state->chained && Now() - state->began > 0.35f)
                             state->chained = Hero::Jump();
                         return Now() - state->began > 0.5f && !Hero::IsLeaping();
                     },
                     8});
    steps.push_back({"the leap took him up",
                     [] { Check(state->highest > 1.5f, Format("he rose {0} m", state->highest)); }, [] { return true; },
                     1});

    steps.push_back({"the skill is cast",
                     [] {
                         Press(Key::Return, true);
                         Press(Key::Return, false);
                     },
                     After(0.75f), 2});
    steps.push_back({"a frame of the skill", [] { Snap("skill"); }, [] { return state->pending.has_value(); }, 2});
    steps.push_back({"the skill plays out",
                     [] {
                         if (Drawing())
                             CheckSkyAndHero(*state->pending, HeroOnScreen(), MainCamera()->background);
                         state->pending.reset();
                     },
                     After(2.5f), 4});

    steps.push_back({"the valley is left for the lobby and gives back all that it held",
                     [] {
                         Valley::OnLeft += [](bool clean) {
                             if (state)
                                 state->leftClean = clean;
                         };
                         Valley::Leave();
                     },
                     [] { return state->leftClean.has_value(); }, 15});
    steps.push_back(
        {"nothing is left behind", [] { Check(*state->leftClean, "nothing is left behind"); }, [] { return true; }, 1});
    return steps;
}

void OnFrame();

void Finish() {
    TimerMod::RemoveTimeaction(&OnFrame);
    const bool passed = state->failures.empty();
    state.reset();
    if (passed) {
        std::puts(Walk::READY);
        std::fflush(stdout);
    }
    Application::Quit(passed ? 0 : 1);
}

void OnFrame() {
    if (!state)
        return;
    RenderSound();
    KeepPending();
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
    state->steps = Stretches();
    state->frames = Settings::Get(FRAMES_SETTING);
    state->samples.resize(2 * 48000);
    state->blocks.reserve(4 * BLOCKS_A_SECOND);
    TimerMod::SetTimeInterval(&OnFrame, 1e-3f, false);
}

void Walk::Stop() {
    TimerMod::RemoveTimeaction(&OnFrame);
    state.reset();
}

}  // namespace sample
