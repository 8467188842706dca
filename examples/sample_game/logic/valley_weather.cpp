/*
 * Turns calls for time of day, rain and snow into requests to the environment driver, and runs a
 * timed round of them while the valley is entered. `Attach` ties the round to the valley's events:
 * entering starts a timer that calls `NextStage`, leaving removes it. The stages go through the
 * same public methods that outside callers use.
 */
#include "logic/valley_weather.h"

#include <vector>

#include "app/time/timer_mod.h"
#include "base/value.h"
#include "logic/valley.h"
#include "render/environment/environment_driver.h"
#include "render/environment/rain_driver.h"
#include "runtime/scene/scene.h"

namespace sample {
namespace {

using namespace velk;
using ES::EnvironmentDriver;
using ES::EnvironmentType;

/// How far into the night dusk goes, and the share of a weather's fade that the sky takes first.
constexpr float DUSK = 0.6f;
constexpr float SKY_SHARE = 0.3f;
constexpr float FADE_SECONDS = 4;

struct State {
    bool raining = false;
    bool cycling = false;
    int stage = 0;
};

State state;

void Request(EnvironmentType type, std::vector<Value> args) {
    EnvironmentDriver::EnableEnvironment(type, {}, args);
}

/// One stage of the cycle, then the next.
void NextStage() {
    if (!state.cycling || !Valley::IsEntered())
        return;
    switch (state.stage) {
        case 0: ValleyWeather::ChangeTimeOfDay(DUSK, FADE_SECONDS); break;
        case 1: ValleyWeather::StartRain(FADE_SECONDS); break;
        case 2:
            ValleyWeather::StopRain(FADE_SECONDS);
            ValleyWeather::ChangeTimeOfDay(1, FADE_SECONDS);
            break;
        case 3: ValleyWeather::StartSnow(FADE_SECONDS); break;
        default:
            ValleyWeather::StopSnow(FADE_SECONDS);
            ValleyWeather::ChangeTimeOfDay(0, FADE_SECONDS);
            break;
    }
    // Five stages, 0 to 4: after 4, (4 + 1) % 5 is 0 and the round begins again with dusk.
    state.stage = (state.stage + 1) % 5;
}

void OnEntered() {
    ValleyWeather::StartCycle();
}

void OnLeaving() {
    ValleyWeather::StopCycle();
    // `state` outlives the valley, so the rain flag is cleared here for the next entry.
    state.raining = false;
}

}  // namespace

// The first argument tells the direction: from 0.6 to 1 it is true, from 1 back to 0 it is false.
// The driver's present value goes along last.
void ValleyWeather::ChangeTimeOfDay(float night, float seconds) {
    const float now = EnvironmentDriver::Day2NightPercentage;
    Request(EnvironmentType::Day2Night, {night > now, seconds, night, now});
}

void ValleyWeather::StartRain(float seconds) {
    state.raining = true;
    Request(EnvironmentType::Rain, {true, seconds, SKY_SHARE});
    Request(EnvironmentType::Flash, {true});
}

void ValleyWeather::StopRain(float seconds) {
    state.raining = false;
    Request(EnvironmentType::Flash, {false});
    Request(EnvironmentType::Rain, {false, seconds, SKY_SHARE});
}

// True from the request on, not from when the rain has fully come.
bool ValleyWeather::IsRaining() {
    return state.raining;
}

void ValleyWeather::StartSnow(float seconds) {
    state.raining = false;
    Request(EnvironmentType::Snow, {true, seconds, SKY_SHARE});
}

void ValleyWeather::StopSnow(float seconds) {
    Request(EnvironmentType::Snow, {false, seconds, SKY_SHARE});
}

void ValleyWeather::StartCycle() {
    // A second call while the round runs neither restarts it nor adds a timer.
    if (state.cycling)
        return;
    state.cycling = true;
    state.stage = 0;
    TimerMod::SetTimeout(NextStage, SECONDS_A_STAGE, true, false);
}

void ValleyWeather::StopCycle() {
    state.cycling = false;
    TimerMod::RemoveTimeaction(NextStage);
}

void ValleyWeather::Attach() {
    Valley::OnEntered += &OnEntered;
    Valley::OnLeaving += &OnLeaving;
}

}  // namespace sample
