/*
 * Applies a cut-scene's weather clips to the environment driver and passes the weather between
 * cut-scene and game. `TakeLead` reports the port that has just become the strongest, the mixer
 * asks that clip for its `Arguments`, and the driver gets them once per change of leader.
 * `playing` holds the leader between frames and is reset when the mixer is destroyed. The calls
 * through `Functions::Weather` are made only while `GameRuns` holds.
 */
#include "features/cutscene/tracks/weather_track.h"

#include "app/events/scene.h"
#include "app/main/main.h"
#include "base/errors.h"
#include "base/reflection/describe.h"
#include "render/environment/environment_driver.h"
#include "runtime/sequencer/playable.h"

namespace velk::ZoEGame {
namespace {

using ES::EnvironmentType;

/// The game hands the weather over only while it runs.
bool GameRuns() {
    return static_cast<bool>(Main::Inst);
}

}  // namespace

// Weights 0.5 and 0.5 with `playing` at -1 give port 0; weights 0.4 and 0.6 in the next frame give
// port 1; the same weights once more give -1, as port 1 already leads.
int TakeLead(const Playable& mixer, int& playing) {
    int best = -1;
    float bestWeight = 0;
    for (int port = 0; port < mixer.InputCount(); ++port)
        if (mixer.GetInputWeight(port) > bestWeight) {
            bestWeight = mixer.GetInputWeight(port);
            best = port;
        }
    if (best == playing)
        return -1;
    // Without a leader this stores -1, so a clip that regains weight after a gap is applied again.
    playing = best;
    return best;
}

// The values are passed by position, so their order within a case is part of the call. An empty
// list still asks the driver, while `nullopt` means that no call is made.
std::optional<std::vector<Value>> WeatherBehaviour::Arguments() const {
    switch (EnvironmentType) {
        case EnvironmentType::None: return std::vector<Value>{};
        case EnvironmentType::Rain:
        case EnvironmentType::Snow:
        case EnvironmentType::Dust: return std::vector<Value>{FadeIn, Time, 0.3f};
        case EnvironmentType::Flash:
        case EnvironmentType::Cloud: return std::vector<Value>{FadeIn};
        case EnvironmentType::LensFlare:
        case EnvironmentType::Count: return std::nullopt;
        case EnvironmentType::TimeSimulation: return std::vector<Value>{FadeIn, Time};
        case EnvironmentType::Day2Night: return std::vector<Value>{FadeIn, Time, TargetPercent, StartPercent, Restart};
    }
    // Reached only by a value that matches no case above, as each case returns.
    throw ArgumentOutOfRangeException("The environment type is out of range.", "EnvironmentType");
}

void WeatherMixerBehaviour::OnPlay(Playable&, const FrameInfo&) {
    if (GameRuns())
        Functions::Weather::ChangeWeatherManual.SafeInvoke(-1);
}

void WeatherMixerBehaviour::ProcessFrame(Playable& playable, const FrameInfo&, const Ref<Object>&) {
    const int chosen = TakeLead(playable, playing);
    if (chosen < 0)
        return;
    const WeatherBehaviour* clip = playable.GetInput(chosen).GetBehaviour<WeatherBehaviour>();
    if (!clip)
        return;
    // A clip without arguments still takes the lead, but `lastArguments` keeps those of the clip
    // applied before it.
    if (std::optional<std::vector<Value>> arguments = clip->Arguments()) {
        lastArguments = std::move(*arguments);
        ES::EnvironmentDriver::EnableEnvironment(clip->EnvironmentType, {}, lastArguments);
    }
}

// Runs for each clip's own playable, apart from the mixer's; types other than `Flash` need nothing
// here.
void WeatherBehaviour::OnPlayableDestroy(Playable&) const {
    if (EnvironmentType == EnvironmentType::Flash && GameRuns())
        ES::EnvironmentDriver::EnableEnvironment(EnvironmentType::Flash, {}, std::vector<Value>{false});
}

void WeatherMixerBehaviour::OnPlayableDestroy(Playable&) {
    playing = -1;
    if (GameRuns())
        Functions::Weather::ResetWeather.SafeInvoke(true, 0);
}

Playable& WeatherTrack::CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) {
    return graph.CreatePlayable<WeatherMixerBehaviour>(inputCount);
}

// Each name is paired with its enumerator, so the order of the list carries no meaning.
VELK_REGISTER_ENUM(ES::EnvironmentType, "ES.EnvironmentType",
                   {{"None", EnvironmentType::None},
                    {"Rain", EnvironmentType::Rain},
                    {"Snow", EnvironmentType::Snow},
                    {"Dust", EnvironmentType::Dust},
                    {"Flash", EnvironmentType::Flash},
                    {"LensFlare", EnvironmentType::LensFlare},
                    {"TimeSimulation", EnvironmentType::TimeSimulation},
                    {"Day2Night", EnvironmentType::Day2Night},
                    {"Cloud", EnvironmentType::Cloud},
                    {"Count", EnvironmentType::Count}});
VELK_REGISTER_TYPE(WeatherBehaviour, "WeatherBehaviour")
    .Field("EnvironmentType", &WeatherBehaviour::EnvironmentType)
    .Field("FadeIn", &WeatherBehaviour::FadeIn)
    .Field("Time", &WeatherBehaviour::Time)
    .Field("TargetPercent", &WeatherBehaviour::TargetPercent)
    .Field("StartPercent", &WeatherBehaviour::StartPercent)
    .Field("Restart", &WeatherBehaviour::Restart);
VELK_REGISTER_TYPE(WeatherPlayableAsset, "WeatherPlayableAsset")
    .Base<ClipAsset>()
    .Field("template", &WeatherPlayableAsset::clipTemplate);
VELK_REGISTER_TYPE(WeatherTrack, "WeatherTrack").Base<Track>();

}  // namespace velk::ZoEGame
