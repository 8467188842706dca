#pragma once

#include <memory>
#include <vector>

#include "runtime/sequencer/director.h"
#include "runtime/sequencer/playable.h"

namespace velk {

/// The graph of one playing sequence, with the state of its clips and markers: what a `Director` holds between
/// `Play` and `Stop`. Evaluating it allocates nothing, except to deliver a marker.
class SequenceInstance {
public:
    SequenceInstance(Director& director, Ref<SequenceAsset> sequence);
    SequenceInstance(const SequenceInstance&) = delete;
    SequenceInstance& operator=(const SequenceInstance&) = delete;

    SequenceGraph& Graph() { return m_graph; }
    Playable& Root() { return *m_root; }
    const Ref<SequenceAsset>& Sequence() const { return m_sequence; }
    /// The sequence's, as it was when the graph was built.
    double Duration() const { return m_duration; }

    /// Poses every track at `time`: each active clip, then its track's mixer.
    /// `atEnd` holds the clips that end with the sequence.
    void Evaluate(double time, double delta, bool atEnd);
    /// Calls `OnPlay` or `OnPause` of the mixers and of the active clips.
    void SetPlaying(bool playing);
    /// Delivers, in time order, the markers after `from` (at it too with `fromJump`) up to `to`, and the retroactive
    /// ones up to `to` that have not been delivered. Stops early once the director has been asked to jump.
    void DeliverMarkers(double from, double to, bool fromJump);
    /// Lets the markers from `time` on be delivered again, except those that trigger once.
    void Rearm(double time);

private:
    struct ClipState {
        /// A copy, so that changes to the asset wait for the next graph.
        SequenceClip clip;
        ClipCaps caps;
        Playable* playable;
        /// How far it may extrapolate: back to its predecessor's end, on to its successor's start.
        double extendFrom;
        double extendTo;
    };

    /// What a frame reads of every clip, the inactive ones included, in a row of its own: where the clip is in reach,
    /// and whether it is active, as its playable holds it.
    struct ClipReach {
        double from;
        double to;
        bool active;
    };

    struct TrackState {
        std::shared_ptr<const Track> track;
        Playable* mixer;
        std::vector<ClipState> clips;
        /// By port, as `clips`.
        std::vector<ClipReach> reach;
    };

    struct MarkerState {
        std::shared_ptr<const Marker> marker;
        const Track* track;
        bool delivered;
    };

    /// Calls `callback` with the playable's behaviour, if it has one, and logs what it throws.
    template <class Callback>
    static void Guarded(Playable& playable, Callback callback);

    void AddTrack(const std::shared_ptr<Track>& track);
    void EvaluateTrack(TrackState& state, double time, double delta, bool atEnd);
    void Deliver(const Marker& marker, const Track* track);

    Director& m_director;
    Ref<SequenceAsset> m_sequence;
    SequenceGraph m_graph;
    Playable* m_root;
    std::vector<TrackState> m_tracks;
    std::vector<MarkerState> m_markers;
    double m_duration;
    bool m_playing = false;
};

}  // namespace velk
