/*
 * Gives a volume track its mixer by having the sequence graph create a playable around
 * `VolumeMixerBehaviour`; the owner object is not used.
 */
#include "features/cutscene/volume/volume_track.h"

#include "base/reflection/describe.h"
#include "features/cutscene/volume/volume_mixer_behaviour.h"
#include "runtime/sequencer/playable.h"

namespace velk::ZoEGame {

Playable& VolumeTrack::CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) {
    return graph.CreatePlayable<VolumeMixerBehaviour>(inputCount);
}

VELK_REGISTER_TYPE(VolumeTrack, "VolumeTrack").Base<Track>();

}  // namespace velk::ZoEGame
