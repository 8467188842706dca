/*
 * Builds and drives the graph of a playing sequence: a root, below it one mixer for each unmuted
 * track with an output, and below that one playable per clip. A clip's index is also its port on
 * the mixer, its place in the state rows and its weight's index. Evaluation writes weights and
 * times, then calls the behaviours; play and pause calls follow changes of a clip's activity or of
 * the playing state. Markers of all these tracks share one list in time order, each with a flag
 * for having been delivered.
 */
#include "runtime/sequencer/sequence_instance.h"

#include <algorithm>
#include <limits>

#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

// Stands in for a missing neighbour, so the first clip may extrapolate back, and the last one on,
// without limit.
constexpr double INFINITE_TIME = std::numeric_limits<double>::infinity();

}  // namespace

template <class Callback>
void SequenceInstance::Guarded(Playable& playable, Callback callback) {
    // An exception ends only this callback; the clips and tracks after it still get their turn.
    if (playable.m_behaviour)
        Log::Guard([&] { callback(*playable.m_behaviour); });
}

// `m_duration` reads `m_sequence`, since the parameter has been moved from by then. This relies on
// `m_sequence` being declared first.
SequenceInstance::SequenceInstance(Director& director, Ref<SequenceAsset> sequence)
    : m_director(director),
      m_sequence(std::move(sequence)),
      m_graph(Ref<Object>(&director)),
      m_duration(std::max(m_sequence->Duration(), 0.0)) {
    // Muting is read once, here: a change to it waits for the next graph. The markers of tracks
    // left out are not delivered either.
    std::vector<std::shared_ptr<Track>> playing;
    for (const std::shared_ptr<Track>& track : m_sequence->AllTracks())
        if (track->HasOutput() && !track->IsMutedInGroup())
            playing.push_back(track);

    m_root = &m_graph.CreatePlayable(static_cast<int>(playing.size()));
    for (const std::shared_ptr<Track>& track : playing)
        AddTrack(track);
    // Tracks add their markers one after another, while `DeliverMarkers` stops at the first one
    // that is too late, so the joint list must be sorted. At equal times the earlier track goes
    // first.
    std::ranges::stable_sort(m_markers, {}, [](const MarkerState& state) { return state.marker->time; });
}

void SequenceInstance::AddTrack(const std::shared_ptr<Track>& track) {
    const Ref<SceneObject> owner = m_director.GetSceneObject();
    const int count = static_cast<int>(track->clips.size());
    TrackState& state = m_tracks.emplace_back(TrackState{track, &track->CreateMixer(m_graph, owner, count), {}});
    m_graph.Connect(*state.mixer, *m_root, static_cast<int>(m_tracks.size()) - 1, 1);

    // Clips are in the order of their starts, so each one's neighbours bound how far it may extrapolate.
    double previousEnd = -INFINITE_TIME;
    for (int i = 0; i < count; ++i) {
        const SequenceClip& clip = track->clips[i];
        // A clip without an asset still gets a plain playable, so that ports and clip indices stay
        // in step.
        Playable& playable = clip.asset ? clip.asset->CreatePlayable(m_graph, owner) : m_graph.CreatePlayable();
        m_graph.Connect(playable, *state.mixer, i);
        const double nextStart = i + 1 < count ? track->clips[i + 1].start : INFINITE_TIME;
        const ClipCaps caps = clip.Capabilities();
        // Overlapping clips would turn the window inside out. For clips 0 to 5 and 4 to 8, the
        // first gets an `extendTo` of 5, not 4, and the second an `extendFrom` of 4, not 5.
        const double extendFrom = std::min(previousEnd, clip.start), extendTo = std::max(nextStart, clip.End());
        const bool extrapolates = HasCaps(caps, ClipCaps::Extrapolation);
        state.clips.push_back({clip, caps, &playable, extendFrom, extendTo});
        // Outside these it is inactive.
        state.reach.push_back(
            {extrapolates && clip.preExtrapolation != ClipExtrapolation::None ? extendFrom : clip.start,
             extrapolates && clip.postExtrapolation != ClipExtrapolation::None ? extendTo : clip.End(), false});
        // A long clip can outlast later ones: after clips 0 to 10 and 2 to 3, this stays 10.
        previousEnd = std::max(previousEnd, clip.End());
    }
    // The raw track pointer stays valid because the track's state holds the track.
    for (const std::shared_ptr<Marker>& marker : track->markers)
        m_markers.push_back({marker, track.get(), false});
}

void SequenceInstance::Evaluate(double time, double delta, bool atEnd) {
    m_root->m_time = time;
    for (TrackState& state : m_tracks)
        EvaluateTrack(state, time, delta, atEnd);
}

void SequenceInstance::EvaluateTrack(TrackState& state, double time, double delta, bool atEnd) {
    // A copy: a behaviour may change the bindings.
    const Ref<Object> bound = m_director.BindingOf(state.track.get());
    Playable& mixer = *state.mixer;
    // Neither row changes its size while the track plays.
    float* const weights = mixer.m_weights.data();
    ClipReach* const reach = state.reach.data();
    const std::size_t count = state.clips.size();
    for (std::size_t port = 0; port < count; ++port) {
        ClipReach& near = reach[port];
        // Skips clips out of reach cheaply. One that was active goes on for one more pass, so that
        // it gets its `OnPause`. A time equal to either bound also goes on, as `SampleAt` decides
        // the edges.
        if (!near.active && (time < near.from || time > near.to)) {
            weights[port] = 0;
            continue;
        }
        const ClipState& clip = state.clips[port];
        Playable& playable = *clip.playable;
        const ClipSample sample = clip.clip.SampleAt(time, clip.extendFrom, clip.extendTo, atEnd, clip.caps);
        weights[port] = sample.weight;

        // Kept equal to the playable's own flag; the early skip above depends on it.
        near.active = sample.active;
        const bool wasActive = std::exchange(playable.m_active, sample.active);
        const bool speeds = HasCaps(clip.caps, ClipCaps::Speed);
        // The step is scaled to content time: 0.02 seconds at speed 2 count as 0.04.
        const FrameInfo info{delta * (speeds ? clip.clip.speed : 1), sample.weight};
        if (!sample.active) {
            // While not playing, activity changes silently; `SetPlaying` later notifies the clips
            // that are active then.
            if (wasActive && m_playing)
                Guarded(playable, [&](detail::BehaviourBox& behaviour) { behaviour.OnPause(playable, info); });
            continue;
        }
        playable.m_time = sample.localTime;
        if (!wasActive && m_playing)
            Guarded(playable, [&](detail::BehaviourBox& behaviour) { behaviour.OnPlay(playable, info); });
        if (playable.m_behaviour && playable.m_behaviour->processes)
            Guarded(playable, [&](detail::BehaviourBox& behaviour) { behaviour.ProcessFrame(playable, info, bound); });
    }
    // The mixer comes after the loop because it may read the weights of all its ports, as the
    // activation mixer does.
    mixer.m_time = time;
    if (mixer.m_behaviour && mixer.m_behaviour->processes)
        Guarded(mixer, [&](detail::BehaviourBox& behaviour) {
            behaviour.ProcessFrame(mixer, FrameInfo{delta, 1}, bound);
        });
}

void SequenceInstance::SetPlaying(bool playing) {
    // Setting the same state again calls nobody.
    if (std::exchange(m_playing, playing) == playing)
        return;
    const auto notify = [&](Playable& playable, const FrameInfo& info) {
        Guarded(playable, [&](detail::BehaviourBox& behaviour) {
            playing ? behaviour.OnPlay(playable, info) : behaviour.OnPause(playable, info);
        });
    };
    for (TrackState& state : m_tracks) {
        // Uses the weights of the last evaluation, with a step of 0 because no time passes.
        for (std::size_t port = 0; port < state.clips.size(); ++port)
            if (state.clips[port].playable->m_active)
                notify(*state.clips[port].playable, {0, state.mixer->m_weights[port]});
        state.mixer->m_active = playing;
        notify(*state.mixer, {});
    }
}

void SequenceInstance::DeliverMarkers(double from, double to, bool fromJump) {
    for (MarkerState& state : m_markers) {
        const double time = state.marker->time;
        if (time > to)
            break;
        if (state.delivered)
            continue;
        // Going from 1 to 2 delivers a marker at 2 but not one at 1, which belongs to the step
        // that ended there. After a jump to 1 no step did, so it counts.
        const bool passed = fromJump ? time >= from : time > from;
        if (!passed && !HasFlag(state.marker->Flags(), NotificationFlags::Retroactive))
            continue;
        // Set before the call, so that a delivery nested in it would skip this marker.
        state.delivered = true;
        // A copy: a receiver may stop the director, and the marker must outlive the call.
        const std::shared_ptr<const Marker> marker = state.marker;
        Deliver(*marker, state.track);
        // The remaining markers keep their flags unset and can still be delivered later.
        if (m_director.JumpPending() || m_director.m_stopPending)
            return;
    }
}

void SequenceInstance::Rearm(double time) {
    // Rearming from 3 frees markers at 3 and 5 but leaves one at 2 delivered.
    for (MarkerState& state : m_markers)
        if (state.marker->time >= time && !HasFlag(state.marker->Flags(), NotificationFlags::TriggerOnce))
            state.delivered = false;
}

void SequenceInstance::Deliver(const Marker& marker, const Track* track) {
    const Ref<Object> bound = m_director.GetBinding(track);
    Ref<SceneObject> target = SceneObjectOf(bound);
    // An unbound track, or one bound to something without a scene object, notifies the director's
    // own object; receivers still get the actual binding.
    if (!target)
        target = m_director.GetSceneObject();
    if (!target)
        return;
    for (const Ref<NotificationReceiver>& receiver : target->GetComponents<NotificationReceiver>())
        if (receiver)
            Log::Guard([&] { receiver->OnNotify(*m_root, marker, bound); });
}

}  // namespace velk
