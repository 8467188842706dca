/*
 * Sets an animator trigger when a skill clip takes the lead on its track: the track creates the
 * mixer, and in each frame the mixer asks `TakeLead`, declared in weather_track.h, whether another
 * port now leads.
 */
#include "features/cutscene/tracks/plot_skill_track.h"

#include "base/reflection/describe.h"
#include "features/cutscene/tracks/weather_track.h"
#include "runtime/animation/animator.h"
#include "runtime/sequencer/playable.h"

namespace velk::ZoEGame {

void PlotSKillMixerBehaviour::ProcessFrame(Playable& playable, const FrameInfo&, const Ref<Object>& bound) {
    const int chosen = TakeLead(playable, playing);
    // An unchanged leader also gives -1, so the trigger is set once per lead and not in every
    // frame.
    if (chosen < 0)
        return;
    const auto* clip = playable.GetInput(chosen).GetBehaviour<PlotSkillBehaviour>();
    if (const Ref<Animator> animator = bound.As<Animator>(); animator && clip)
        animator->SetTrigger(clip->skillName);
}

Playable& PlotSkillTrack::CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) {
    return graph.CreatePlayable<PlotSKillMixerBehaviour>(inputCount);
}

VELK_REGISTER_TYPE(PlotSkillBehaviour, "PlotSkillBehaviour").Field("skillName", &PlotSkillBehaviour::skillName);
VELK_REGISTER_TYPE(PlotSkillClip, "PlotSkillClip").Base<ClipAsset>().Field("template", &PlotSkillClip::clipTemplate);
VELK_REGISTER_TYPE(PlotSkillTrack, "PlotSkillTrack").Base<Track>();

}  // namespace velk::ZoEGame
