#include <cmath>
#include <map>

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/assets/bundle.h"
#include "runtime/assets/content_packer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/sequencer/director.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

/// What the behaviours of a test saw, in order.
std::vector<std::string> journal;

struct TakeData {
    std::string label;
    int plays = 0;

    void OnPlay(Playable&, const FrameInfo&) { journal.push_back("play " + label); }
    void OnPause(Playable&, const FrameInfo&) { journal.push_back("pause " + label); }
    void ProcessFrame(Playable& playable, const FrameInfo&, const Ref<Object>&) {
        ++plays;
        lastTime = playable.Time();
    }
    void OnPlayableDestroy(Playable&) { journal.push_back("destroy " + label); }

    double lastTime = -1;
};

struct TakeClip final : ClipAssetOf<TakeData, ClipCaps::All> {};

/// Records the weights of its inputs, and the object bound, at every evaluation.
struct WeightMixer {
    void ProcessFrame(Playable& playable, const FrameInfo&, const Ref<Object>& bound) {
        std::vector<float> weights;
        for (int port = 0; port < playable.InputCount(); ++port)
            weights.push_back(playable.GetInputWeight(port));
        seen[playable.Time()] = weights;
        boundObject = bound;
    }
    void OnPlay(Playable&, const FrameInfo&) { journal.push_back("play mixer"); }
    void OnPause(Playable&, const FrameInfo&) { journal.push_back("pause mixer"); }
    void OnPlayableDestroy(Playable&) { journal.push_back("destroy mixer"); }

    static inline std::map<double, std::vector<float>> seen;
    static inline Ref<Object> boundObject;
};

struct WeightTrack final : Track {
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) override {
        return graph.CreatePlayable<WeightMixer>(inputCount);
    }
    void GatherProperties(const Ref<Object>& bound, PreviewProperties& properties) const override {
        properties.Add(bound, "m_LocalPosition");
    }
};

/// Notes each marker it hears as "identifier@time", and jumps when a marker asks it to.
struct Listener final : Component, NotificationReceiver {
    void OnNotify(Playable& origin, const Marker& marker, const Ref<Object>&) override {
        const Ref<Director> director = origin.Graph().GetResolver().As<Director>();
        heard.push_back(Format("{0}@{1}", marker.Identifier(), director->Time()));
        if (const auto jump = jumps.find(marker.Identifier()); jump != jumps.end())
            director->SetTime(jump->second);
        if (marker.Identifier() == "stop")
            director->Stop();
    }

    std::vector<std::string> heard;
    std::map<std::string, double> jumps;
};

VELK_REGISTER_TYPE(TakeData, "TakeData").Field("label", &TakeData::label);
VELK_REGISTER_TYPE(TakeClip, "TakeClip").Base<ClipAsset>().Field("template", &TakeClip::clipTemplate);
VELK_REGISTER_TYPE(WeightTrack, "WeightTrack").Base<Track>();
VELK_REGISTER_TYPE(Listener, "Listener").Base<Component>();

/// Two takes cross-fading over 0.5 s, a sword shown from 0.5 s to 1.5 s, and three signals.
constexpr std::string_view CUT = R"({
    "frameRate": 30,
    "tracks": [
        {"$type": "GroupTrack", "name": "Hero", "tracks": [
            {"$type": "ActivationTrack", "name": "Sword", "clips": [{"start": 0.5, "duration": 1}]},
            {"$type": "WeightTrack", "name": "Takes", "clips": [
                {"start": 0.5, "duration": 1, "blendIn": 0.5,
                 "asset": {"$type": "TakeClip", "template": {"label": "b"}}},
                {"start": 0, "duration": 1, "blendOut": 0.5,
                 "asset": {"$type": "TakeClip", "template": {"label": "a"}}}]}]},
        {"$type": "SignalTrack", "name": "Signals", "markers": [
            {"$type": "SignalMarker", "time": 1.25, "signal": "third", "emitOnce": true},
            {"$type": "SignalMarker", "time": 0.25, "signal": "first"},
            {"$type": "SignalMarker", "time": 1, "signal": "second", "retroactive": true}]}]})";

class Sequencer : public test::RuntimeTest {
protected:
    Sequencer() {
        journal.clear();
        WeightMixer::seen.clear();
        WeightMixer::boundObject = {};
    }

    ~Sequencer() { WeightMixer::boundObject = {}; }

    /// Packs `text` as a bundle and loads it back, as the game would.
    Ref<SequenceAsset> LoadSequence(std::string_view text) {
        source.Write("cuts/cut.sequence", text);
        for (const PackedBundle& bundle : PackContent(source.Path()))
            package.Write(bundle.name, AsText(bundle.file));
        const auto open = Bundle::Open(package.Path() + "!assets/cuts.bundle");
        EXPECT_TRUE(frames.RunUntil([&] { return open->isDone; }));
        const auto load = open->result->LoadAsset("cut.sequence", TypeOf<SequenceAsset>());
        EXPECT_TRUE(frames.RunUntil([&] { return load->isDone; }));
        return load->result.As<SequenceAsset>();
    }

    Ref<Director> MakeDirector(const Ref<SequenceAsset>& sequence) {
        const Ref<Director> made = stage->AddComponent<Director>();
        made->sequence = sequence;
        return made;
    }

    test::TempFolder source;
    Ref<SceneObject> stage = SceneObject::Create("Stage");
    Ref<SceneObject> sword = SceneObject::Create("Sword");
    Ref<Listener> listener = stage->AddComponent<Listener>();
};

TEST_F(Sequencer, PlaysWeightsActivationAndMarkersOnADrivenClock) {
    const Ref<SequenceAsset> sequence = LoadSequence(CUT);
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->Duration(), 1.5);
    const Ref<Director> director = MakeDirector(sequence);
    director->SetBinding("Sword", sword);
    director->SetBinding("Takes", sword);
    sword->SetActive(true);

    director->Play();
    EXPECT_FALSE(sword->ActiveSelf());
    frames.RunFor(0.75);
    EXPECT_EQ(director->Time(), 0.75);
    EXPECT_TRUE(sword->ActiveSelf());
    EXPECT_EQ(WeightMixer::boundObject, sword);

    // Inputs come in the order of the clips' starts, whatever order the text gave them in.
    const struct {
        double time;
        std::vector<float> weights;
    } CASES[] = {{0, {1, 0}}, {0.25, {1, 0}}, {0.625, {0.75f, 0.25f}}, {0.75, {0.5f, 0.5f}}};
    for (const auto& [time, weights] : CASES) {
        SCOPED_TRACE(time);
        EXPECT_EQ(WeightMixer::seen.at(time), weights);
    }
    EXPECT_THAT(listener->heard, ElementsAre("first@0.25"));

    frames.RunFor(0.75);
    EXPECT_EQ(director->Time(), 1.5);
    EXPECT_EQ(WeightMixer::seen.at(1.25), (std::vector<float>{0, 1}));
    EXPECT_EQ(WeightMixer::seen.at(1.5), (std::vector<float>{0, 1}));
    EXPECT_THAT(listener->heard, ElementsAre("first@0.25", "second@1", "third@1.25"));

    // Back to the start: every marker plays again as it is passed, but the one that triggers once.
    listener->heard.clear();
    director->SetTime(0);
    frames.RunFor(0.125);
    // Forward over two markers: only the retroactive one is delivered for the span jumped.
    director->SetTime(1.125);
    frames.RunFor(0.25);
    EXPECT_THAT(listener->heard, ElementsAre("second@1.15625"));
    director->SetTime(0.125);
    frames.RunFor(1);
    EXPECT_THAT(listener->heard, ElementsAre("second@1.15625", "first@0.25", "second@1"));

    journal.clear();
    director->Stop();
    EXPECT_THAT(journal, ElementsAre("pause b", "pause mixer", "destroy mixer", "destroy a", "destroy b"));
    EXPECT_EQ(director->Time(), 0);
    EXPECT_EQ(director->Graph(), nullptr);
    EXPECT_TRUE(sword->ActiveSelf());
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
}  // namespace velk
