/*
 * Times a looping Director against a hand-written loop over the same clip windows. One body feeds
 * both sides the same numbers: 30 tracks of 10 overlapping clips go into a SequenceAsset and, as
 * start, end and blend lengths, into plain vectors. Our side ticks the director, whose tracks'
 * mixers sum their input weights; the baseline works out each weight itself and sums them track by
 * track.
 */
#include <algorithm>
#include <vector>

#include "base/reflection/describe.h"
#include "bench/support/comparison.h"
#include "runtime/scene/scene_object.h"
#include "runtime/sequencer/director.h"

namespace velk::bench {
namespace {

constexpr int TRACKS = 30, CLIPS = 10, FRAMES = 1000;
constexpr double CLIP = 1, BLEND = 0.25, FRAME = 1.0 / 60;

struct Take {};
struct TakeClip final : ClipAssetOf<Take, ClipCaps::Blending> {};

/// Sums what its inputs weigh, as a mixer that blends values would.
struct Summing {
    void ProcessFrame(Playable& playable, const FrameInfo&, const Ref<Object>&) {
        float sum = 0;
        for (int port = 0; port < playable.InputCount(); ++port)
            sum += playable.GetInputWeight(port);
        // Uses the sum, so that the reads of the weights cannot be optimised away.
        benchmark::DoNotOptimize(sum);
    }
};

struct SummingTrack final : Track {
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) override {
        return graph.CreatePlayable<Summing>(inputCount);
    }
};

VELK_REGISTER_TYPE(Take, "Bench.Take");
VELK_REGISTER_TYPE(TakeClip, "Bench.TakeClip").Base<ClipAsset>();
VELK_REGISTER_TYPE(SummingTrack, "Bench.SummingTrack").Base<Track>();

/// The clips of one track, overlapping their neighbours by `BLEND`.
struct PlainClip {
    double start, end, blendIn, blendOut;
};

// Takes the smaller of the two ramps. A clip from 0.75 to 1.75 with blends of 0.25 weighs 0.5 at
// 0.875: the way in gives 0.125 / 0.25 = 0.5, the way out 3.5.
float PlainWeight(const PlainClip& clip, double time) {
    if (time < clip.start || time >= clip.end)
        return 0;
    double weight = 1;
    // A blend of zero means no ramp on that side, and skipping it avoids a division by zero.
    if (clip.blendIn > 0)
        weight = std::min(weight, (time - clip.start) / clip.blendIn);
    if (clip.blendOut > 0)
        weight = std::min(weight, (clip.end - time) / clip.blendOut);
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

}  // namespace

VELK_BENCHMARK(SequenceFrame) {
    const auto sequence = MakeRef<SequenceAsset>();
    std::vector<std::vector<PlainClip>> plain(TRACKS);
    for (int t = 0; t < TRACKS; ++t) {
        auto track = std::make_shared<SummingTrack>();
        for (int c = 0; c < CLIPS; ++c) {
            // Clips start 0.75 apart, and each track 0.01 after the one before: clip 2 of track 3
            // runs from 1.53 to 2.53.
            const double start = c * (CLIP - BLEND) + t * 0.01;
            // The first clip has nothing to blend in from and the last nothing to blend out to.
            const double in = c > 0 ? BLEND : 0, out = c + 1 < CLIPS ? BLEND : 0;
            track->clips.push_back({.start = start,
                                    .duration = CLIP,
                                    .blendIn = in,
                                    .blendOut = out,
                                    .asset = std::make_shared<TakeClip>()});
            plain[t].push_back({start, start + CLIP, in, out});
        }
        sequence->tracks.push_back(track);
    }
    sequence->Link();

    const Ref<SceneObject> stage = SceneObject::Create("Stage");
    const Ref<Director> director = stage->AddComponent<Director>();
    director->sequence = sequence;
    director->wrapMode = DirectorWrap::Loop;
    director->updateMode = DirectorUpdate::Manual;
    director->Play();

    double time = 0;
    const double duration = sequence->Duration();
    // Made once out here, so that the baseline does not allocate while it is timed.
    std::vector<float> weights(CLIPS);
    Compare(
        {.target = 3, .noAllocation = true},
        [&] {
            for (int frame = 0; frame < FRAMES; ++frame)
                director->Tick(FRAME);
        },
        [&] {
            for (int frame = 0; frame < FRAMES; ++frame) {
                // The time lives outside the lambda, so each call goes on where the last one
                // stopped, and it wraps as the looping director does.
                time = std::fmod(time + FRAME, duration);
                for (const std::vector<PlainClip>& clips : plain) {
                    for (int c = 0; c < CLIPS; ++c)
                        weights[c] = PlainWeight(clips[c], time);
                    float sum = 0;
                    for (const float weight : weights)
                        sum += weight;
                    benchmark::DoNotOptimize(sum);
                }
            }
        });
}

}  // namespace velk::bench
