#pragma once

#include <string>

#include "runtime/sequencer/clip_asset.h"
#include "runtime/sequencer/track.h"

namespace velk::ZoEGame {

/// A skill animation: the trigger of the bound animator to set.
struct PlotSkillBehaviour {
    std::string skillName;
};

class PlotSkillClip final : public ClipAssetOf<PlotSkillBehaviour> {};

/// Sets the strongest clip's trigger once while it leads.
class PlotSKillMixerBehaviour {
public:
    void ProcessFrame(Playable& playable, const FrameInfo& info, const Ref<Object>& bound);
    void OnPlayableDestroy(Playable&) { playing = -1; }

    /// The port last applied, -1 for none.
    int playing = -1;
};

/// Bound to an `Animator`.
class PlotSkillTrack final : public Track {
public:
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>& owner, int inputCount) override;
};

}  // namespace velk::ZoEGame
