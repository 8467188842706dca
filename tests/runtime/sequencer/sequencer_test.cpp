/*
 * Plays sequences of tracks, clips and markers through a Director and checks weights, bindings,
 * markers, wrapping, clocks and the refusal of faulty text. Sequences are either packed from text
 * and loaded back as a bundle or built in code, and a Director on the stage object turns them into
 * a graph of playables. Test behaviours in that graph write to a shared journal and to static
 * records, and a listener on the stage notes the markers. The fixture clears those records before
 * each test. Times are compared exactly, which works because the frame length and the times chosen
 * are binary fractions.
 */
#include <cmath>
#include <map>

#include "base/math/curve.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/assets/bundle.h"
#include "runtime/assets/content_packer.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/sequencer/animation_track.h"
#include "runtime/sequencer/director.h"
#include "runtime/system/log.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

/// What the behaviours of a test saw, in order.
std::vector<std::string> journal;

// A clip's behaviour. It counts its evaluations and keeps the last time it was given, so a test
// can tell both that a clip ran and how often.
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
        // Keyed by the mixer's time, so evaluating the same time again replaces the entry, and the
        // size tells how many different times were evaluated.
        seen[playable.Time()] = weights;
        boundObject = bound;
    }
    void OnPlay(Playable&, const FrameInfo&) { journal.push_back("play mixer"); }
    void OnPause(Playable&, const FrameInfo&) { journal.push_back("pause mixer"); }
    void OnPlayableDestroy(Playable&) { journal.push_back("destroy mixer"); }

    // Static, because the graph makes the mixer itself and destroys it on a stop. The records can
    // thus be read without finding the playable and after it has gone.
    static inline std::map<double, std::vector<float>> seen;
    static inline Ref<Object> boundObject;
};

struct WeightTrack final : Track {
    // Asks for one input for each clip, whose weights the mixer then reads by port.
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
        // The jump is made from inside the delivery of the marker, after the old time has been
        // noted.
        if (const auto jump = jumps.find(marker.Identifier()); jump != jumps.end())
            director->SetTime(jump->second);
        if (marker.Identifier() == "stop")
            director->Stop();
    }

    std::vector<std::string> heard;
    std::map<std::string, double> jumps;
};

// The registered names are what the "$type" entries in the sequence text refer to, and the field
// names are the keys read there.
VELK_REGISTER_TYPE(TakeData, "TakeData").Field("label", &TakeData::label);
VELK_REGISTER_TYPE(TakeClip, "TakeClip").Base<ClipAsset>().Field("template", &TakeClip::clipTemplate);
VELK_REGISTER_TYPE(WeightTrack, "WeightTrack").Base<Track>();
VELK_REGISTER_TYPE(Listener, "Listener").Base<Component>();

/// Two takes and two animations cross-fading over 0.5 s, a sword shown from 0.5 s to 1.5 s, and three signals.
constexpr std::string_view CUT = R"({
    "frameRate": 30,
    "tracks": [
        {"$type": "GroupTrack", "name": "Hero", "tracks": [
            {"$type": "ActivationTrack", "name": "Sword", "clips": [{"start": 0.5, "duration": 1}]},
            {"$type": "WeightTrack", "name": "Takes", "clips": [
                {"start": 0.5, "duration": 1, "blendIn": 0.5,
                 "asset": {"$type": "TakeClip", "template": {"label": "b"}}},
                {"start": 0, "duration": 1, "blendOut": 0.5,
                 "asset": {"$type": "TakeClip", "template": {"label": "a"}}}]},
            {"$type": "AnimationTrack", "name": "Body", "clips": [
                {"start": 0, "duration": 1, "blendOut": 0.5, "asset": {"$type": "AnimationClipAsset"}},
                {"start": 0.5, "duration": 1, "blendIn": 0.5, "asset": {"$type": "AnimationClipAsset"}}]}]},
        {"$type": "SignalTrack", "name": "Signals", "markers": [
            {"$type": "SignalMarker", "time": 1.25, "signal": "third", "emitOnce": true},
            {"$type": "SignalMarker", "time": 0.25, "signal": "first"},
            {"$type": "SignalMarker", "time": 1, "signal": "second", "retroactive": true}]}]})";

class Sequencer : public test::RuntimeTest {
protected:
    // The records are static and would otherwise carry over from the test before.
    Sequencer() {
        journal.clear();
        WeightMixer::seen.clear();
        WeightMixer::boundObject = {};
        // The program's first frame has no length.
        frames.Step();
    }

    // Lets go of the last object bound, since the static Ref would otherwise outlive the runtime
    // of this test.
    ~Sequencer() { WeightMixer::boundObject = {}; }

    /// Packs `text` as a bundle and loads it back, as the game would.
    Ref<SequenceAsset> LoadSequence(std::string_view text) {
        source.Write("cuts/cut.sequence", text);
        return LoadPacked<SequenceAsset>("cut.sequence");
    }

    template <class T>
    Ref<T> LoadPacked(const std::string& name) {
        // Packs the whole source folder, so every file a test has written takes part, not only the
        // one that is asked for.
        for (const PackedBundle& bundle : PackContent(source.Path()))
            package.Write(bundle.name, AsText(bundle.file));
        const auto open = Bundle::Open(package.Path() + "!assets/cuts.bundle");
        // Opening and loading both finish over several frames, so the frame loop has to run while
        // they are waited for.
        EXPECT_TRUE(frames.RunUntil([&] { return open->isDone; }));
        const auto load = open->result->LoadAsset(name, TypeOf<T>());
        EXPECT_TRUE(frames.RunUntil([&] { return load->isDone; }));
        return load->result.template As<T>();
    }

    // The director goes on the same object as the listener. Markers of an unbound signal track go
    // to the director's object, and so reach that listener.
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
    // The length comes from the clip that ends last: it starts at 0.5 and lasts 1.
    EXPECT_EQ(sequence->Duration(), 1.5);
    // The first raises the arm by 2 each second; the second lifts it from 4 to the side by 4 each second.
    const Ref<SceneObject> hero = SceneObject::Create("Hero");
    const Ref<Transform> arm = SceneObject::Create("Arm", hero->GetTransform())->GetTransform();
    const Ref<Animator> animator = hero->AddComponent<Animator>();
    const std::pair<Vector3, Vector3> MOVES[] = {{{0, 0, 0}, {0, 2, 0}}, {{4, 0, 0}, {4, 4, 0}}};
    // Gives each of the two animation clips linear curves for the arm's x and y over one second,
    // and puts them into the loaded sequence before the director builds its graph.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto clip = MakeRef<AnimationClip>();
        for (const auto& [axis, from, to] : {std::tuple("x", MOVES[i].first.x, MOVES[i].second.x),
                                             std::tuple("y", MOVES[i].first.y, MOVES[i].second.y)})
            clip->SetCurve("Arm", "", std::string("localPosition.") + axis, Curve::Linear(0, from, 1, to));
        dynamic_cast<AnimationClipAsset&>(*sequence->FindTrack("Body")->clips[i].asset).clip = clip;
    }

    const Ref<Director> director = MakeDirector(sequence);
    director->SetBinding("Sword", sword);
    director->SetBinding("Takes", sword);
    director->SetBinding("Body", animator);
    // Active beforehand, so that the change made by Play is visible: the sword's clip starts at
    // 0.5, and it is hidden at time 0.
    sword->SetActive(true);

    director->Play();
    EXPECT_FALSE(sword->ActiveSelf());
    frames.RunFor(0.25);
    EXPECT_THAT(arm->LocalPosition(), test::IsNear(Vector3(0, 0.5f, 0), 1e-5f));
    frames.RunFor(0.5);
    EXPECT_EQ(director->Time(), 0.75);
    // At 0.75 the first clip gives (0, 1.5, 0), and the second, 0.25 s in, gives (4, 1, 0). Each
    // weighs one half, which makes (2, 1.25, 0).
    EXPECT_THAT(arm->LocalPosition(), test::IsNear(Vector3(2, 1.25f, 0), 1e-5f));
    EXPECT_TRUE(sword->ActiveSelf());
    EXPECT_EQ(WeightMixer::boundObject, sword);

    // Inputs come in the order of the clips' starts, whatever order the text gave them in.
    const struct {
        // The second clip fades in over 0.5 s from 0.5 on, so at 0.625 it weighs 0.125 / 0.5 =
        // 0.25, and the first keeps the remaining 0.75.
        double time;
        std::vector<float> weights;
    } CASES[] = {{0, {1, 0}}, {0.25, {1, 0}}, {0.625, {0.75f, 0.25f}}, {0.75, {0.5f, 0.5f}}};
    for (const auto& [time, weights] : CASES) {
        SCOPED_TRACE(time);
        EXPECT_EQ(WeightMixer::seen.at(time), weights);
    }
    EXPECT_THAT(listener->heard, ElementsAre("first@0.25"));

    frames.RunFor(0.5);
    // At 1.25 only the second clip is left. It is 0.75 s in and has been lifted by 4 * 0.75 = 3.
    EXPECT_THAT(arm->LocalPosition(), test::IsNear(Vector3(4, 3, 0), 1e-5f));
    frames.RunFor(0.25);
    EXPECT_EQ(director->Time(), 1.5);
    EXPECT_EQ(WeightMixer::seen.at(1.25), (std::vector<float>{0, 1}));
    EXPECT_EQ(WeightMixer::seen.at(1.5), (std::vector<float>{0, 1}));
    // Heard in the order of their times, though the text lists the marker at 1.25 first.
    EXPECT_THAT(listener->heard, ElementsAre("first@0.25", "second@1", "third@1.25"));

    // Back to the start: every marker plays again as it is passed, but the one that triggers once.
    listener->heard.clear();
    director->SetTime(0);
    frames.RunFor(0.125);
    // Forward over two markers: only the retroactive one is delivered for the span jumped.
    director->SetTime(1.125);
    // One frame is 1/32 s, so the marker jumped over is delivered at 1.125 + 0.03125 = 1.15625.
    // The run then passes 1.25, but "third" has been emitted once already and stays silent.
    frames.RunFor(0.25);
    EXPECT_THAT(listener->heard, ElementsAre("second@1.15625"));
    director->SetTime(0.125);
    frames.RunFor(1);
    EXPECT_THAT(listener->heard, ElementsAre("second@1.15625", "first@0.25", "second@1"));

    journal.clear();
    director->Stop();
    // The time is 1.125, and the first take ended at 1, so only the second is still there to be
    // paused. The mixer is paused and destroyed before the clips are destroyed.
    EXPECT_THAT(journal, ElementsAre("pause b", "pause mixer", "destroy mixer", "destroy a", "destroy b"));
    EXPECT_EQ(director->Time(), 0);
    EXPECT_EQ(director->Graph(), nullptr);
    EXPECT_TRUE(sword->ActiveSelf());
    // Stopping hands the animator back, so it is no longer posed from outside.
    EXPECT_FALSE(animator->IsExternallyPosed());
    EXPECT_THAT(log.errors, IsEmpty());
}

/// A sequence of `seconds` with one empty clip, so that it lasts, and `markers` on a signal track.
Ref<SequenceAsset> Timed(double seconds, std::vector<std::shared_ptr<Marker>> markers) {
    const auto sequence = MakeRef<SequenceAsset>();
    auto lasting = std::make_shared<Track>();
    // A clip without an asset does nothing, but it gives the sequence its length.
    lasting->clips.push_back({.duration = seconds});
    auto signals = std::make_shared<SignalTrack>();
    signals->markers = std::move(markers);
    sequence->tracks = {lasting, signals};
    // Linking comes after the tracks are in place, as it ties each track to its parent group and
    // sequence. A test that adds tracks later links again.
    sequence->Link();
    return sequence;
}

std::shared_ptr<Marker> Signal(double time, std::string name, bool retroactive = false, bool emitOnce = false) {
    auto marker = std::make_shared<SignalMarker>();
    marker->time = time;
    marker->signal = std::move(name);
    marker->retroactive = retroactive;
    marker->emitOnce = emitOnce;
    return marker;
}

TEST_F(Sequencer, ADirectorFromATemplateKeepsItsBindingsInEachCopy) {
    // The prefab refers to the sequence by name and to its own parts by "#", where "#Sword" is the
    // child object and "#Sword@Listener" is a component on it.
    source.Write("cuts/cut.sequence", CUT);
    source.Write("cuts/stage.prefab", R"({"components": [
        {"$type": "Director", "sequence": "cut.sequence", "wrapMode": "Loop", "updateMode": "UnscaledGameTime",
         "bindings": [{"track": "Sword", "object": "#Sword"}, {"track": "Takes", "object": "#Sword@Listener"}]},
        {"$type": "Listener"}],
        "children": [{"name": "Sword", "active": false, "components": [{"$type": "Listener"}]}]})");
    const Ref<SceneObject> copy = Instantiate(LoadPacked<SceneObject>("stage.prefab"));
    const Ref<Director> director = copy->GetComponent<Director>();
    ASSERT_TRUE(director);
    EXPECT_EQ(director->wrapMode, DirectorWrap::Loop);
    EXPECT_EQ(director->updateMode, DirectorUpdate::UnscaledGameTime);
    const Ref<SceneObject> copiedSword = copy->GetTransform()->Find("Sword")->GetSceneObject();

    director->Play();
    frames.RunFor(0.75);
    EXPECT_TRUE(copiedSword->ActiveSelf());
    // Bound to the listener of this copy's own sword. The fixture has a sword of its own, which
    // plays no part here.
    EXPECT_EQ(WeightMixer::boundObject, copiedSword->GetComponent<Listener>());
    // The signal track is bound to nothing, so its markers reach the director's own object.
    EXPECT_THAT(copy->GetComponent<Listener>()->heard, ElementsAre("first@0.25"));
    EXPECT_THAT(copiedSword->GetComponent<Listener>()->heard, IsEmpty());
    // Destroying the object while the director plays takes the graph down too, without a call to
    // Stop.
    DestroyNow(copy);
    EXPECT_THAT(journal, testing::Contains("destroy mixer"));
}

TEST_F(Sequencer, AMarkerThatJumpsMovesTheTimeAtOnce) {
    const Ref<Director> director =
        MakeDirector(Timed(2, {Signal(0.5, "jump"), Signal(1, "skipped"), Signal(1.25, "caught", true),
                               Signal(1.75, "after"), Signal(1.875, "back", false, true), Signal(0.25, "early")}));
    // The first jump goes forward over "skipped", which is lost, and "caught", which is
    // retroactive and delivered at the target time, 1.5. The second goes back to 0.375, in front
    // of "jump" but behind "early".
    listener->jumps = {{"jump", 1.5}, {"back", 0.375}};
    director->Play();
    // The time adds up: 0.5 to the first jump, 0.375 from 1.5 to 1.875, 0.125 from 0.375 to 0.5,
    // and 0.5 from 1.5 to the end make exactly 1.5 s.
    frames.RunFor(1.5);
    // The jump back lets the markers from its target on play again; "back" triggers once, so the second pass ends.
    EXPECT_THAT(listener->heard, ElementsAre("early@0.25", "jump@0.5", "caught@1.5", "after@1.75", "back@1.875",
                                             "jump@0.5", "caught@1.5", "after@1.75"));
    EXPECT_EQ(director->Time(), 2);
}

TEST_F(Sequencer, AJumpFromAMarkerAtTheEndOfALoopIsKept) {
    const Ref<Director> director = MakeDirector(Timed(1, {Signal(0.25, "tick"), Signal(1, "end")}));
    listener->jumps = {{"end", 0.5}};
    director->wrapMode = DirectorWrap::Loop;
    // With the manual clock only Tick moves the time, so the lengths of the steps are set by the
    // test alone.
    director->updateMode = DirectorUpdate::Manual;
    director->Play();
    // One long tick passes the marker at 0.25, which is heard when the director already stands at
    // 0.75.
    director->Tick(0.75);
    // The marker at the end is heard at the end; its jump wins over the wrap, so the loop goes on from 0.5 s and
    // "tick" is not passed again.
    director->Tick(0.5);
    EXPECT_THAT(listener->heard, ElementsAre("tick@0.75", "end@1"));
    // The tick would have reached 1.25 and wrapped to 0.25. The jump decides instead, and the 0.25
    // s left over isn't added to it.
    EXPECT_EQ(director->Time(), 0.5);
    director->Tick(0.25);
    EXPECT_EQ(director->Time(), 0.75);
    EXPECT_THAT(listener->heard, ElementsAre("tick@0.75", "end@1"));
}

// Throws at every evaluation, so the number of errors logged equals the number of frames
// evaluated.
struct Failing {
    void ProcessFrame(Playable&, const FrameInfo&, const Ref<Object>&) { throw InvalidOperationException("broken"); }
};

struct FailingTrack final : Track {
    Playable& CreateMixer(SequenceGraph& graph, const Ref<SceneObject>&, int inputCount) override {
        return graph.CreatePlayable<Failing>(inputCount);
    }
};

TEST_F(Sequencer, AFailingMixerIsLoggedAndAStopFromAMarkerWaitsForTheFrameToEnd) {
    const Ref<SequenceAsset> sequence = Timed(2, {Signal(0.5, "stop"), Signal(0.5, "same time")});
    // The failing track goes to the front and the recording one to the back, so that the recorder
    // shows whether evaluation goes on past the failure.
    sequence->tracks.insert(sequence->tracks.begin(), std::make_shared<FailingTrack>());
    auto recorded = std::make_shared<WeightTrack>();
    recorded->clips.push_back({.duration = 1});
    sequence->tracks.push_back(recorded);
    // Links a second time, because the tracks added above weren't there when Timed linked the
    // sequence.
    sequence->Link();
    const Ref<Director> director = MakeDirector(sequence);
    int stops = 0;
    director->stopped += [&](const Ref<Director>&) { ++stops; };

    // The errors are expected, so they are kept off the console; the test's log still collects
    // them.
    Log::SetConsoleEnabled(false);
    director->Play();
    frames.RunFor(1);
    // The stop came from the first marker at 0.5 s: the second was not delivered, and the frame's mixers had run.
    EXPECT_THAT(listener->heard, ElementsAre("stop@0.5"));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    // From 0 to 0.5 in frames of 1/32 s there are 16 steps, and with the evaluation at time 0 that
    // makes 17. The last entry being 0.5 shows that the frame with the stop was evaluated in full.
    EXPECT_EQ(WeightMixer::seen.size(), 17u);
    EXPECT_EQ(WeightMixer::seen.rbegin()->first, 0.5);
    ASSERT_EQ(log.errors.size(), 17u);
    EXPECT_THAT(log.errors[0], HasSubstr("broken"));
}

TEST_F(Sequencer, WrapModesAndClocks) {
    const Ref<Director> director = MakeDirector(Timed(1, {Signal(0.25, "tick")}));
    int stops = 0;
    director->stopped += [&](const Ref<Director>&) { ++stops; };

    director->wrapMode = DirectorWrap::Loop;
    director->Play();
    frames.RunFor(2.5);
    EXPECT_EQ(director->Time(), 0.5);
    // In 2.5 s the loop passes 0.25 three times, and each time the marker is heard at the wrapped
    // time.
    EXPECT_THAT(listener->heard, ElementsAre("tick@0.25", "tick@0.25", "tick@0.25"));

    // Changed while playing. From 0.5 another second would go past the end, so the time stays at
    // 1, and the director still counts as playing.
    director->wrapMode = DirectorWrap::Hold;
    frames.RunFor(1);
    EXPECT_EQ(director->Time(), 1);
    EXPECT_EQ(director->State(), DirectorState::Playing);

    // Speed 0 freezes; so does a stopped game clock, unless the director goes by the unscaled one.
    director->SetTime(0.5);
    director->SetSpeed(0);
    frames.RunFor(0.25);
    EXPECT_EQ(director->Time(), 0.5);
    director->SetSpeed(2);
    ::velk::Time::Scale = 0;
    frames.RunFor(0.25);
    EXPECT_EQ(director->Time(), 0.5);
    director->updateMode = DirectorUpdate::UnscaledGameTime;
    frames.RunFor(0.125);
    // The unscaled clock ignores the scale of 0, but the director's own speed still applies: 0.125
    // * 2 = 0.25 on top of 0.5.
    EXPECT_EQ(director->Time(), 0.75);
    ::velk::Time::Scale = 1;

    director->updateMode = DirectorUpdate::Manual;
    // Frames no longer move the time. A tick does, and it is multiplied by the speed as well:
    // 0.0625 * 2 = 0.125, which gives 0.875.
    frames.RunFor(0.25);
    EXPECT_EQ(director->Time(), 0.75);
    director->Tick(0.0625);
    EXPECT_EQ(director->Time(), 0.875);

    director->wrapMode = DirectorWrap::None;
    // Neither looping nor holding at the end has raised the event. Passing the end with no wrap
    // stops the director, which raises it once, goes back to time 0 and drops the graph.
    EXPECT_EQ(stops, 0);
    director->Tick(1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    EXPECT_EQ(director->Time(), 0);
    EXPECT_EQ(director->Graph(), nullptr);
}

TEST_F(Sequencer, PausingAndResumingTellTheBehavioursAndTheListeners) {
    const Ref<SequenceAsset> sequence = LoadSequence(CUT);
    const Ref<Director> director = MakeDirector(sequence);
    for (const char* event : {"played", "paused", "stopped"}) {
        // Picks the event by its letters: "played" and "paused" share the first and differ in the
        // second, and "stopped" is what remains.
        Action<const Ref<Director>&>& action =
            event[0] == 'p' ? (event[1] == 'l' ? director->played : director->paused) : director->stopped;
        action += [event](const Ref<Director>&) { journal.push_back(event); };
    }
    director->Play();
    frames.RunFor(0.75);
    director->Pause();
    // The frames go on while the director is paused, and its time has to stay where it was.
    frames.RunFor(0.25);
    EXPECT_EQ(director->Time(), 0.75);
    director->Play();
    // Runs from 0.75 to 1.25, so the first take ends by itself at 1. That is the lone "pause a"
    // after "played"; the stop then pauses only the second take and the mixer.
    frames.RunFor(0.5);
    director->Stop();
    // The mixer plays before the "played" event, and the clips play only when a frame reaches
    // them. On a pause or stop the behaviours come first and the event last.
    EXPECT_THAT(journal, ElementsAre("play mixer", "played", "play a", "play b", "pause a", "pause b", "pause mixer",
                                     "paused", "play a", "play b", "play mixer", "played", "pause a", "pause b",
                                     "pause mixer", "destroy mixer", "destroy a", "destroy b", "stopped"));
}

TEST_F(Sequencer, AClipThatTheTimeJumpsPastIsPausedOnceAndWeighsNothing) {
    const Ref<Director> director = MakeDirector(LoadSequence(CUT));
    director->Play();
    frames.RunFor(0.25);
    // Number 3 is the takes' mixer: 0 is the root, 1 and 2 are the sword's mixer and its clip.
    const Playable& takes = director->Graph()->GetPlayable(3);
    ASSERT_TRUE(takes.GetInput(0).IsActive());

    // Over the first take's end, into the time of the second alone.
    journal.clear();
    // The first take covers 0 to 1 and the second 0.5 to 1.5, so at 1.25 only the second is
    // active. The overlap in which both would play is never evaluated.
    director->SetTime(1.25);
    frames.Step();
    EXPECT_THAT(journal, ElementsAre("pause a", "play b"));
    EXPECT_FALSE(takes.GetInput(0).IsActive());
    // The weight has to be reset even though the jump left out the fade, or the ended take would
    // go on weighing what it did before.
    EXPECT_EQ(takes.GetInputWeight(0), 0);
    director->SetTime(0.25);
    frames.Step();
    EXPECT_TRUE(takes.GetInput(0).IsActive());
    EXPECT_GT(takes.GetInputWeight(0), 0);
    director->Stop();
    // The clips are told in the order of their ports, so on the way back "play a" comes before
    // "pause b".
    EXPECT_THAT(journal, ElementsAre("pause a", "play b", "play a", "pause b", "pause a", "pause mixer",
                                     "destroy mixer", "destroy a", "destroy b"));
}

TEST_F(Sequencer, EachPlayableHasACopyOfItsClipsTemplate) {
    const Ref<SequenceAsset> sequence = LoadSequence(CUT);
    const Ref<Director> director = MakeDirector(sequence);
    director->Play();
    frames.RunFor(0.5);

    const SequenceGraph& graph = *director->Graph();
    // The root, then each track's mixer and its clips: the activation track's, the takes', the animations', the
    // signals'.
    ASSERT_EQ(graph.PlayableCount(), 10);
    const Playable& takes = graph.GetPlayable(3);
    ASSERT_NE(takes.GetBehaviour<WeightMixer>(), nullptr);
    const TakeData* first = takes.GetInput(0).GetBehaviour<TakeData>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label, "a");
    // Evaluated at each of the 17 times from 0 to 0.5. The second take starts at 0.5, so it has
    // been evaluated once.
    EXPECT_EQ(first->plays, 17);
    EXPECT_EQ(first->lastTime, 0.5);
    EXPECT_EQ(takes.GetInput(1).GetBehaviour<TakeData>()->plays, 1);
    const auto* asset = dynamic_cast<const TakeClip*>(sequence->FindTrack("Takes")->clips[0].asset.get());
    // The asset's template still counts 0 plays, so the behaviours work on copies, and one
    // sequence can be played again from a clean state.
    EXPECT_EQ(asset->clipTemplate.plays, 0);
    // The mixer has two inputs, 0 and 1. Asking for one past the last throws.
    EXPECT_THROW(takes.GetInput(2), ArgumentOutOfRangeException);
}

TEST_F(Sequencer, ClipsSampleTheirTimeAndWeightAsTheirAssetAllows) {
    const double INF = std::numeric_limits<double>::infinity();
    // The clip covers 1 to 3, enters its content at 0.5 and runs at double speed, so its local
    // time is 0.5 + (time - 1) * 2. It eases in over the first 0.5 s and blends out over the last
    // second, from 2 to 3.
    const auto clip = [](ClipExtrapolation pre, ClipExtrapolation post, bool withAsset) {
        SequenceClip made{.start = 1,
                          .duration = 2,
                          .clipIn = 0.5,
                          .speed = 2,
                          .easeIn = 0.5,
                          .blendOut = 1,
                          .preExtrapolation = pre,
                          .postExtrapolation = post};
        if (withAsset)
            made.asset = std::make_shared<TakeClip>();
        return made;
    };
    using enum ClipExtrapolation;
    // At 1.25 the weight is 0.25 / 0.5 = 0.5 and the local time 0.5 + 0.25 * 2 = 1. At 3.5, half a
    // second past the end, Loop reads the clip as at 1.5 and gives 1.5; PingPong reads it as at
    // 2.5 and gives 3.5. At 4, Continue simply runs on to 0.5 + 3 * 2 = 6.5. Outside the clip the
    // weight is 0, even where it counts as active.
    const struct {
        SequenceClip clip;
        double time;
        // How far the extrapolation after the end may reach. With 3.5, a clip that holds is no
        // longer active at 4.
        double extendTo;
        bool active;
        float weight;
        double localTime;
    } CASES[] = {
        {clip(None, None, true), 1.25, INF, true, 0.5f, 1},
        {clip(None, None, true), 2.5, INF, true, 0.5f, 3.5},
        {clip(None, None, true), 3, INF, false, 0, 0},
        {clip(Hold, None, true), 0.5, INF, true, 0, 0.5},
        {clip(None, Loop, true), 3.5, INF, true, 0, 1.5},
        {clip(None, PingPong, true), 3.5, INF, true, 0, 3.5},
        {clip(None, Continue, true), 4, INF, true, 0, 6.5},
        {clip(None, Hold, true), 4, 3.5, false, 0, 0},
        {clip(None, None, true), 0.5, INF, false, 0, 0},
        // Without an asset there are no fades, no clip-in, no speed and no extrapolation.
        {clip(Hold, Hold, false), 2.5, INF, true, 1, 1.5},
        {clip(Hold, Hold, false), 3.5, INF, false, 0, 0},
    };
    for (const auto& [sampled, time, extendTo, active, weight, localTime] : CASES) {
        // Names the case by its values, so a failure inside the loop can be traced to its row.
        SCOPED_TRACE(Format("{0} {1} {2}", time, static_cast<int>(sampled.postExtrapolation), bool(sampled.asset)));
        const ClipSample sample = sampled.SampleAt(time, -INF, extendTo, false);
        EXPECT_EQ(sample.active, active);
        EXPECT_FLOAT_EQ(sample.weight, weight);
        EXPECT_DOUBLE_EQ(sample.localTime, localTime);
    }
    // The end is normally not part of the clip, as the third case shows. The last argument makes
    // it count.
    EXPECT_TRUE(clip(None, None, true).SampleAt(3, -INF, INF, true).active);
}

TEST_F(Sequencer, BindingsGoByTrackAndByStreamName) {
    const auto sequence = MakeRef<SequenceAsset>();
    auto group = std::make_shared<GroupTrack>();
    group->name = "Group";
    auto first = std::make_shared<WeightTrack>(), second = std::make_shared<WeightTrack>();
    // Both tracks have the same name on purpose, so that a binding by name alone can't tell them
    // apart.
    first->name = second->name = "Twin";
    group->tracks = {first};
    sequence->tracks = {group, second};
    sequence->Link();
    EXPECT_EQ(first->GetParentGroup(), group);
    EXPECT_EQ(second->GetParentGroup(), nullptr);
    EXPECT_EQ(first->GetSequence(), sequence.Get());

    std::vector<std::pair<std::string, Track*>> outputs;
    for (const SequenceOutput& output : sequence->Outputs())
        outputs.emplace_back(output.streamName, output.source.get());
    // The group has no output of its own. The track inside it comes first, because the group
    // stands before the second track.
    EXPECT_THAT(outputs, ElementsAre(Pair("Twin", first.get()), Pair("Twin", second.get())));

    const Ref<Director> director = MakeDirector(sequence);
    // Two entries of one name go to the two tracks of that name in order, the first to the track
    // in the group. The entry that names no track is ignored.
    director->bindings = {{"Twin", stage}, {"Twin", sword}, {"Nobody", sword}};
    EXPECT_EQ(director->GetBinding(first.get()), stage);
    EXPECT_EQ(director->GetBinding(second.get()), sword);
    // Setting by track needs no unique name, so it reaches exactly the one that is meant.
    director->SetBinding(first.get(), sword);
    EXPECT_EQ(director->GetBinding(first.get()), sword);
    director->SetBinding("Twin", {});
    EXPECT_FALSE(director->GetBinding(second.get()));

    director->SetBinding(second.get(), stage);
    const PreviewProperties properties = director->GatherProperties();
    // Each of the two tracks adds one property. They come in the order of the outputs, so the
    // second entry belongs to the second track, which was just bound to the stage.
    ASSERT_EQ(properties.Entries().size(), 2u);
    EXPECT_EQ(properties.Entries()[1].target, stage);
    EXPECT_EQ(properties.Entries()[1].property, "m_LocalPosition");

    director->references["Prop"] = sword;
    EXPECT_EQ(director->Resolve("Prop"), sword);
    // An unknown name gives an empty reference and doesn't throw.
    EXPECT_FALSE(director->Resolve("Missing"));

    // Another sequence, and its bindings, wait for the playing one to stop.
    director->Play();
    // The new sequence lacks these tracks, yet the binding still answers while the old graph
    // plays. After the stop, the same question finds nothing.
    director->sequence = Timed(1, {});
    EXPECT_EQ(director->GetBinding(second.get()), stage);
    director->Stop();
    EXPECT_FALSE(director->GetBinding(second.get()));
}

TEST_F(Sequencer, AnEditedBindingListReachesTheNextPlayBeneathTheOverrides) {
    const auto sequence = MakeRef<SequenceAsset>();
    auto left = std::make_shared<WeightTrack>(), right = std::make_shared<WeightTrack>();
    left->name = "Left";
    right->name = "Right";
    sequence->tracks = {left, right};
    sequence->Link();
    const Ref<Director> director = MakeDirector(sequence);
    director->bindings = {{"Left", stage}, {"Right", stage}};
    // Set on the director itself and not in the list, so it lies above the list's entry for the
    // same track and is still there when the list is replaced.
    director->SetBinding(right.get(), sword);

    director->Play();
    director->bindings = {{"Left", sword}, {"Right", stage}};
    EXPECT_EQ(director->GetBinding(left.get()), stage) << "the playing graph keeps the list it was built with";
    director->Stop();
    EXPECT_EQ(director->GetBinding(left.get()), sword);
    EXPECT_EQ(director->GetBinding(right.get()), sword) << "an override outlasts the stop and the edit";
    director->Play();
    EXPECT_EQ(director->GetBinding(left.get()), sword);
    EXPECT_EQ(director->GetBinding(right.get()), sword);
}

// Nothing asks for a binding between the edit and the play: the graph is built with the edited list all the same.
TEST_F(Sequencer, AGraphIsBuiltWithTheListAsItStandsAtItsStart) {
    const auto sequence = MakeRef<SequenceAsset>();
    auto only = std::make_shared<WeightTrack>();
    only->name = "Only";
    sequence->tracks = {only};
    sequence->Link();
    const Ref<Director> director = MakeDirector(sequence);
    director->bindings = {{"Only", stage}};
    director->Play();
    // No frame has run, so Play itself has already evaluated the graph once.
    EXPECT_EQ(WeightMixer::boundObject, stage);
    director->Stop();

    director->bindings = {{"Only", sword}};
    director->Play();
    EXPECT_EQ(WeightMixer::boundObject, sword) << "played";
    director->Stop();

    director->bindings = {{"Only", stage}};
    // Evaluating a stopped director builds a graph too, and that one also has to start from the
    // list as it stands now.
    director->Evaluate();
    EXPECT_EQ(WeightMixer::boundObject, stage) << "evaluated while stopped";
}

TEST_F(Sequencer, AMutedGroupPlaysNothing) {
    const Ref<SequenceAsset> sequence = LoadSequence(CUT);
    // Muting the group silences the three tracks within it. The signals lie outside it and are
    // muted on their own.
    sequence->FindTrack("Hero")->muted = true;
    sequence->FindTrack("Signals")->muted = true;
    const Ref<Director> director = MakeDirector(sequence);
    director->SetBinding("Sword", sword);
    director->Play();
    frames.RunFor(1);
    // Only the root is left, so the muted tracks get neither mixers nor clips. The sword, though
    // bound, is not switched off at the start.
    EXPECT_EQ(director->Graph()->PlayableCount(), 1);
    EXPECT_TRUE(sword->ActiveSelf());
    EXPECT_THAT(WeightMixer::seen, IsEmpty());
    EXPECT_THAT(listener->heard, IsEmpty());
}

TEST_F(Sequencer, FaultySequenceTextIsRefusedWithItsPlace) {
    const struct {
        const char* name;
        const char* text;
        const char* fault;
    } CASES[] = {
        {"negative.sequence", R"({"tracks": [{"name": "A", "clips": [{"start": -1}]}]})",
         "track 0 'A', clip 0: the start must be"},
        {"nan.sequence", R"({"tracks": [{"clips": [{"duration": "NaN"}]}]})", "clip 0: the duration must be"},
        {"endless.sequence", R"({"tracks": [{"clips": [{"blendIn": "Infinity"}]}]})", "the blend-in must be"},
        {"still.sequence", R"({"tracks": [{"clips": [{"speed": 0}]}]})", "the speed must be a number above 0"},
        {"missing.sequence", R"({"tracks": [{"$type": "GroupTrack", "name": "G", "tracks": [null]}]})",
         "G/track 0: the track is missing"},
        {"marker.sequence", R"({"tracks": [{"markers": [{"$type": "SignalMarker", "time": -0.5}]}]})",
         "marker 0: the time must be"},
        {"unknown.sequence", R"({"tracks": [{"$type": "NoSuchTrack"}]})", "tracks[0]"},
        {"rate.sequence", R"({"frameRate": 0})", "The frame rate must be a number above 0"},
    };
    // All the faulty files are written first and packed in one go, so a single error has to name
    // every one of them.
    for (const auto& [name, text, fault] : CASES)
        source.Write(std::string("cuts/") + name, text);
    try {
        PackContent(source.Path());
        // Reached only when packing goes through without an exception.
        ADD_FAILURE() << "packed";
    } catch (const FormatException& error) {
        // Looks for each file's name and fault in the same message, which shows that packing
        // doesn't give up at the first faulty file.
        for (const auto& [name, text, fault] : CASES) {
            SCOPED_TRACE(name);
            EXPECT_THAT(error.Message(), HasSubstr(std::string(name) + ": "));
            EXPECT_THAT(error.Message(), HasSubstr(fault));
        }
    }
}

}  // namespace
}  // namespace velk
