#pragma once

#include "runtime/sequencer/track.h"

namespace velk::ZoEGame {

/// Bound to a post-processing volume, whose screen effects its clips drive through `VolumeMixerBehaviour`.
class VolumeTrack final : public Track {
public:
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>& owner, int inputCount) override;
};

}  // namespace velk::ZoEGame
