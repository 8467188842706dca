#pragma once

#include <optional>
#include <vector>

#include "base/value.h"
#include "render/environment/environment_type.h"
#include "runtime/sequencer/clip_asset.h"
#include "runtime/sequencer/track.h"

namespace velk::ZoEGame {

/// One weather or time-of-day change of a cut-scene.
struct WeatherBehaviour {
    ES::EnvironmentType EnvironmentType = ES::EnvironmentType::None;
    bool FadeIn = true;
    float Time = 3;
    float TargetPercent = 1;
    float StartPercent = 0;
    bool Restart = false;

    /// What the environment driver is asked with for this clip; none for `LensFlare` and `Count`, which ask nothing.
    /// Throws `ArgumentOutOfRangeException` for a type outside 0 to 9.
    std::optional<std::vector<Value>> Arguments() const;
    /// A lightning clip that goes stops its flash.
    void OnPlayableDestroy(Playable& playable) const;
};

class WeatherPlayableAsset final : public ClipAssetOf<WeatherBehaviour, ClipCaps::Blending | ClipCaps::Extrapolation> {
};

/// Applies the strongest weather clip (the earliest on equal weights) once while it leads, hands the weather to the
/// cut-scene as it starts or resumes and back to the game when it ends.
class WeatherMixerBehaviour {
public:
    void OnPlay(Playable& playable, const FrameInfo& info);
    void ProcessFrame(Playable& playable, const FrameInfo& info, const Ref<Object>& bound);
    void OnPlayableDestroy(Playable& playable);

    /// The port last applied, -1 for none.
    int playing = -1;
    /// The arguments of the clip last applied, as the environment driver is to get them.
    std::vector<Value> lastArguments;
};

/// Bound to nothing.
class WeatherTrack final : public Track {
public:
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>& owner, int inputCount) override;
};

/// Of the mixer that applies its strongest input once while it leads: the port with the greatest weight above 0 (the
/// lowest on equal weights) when it has just taken the lead from `playing`, which becomes it; -1 when there is nothing
/// to apply, `playing` then being -1 without a leader.
int TakeLead(const Playable& mixer, int& playing);

}  // namespace velk::ZoEGame
