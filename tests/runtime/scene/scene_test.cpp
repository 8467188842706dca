/*
 * Checks the scene's rules: callback order, deferred destruction, component memory, transform
 * hierarchies, move tracking, templates and copies, routines and the stages of a frame. Probes,
 * listeners and routines append words to one shared string as the frame loop calls them, and a
 * test takes that string and compares it whole, so a missing, extra or misplaced callback shows.
 * Because the string outlives a test, the fixture empties it after shutdown. Tests of placement
 * and tracking read transforms directly instead.
 */
#include "runtime/scene/scene.h"

#include <map>
#include <set>
#include <thread>

#include "base/reflection/describe.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/placement_changes.h"
#include "runtime/scene/time.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using test::IsNear;
using testing::ElementsAre;
using testing::HasSubstr;

// Each note ends with a space, so the expected strings do too. Setup steps also write here, which
// is why many tests take the calls once before the part they check.
std::string calls;

std::string TakeCalls() {
    // The exchange leaves the string empty, so the next expectation sees only what was called
    // since this one.
    return std::exchange(calls, {});
}

/// Notes its callbacks as "name.callback ", and then runs the hook of that name.
struct Probe : Component {
    // The note is written before the hook runs, so a callback is on record even when its hook
    // throws or destroys the probe. The lookup by contains keeps operator[] from inserting an
    // empty action for callbacks without a hook.
    void Note(const std::string& callback) {
        calls += Name() + '.' + callback + ' ';
        if (hooks.contains(callback))
            hooks[callback]();
    }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    std::map<std::string, Action<>> hooks;
};

// The parent may be any component, since only its transform is used; without one the new object
// has no parent.
Ref<Probe> MakeProbe(std::string name, const Ref<Component>& parent = {}) {
    return SceneObject::Create(std::move(name), parent ? parent->GetTransform() : nullptr)->AddComponent<Probe>();
}

class Scenes : public test::RuntimeTest {
protected:
    /// The shutdown's own callbacks are not the next test's.
    void TearDown() override {
        // The base class goes first, because its shutdown still runs callbacks that write to the
        // string.
        RuntimeTest::TearDown();
        calls.clear();
    }
};

TEST_F(Scenes, ComponentsRunInTheOrderTheyWereEnabled) {
    const auto a = MakeProbe("a"), b = MakeProbe("b", a);
    // Create and enable run inside AddComponent, before any frame. Start waits for the next frame,
    // where all the starts come before the first update.
    EXPECT_EQ(TakeCalls(), "a.create a.enable b.create b.enable ");
    frames.Step();
    EXPECT_EQ(TakeCalls(), "a.start b.start a.update b.update ");

    // Switching off and on again puts the component at the back of the order, so b now updates
    // before a. It doesn't start a second time.
    a->SetEnabled(false);
    a->SetEnabled(true);
    frames.Step();
    EXPECT_EQ(TakeCalls(), "a.disable a.enable b.update a.update ");

    a->GetSceneObject()->SetActive(false);
    // Made beneath an inactive parent, the probe gets no callback at all, not even create. That
    // comes when the ancestor is activated, in order from parent to child.
    const auto late = MakeProbe("late", b);
    frames.Step();
    EXPECT_EQ(TakeCalls(), "a.disable b.disable ");
    a->GetSceneObject()->SetActive(true);
    EXPECT_EQ(TakeCalls(), "a.enable b.enable late.create late.enable ");
}

TEST_F(Scenes, DestroyWaitsForTheFramesEndAndRefsHoldThroughTheCallbacks) {
    const auto a = MakeProbe("a"), b = MakeProbe("b", a);
    frames.Step();
    bool parentWasThere = false;
    // By the time b is told, a has already had its own destroy callback; its Ref must still hold,
    // since refs go empty only after all the callbacks of the batch.
    b->hooks["destroy"] = [&] { parentWasThere = bool(a); };
    TakeCalls();

    Destroy(a->GetSceneObject());
    // Destroying the parent marks the child as pending at once, yet both still get this frame's
    // update before they are disabled and destroyed.
    EXPECT_TRUE(b->IsDestroyPending());
    frames.Step();

    EXPECT_EQ(TakeCalls(), "a.update b.update a.disable b.disable a.destroy b.destroy ");
    EXPECT_TRUE(parentWasThere);
    EXPECT_FALSE(b);
    // Once the object is gone its Ref tests as false, and going through it throws instead of
    // reading freed memory.
    EXPECT_THROW(b->Name(), NullReferenceException);
}

TEST_F(Scenes, ACallbackMayThrowOrDestroyAnything) {
    const auto thrower = MakeProbe("t"), a = MakeProbe("a"), b = MakeProbe("b", a), c = MakeProbe("c");
    frames.Step();
    thrower->hooks["update"] = [] { throw FormatException("oops"); };
    // Sets up a chain: b destroys its own object in its update, b's destroy callback destroys the
    // parent object, and the parent's destroy callback destroys c. Each link runs while the scene
    // is still busy with the one before.
    b->hooks["update"] = [&] { DestroyNow(b->GetSceneObject()); };
    b->hooks["destroy"] = [&] { DestroyNow(a->GetSceneObject()); };
    a->hooks["destroy"] = [&] { DestroyNow(c); };
    TakeCalls();

    frames.Step();
    // The thrower's exception stops only its own update, and the rest of the frame goes on. There
    // is no "c.update", because c was destroyed before its turn came, though it was enabled when
    // the frame began.
    EXPECT_EQ(TakeCalls(), "t.update a.update b.update b.disable b.destroy a.disable a.destroy c.disable c.destroy ");
    EXPECT_THAT(log.errors, ElementsAre("FormatException: oops"));
}

TEST_F(Scenes, ADelegateToAComponentIsSkippedOnceItIsFreed) {
    struct Sequence {
        virtual ~Sequence() = default;
        virtual int Next() = 0;
    };
    // Sequence is the second base, so its part of the object lies at another address than the
    // Component part. A delegate bound through the interface must still find out whether the
    // component lives.
    struct Counter : Component, Sequence {
        int Next() override { return ++count; }
        int count = 0;
    };
    using Next = Delegate<int()>;
    const auto counter = SceneObject::Create()->AddComponent<Counter>();
    const Next next(counter, &Counter::Next);
    const Next byInterface(counter.As<Sequence>(), &Sequence::Next);
    // A delegate made from a Ref equals one made from the plain pointer to the same object and
    // method.
    EXPECT_TRUE(next == Next(counter.Get(), &Counter::Next));
    EXPECT_TRUE(byInterface == Next(counter.As<Sequence>().Get(), &Sequence::Next));

    DestroyNow(counter);
    // DestroyNow leaves the memory in place until the frame ends, so both delegates still run. The
    // combined call returns the last result: the count goes to 1, then to 2.
    EXPECT_EQ((next + byInterface)(), 2);
    frames.Step();
    // After the step the component is freed. The call is skipped and gives the return type's
    // default, 0, without touching the old memory.
    EXPECT_EQ(next(), 0);
    EXPECT_EQ(byInterface(), 0);
}

TEST_F(Scenes, AComponentsMemoryKeepsItsAlignmentAndGoesBackToItsClass) {
    struct alignas(16) Wide : Component {
        float lanes[4]{};
    };
    struct Refusing : Component {
        Refusing() { throw FormatException("no"); }
    };
    const Ref<SceneObject> object = SceneObject::Create();
    const auto makeSome = [&] {
        // More than one chunk's worth.
        std::set<std::uintptr_t> places;
        for (int i = 0; i < 40; ++i) {
            const Ref<Wide> wide = object->AddComponent<Wide>();
            // Writes the last lane, so that the far end of each component's memory is used as
            // well.
            wide->lanes[3] = static_cast<float>(i);
            places.insert(reinterpret_cast<std::uintptr_t>(wide.Get()));
        }
        return places;
    };
    const std::set<std::uintptr_t> first = makeSome();
    EXPECT_EQ(first.size(), 40u);
    for (const std::uintptr_t place : first)
        EXPECT_EQ(place % 16, 0u);
    // The constructor's exception reaches the caller of AddComponent.
    EXPECT_THROW(object->AddComponent<Refusing>(), FormatException);

    for (const Ref<Wide>& wide : object->GetComponents<Wide>())
        Destroy(wide);
    // Destroy only marks the components; the step frees them, so that the second round can be
    // given the same places.
    frames.Step();
    EXPECT_TRUE(object->GetComponents<Wide>().empty());
    const std::set<std::uintptr_t> second = makeSome();
#if !defined(__SANITIZE_ADDRESS__)
    // All 40 places have to be used again, in whatever order, since sets are compared. This is
    // left out under the address sanitizer, which holds freed memory back from reuse.
    EXPECT_EQ(second, first);
#endif
}

TEST_F(Scenes, MovesReachJustThePresentChildrenHoweverTheyCameAndWent) {
    struct Derived : Transform {};
    const Ref<Transform> parent = SceneObject::Create()->GetTransform();
    std::vector<Ref<Transform>> children;
    for (int i = 0; i < 6; ++i)
        children.push_back(SceneObject::Create("Child", parent)->GetTransform());

    // Each line changes the parent's children in a different way. Child 0 is detached, 5 is
    // destroyed, 2 moves below 3, and then 3 and the parent itself get derived transforms.
    // Children 1, 3 and 4 remain direct children, and 2 follows through 3.
    children[0]->SetParent({});
    DestroyNow(children[5]->GetSceneObject());
    children[2]->SetParent(children[3]);
    children[3]->GetSceneObject()->AddComponent<Derived>();
    parent->GetSceneObject()->AddComponent<Derived>();
    frames.Step();

    // The second round moves the parent after every child's position has been read once, so a
    // placement remembered from the first round would show up as 1 instead of 2. Child 0 no longer
    // belongs to the parent and stays at 0.
    for (const float x : {1.0f, 2.0f}) {
        parent->SetPosition({x, 0, 0});
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(children[i]->Position().x, i == 0 ? 0 : x) << i;
    }
}

/// Hears every move as "name.callback "; a class derived from it hears through the inherited overrides.
struct Listener : Component {
    void OnParentChanged() override { calls += Name() + ".parent "; }
    void OnChildrenChanged() override { calls += Name() + ".children "; }
};
struct Heir : Listener {};
struct Deaf : Component {};

TEST_F(Scenes, MovesAreAnnouncedToTheActiveComponentsThatListen) {
    const auto make = [](std::string name, const Ref<SceneObject>& parent = {}) {
        return SceneObject::Create(std::move(name), parent ? parent->GetTransform() : nullptr);
    };
    const auto from = make("from"), to = make("to"), plain = make("plain"), moved = make("moved", from);
    const auto child = make("child", moved), off = make("off", moved);
    from->AddComponent<Listener>();
    to->AddComponent<Heir>();
    plain->AddComponent<Deaf>();
    moved->AddComponent<Deaf>();
    moved->AddComponent<Listener>();
    child->AddComponent<Heir>();
    off->AddComponent<Listener>();
    off->SetActive(false);
    TakeCalls();

    // The moved object hears first, then its listening descendants, then the old parent and last
    // the new one. The inactive "off" object stays silent, though it moves along.
    moved->GetTransform()->SetParent(to->GetTransform());
    EXPECT_EQ(TakeCalls(), "moved.parent child.parent from.children to.children ");
    // The new parent, "plain", has only a Deaf component, so just the child and the old parent are
    // heard.
    child->GetTransform()->SetParent(plain->GetTransform());
    EXPECT_EQ(TakeCalls(), "child.parent moved.children ");
    // The object itself is inactive and says nothing, but both of its parents are active and hear
    // that their children changed.
    off->GetTransform()->SetParent(to->GetTransform());
    EXPECT_EQ(TakeCalls(), "moved.children to.children ");
    // An object that doesn't listen still carries the move down to a child that does.
    plain->GetTransform()->SetParent(from->GetTransform());
    // "plain" had no parent before, so only the new parent reports changed children.
    EXPECT_EQ(TakeCalls(), "child.parent from.children ");
}

/// One of many classes, each a `Tagged` too. `Tagged` comes first, so that a `Numbered` is not where its `Component`
/// is: a look-up that reads a remembered answer must still move the pointer.
struct Tagged {
    virtual ~Tagged() = default;
    virtual int Tag() const = 0;
};
// Each N makes a class of its own, and Tag gives that N back, so an answer taken from the wrong
// class shows in the number.
template <int N>
struct Numbered : Tagged, Component {
    int Tag() const override { return N; }
};

TEST_F(Scenes, LookUpsTellApartMoreClassesThanTheyRemember) {
    constexpr int COUNT = 40;
    const Ref<SceneObject> all = SceneObject::Create(), first = SceneObject::Create();
    first->AddComponent<Numbered<0>>();
    // Gives -1 when nothing is found, which no tag uses, and otherwise calls a virtual method
    // through the found pointer.
    const auto tagOf = [](const auto& found) { return found ? found->Tag() : -1; };
    // The pack expands from left to right, so the components are added in the order 0 to 39, and
    // the list of tags below is expected in that order.
    [&]<int... N>(std::integer_sequence<int, N...>) {
        (all->AddComponent<Numbered<N>>(), ...);
        // Twice: the second round reads what the first learnt, in slots that several classes share.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ((std::vector{tagOf(all->GetComponent<Numbered<N>>())...}), (std::vector{N...}));
            // This object has only class 0, so the expected list is 0 followed by 39 times -1.
            // Asking the same classes of both objects checks that an answer for one is not taken
            // for the other, and that "not there" is told correctly in the second round too.
            EXPECT_EQ((std::vector{tagOf(first->GetComponent<Numbered<N>>())...}), (std::vector{(N == 0 ? 0 : -1)...}));
            std::vector<int> tags;
            for (const Ref<Tagged>& tagged : all->GetComponents<Tagged>())
                tags.push_back(tagged->Tag());
            EXPECT_EQ(tags, std::vector{N...});
            EXPECT_FALSE(all->GetComponent<Deaf>());
        }
    }(std::make_integer_sequence<int, COUNT>());
}

TEST_F(Scenes, AnAssetGoesWithItsLastRefOnAnyThread) {
    struct Sound : Object {
        const std::string& Name() const override { return calls; }
        void TearDown() override { calls += "gone"; }
    };
    Ref<Sound> sound = MakeRef<Sound>();
    // The plain pointer doesn't count as a reference. Dropping the Ref and taking a new one from
    // the pointer within the same frame saves the asset, because it isn't torn down until the
    // frame has run.
    Sound* const plain = sound.Get();
    sound = {};
    sound = plain;
    frames.Step();
    EXPECT_EQ(TakeCalls(), "");

    // The join makes sure that the other thread has let go of the last Ref before the frame runs.
    std::jthread([&sound] { sound = {}; }).join();
    frames.Step();
    EXPECT_EQ(TakeCalls(), "gone");
}

TEST_F(Scenes, ASingleLoadDestroysAllButTheKept) {
    const auto kept = MakeProbe("kept"), lost = MakeProbe("lost");
    kept->GetSceneObject()->KeepAcrossScenes();
    const auto content = SceneObject::CreateTemplate("content");
    SceneObject::Create("new", content->GetTransform())->AddComponent<Probe>();
    TakeCalls();

    const Ref<Scene> town = Scene::Load("Town", content, SceneLoadMode::Single);
    // The old scene's probe is gone before the new one is made, and the kept probe has no callback
    // at all.
    EXPECT_EQ(TakeCalls(), "lost.disable lost.destroy new.create new.enable ");
    // The template's root isn't part of the path: its children become the roots of the loaded
    // scene.
    EXPECT_TRUE(Scene::FindObject("/new")->GetScene() == town);
    EXPECT_TRUE(Scene::Active() == town);
    // These are the kept probe and the loaded one. The probe inside the template isn't counted.
    EXPECT_EQ(Scene::FindComponents<Probe>().size(), 2u);
}

TEST_F(Scenes, WorldPlacementFollowsParentsAndSurvivesReparenting) {
    const auto parent = SceneObject::Create("parent")->GetTransform();
    const auto child = SceneObject::Create("child", parent)->GetTransform();
    child->SetLocalPosition({0, 0, 1});
    EXPECT_THAT(child->Position(), IsNear({0, 0, 1}));

    // A turn of 90 degrees about y takes +Z to +X, and the scale doubles the distance, so the
    // local (0, 0, 1) lands at (2, 0, 0) in the world.
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    EXPECT_THAT(child->Position(), IsNear({2, 0, 0}));
    EXPECT_TRUE(parent->Find("child") == child);
    // The child lies beneath the parent already, so this would close a loop in the hierarchy, and
    // it is refused.
    EXPECT_THROW(parent->SetParent(child), ArgumentException);

    // Detaching keeps the world placement, so the local values take over what the parent gave:
    // position (2, 0, 0), scale 2, facing +X. Attaching again undoes that.
    child->SetParent({});
    EXPECT_THAT(child->LocalPosition(), IsNear({2, 0, 0}));
    EXPECT_THAT(child->LocalScale(), IsNear({2, 2, 2}));
    EXPECT_THAT(child->Forward(), IsNear({1, 0, 0}));
    child->SetParent(parent);
    EXPECT_THAT(child->LocalPosition(), IsNear({0, 0, 1}));
    EXPECT_THAT(child->LocalScale(), IsNear({1, 1, 1}));
}

TEST_F(Scenes, AWorldChangeCountStandsWhileNothingAboveOrAtTheTransformMoves) {
    const auto parent = SceneObject::Create("parent")->GetTransform();
    const auto child = SceneObject::Create("child", parent)->GetTransform();
    const auto sibling = SceneObject::Create("sibling", parent)->GetTransform();
    const std::uint32_t first = child->WorldChanges();
    // Reading the count doesn't change it, and neither does a move of the sibling. Only inequality
    // is checked after a real move, so nothing here depends on how far the count advances.
    EXPECT_EQ(child->WorldChanges(), first);
    sibling->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(child->WorldChanges(), first);

    parent->SetLocalPosition({0, 2, 0});
    const std::uint32_t moved = child->WorldChanges();
    EXPECT_NE(moved, first);
    EXPECT_THAT(child->Position(), IsNear({0, 2, 0}));
    child->SetLocalEulerAngles({0, 90, 0});
    EXPECT_NE(child->WorldChanges(), moved);
}

TEST_F(Scenes, ADerivedTransformTakesOverTheOldOnesRefsAndChildren) {
    struct Panel : Transform {};
    const auto object = SceneObject::Create();
    const Ref<Transform> before = object->GetTransform();
    const auto child = SceneObject::Create("child", before)->GetTransform();
    before->SetLocalPosition({1, 0, 0});
    // Reads the child's placement before the swap, so that a stale remembered value would be seen
    // below.
    child->Position();

    const Ref<Panel> panel = object->AddComponent<Panel>();
    frames.Step();
    // The Ref taken before the swap now leads to the Panel, without having been set again.
    EXPECT_TRUE(before == panel);
    panel->SetLocalScale({3, 3, 3});
    // The panel keeps the old position (1, 0, 0) and is scaled by 3, so the child's point (1, 0,
    // 0) becomes 1 + 3 = 4 along x.
    EXPECT_THAT(child->TransformPoint({1, 0, 0}), IsNear({4, 0, 0}));
    // An object can't be without a transform, so destroying it alone is refused.
    EXPECT_THROW(Destroy(panel), InvalidOperationException);
}

TEST_F(Scenes, TrackedTransformsAreListedOnceForEachMoveThatReachesThem) {
    struct Panel : Transform {};
    const auto root = SceneObject::Create("root")->GetTransform();
    const auto middle = SceneObject::Create("middle", root)->GetTransform();
    const auto leaf = SceneObject::Create("leaf", middle)->GetTransform();
    const auto other = SceneObject::Create("other")->GetTransform();
    const auto gone = SceneObject::Create("gone")->GetTransform();
    std::vector<Transform*> moved;
    // Takes the moved transforms and gives their names in a multiset, so that one listed twice
    // would be noticed. The comma expression reads the position first and passes on only the name.
    const auto names = [&] {
        TakeMoved(moved);
        std::multiset<std::string> listed;
        // As a tracker does, each is read once taken.
        for (Transform* transform : moved)
            listed.insert((transform->Position(), transform->Name()));
        return listed;
    };
    // "other" is in the list twice and so is tracked twice, which the checks further down depend
    // on. The first call of names() then empties whatever the tracking itself has listed.
    for (const auto& transform : {leaf, other, gone, other}) {
        TrackMoves(*transform);
        transform->Position();
    }
    names();
    EXPECT_THAT(names(), ElementsAre());

    // Moved through a grandparent, twice, with the placement read between by someone else: once.
    root->SetPosition({1, 0, 0});
    leaf->Position();
    root->SetPosition({2, 0, 0});
    // Scaling the middle reaches the leaf too, but the middle isn't tracked, so its own name never
    // appears.
    middle->SetLocalScale({2, 2, 2});
    EXPECT_THAT(names(), ElementsAre("leaf"));
    EXPECT_THAT(names(), ElementsAre());

    // Each moved one once, however often it moved.
    other->SetPosition({1, 0, 0});
    other->SetPosition({2, 0, 0});
    gone->SetPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 1, 0});
    root->SetPosition({3, 0, 0});
    EXPECT_THAT(names(), (std::multiset<std::string>{"gone", "leaf", "other"}));

    // One no longer tracked leaves the list at once, so it may go; one given up for a derived transform hands its
    // place on, and the new one counts the old one's trackers.
    gone->SetPosition({2, 0, 0});
    StopTrackingMoves(*gone);
    DestroyNow(gone->GetSceneObject());
    other->SetPosition({3, 0, 0});
    other->GetSceneObject()->AddComponent<Panel>();
    frames.Step();
    // This stops the test on failure, because the next line reads moved[0].
    ASSERT_THAT(names(), ElementsAre("other"));
    EXPECT_TRUE(dynamic_cast<Panel*>(moved[0]));
    // Tracking is counted: the first stop leaves one of the two trackers, so the next move is
    // still listed, and the second stop ends it.
    StopTrackingMoves(*other);
    other->SetPosition({4, 0, 0});
    EXPECT_THAT(names(), ElementsAre("other")) << "tracked twice";
    StopTrackingMoves(*other);
    StopTrackingMoves(*leaf);
    other->SetPosition({5, 0, 0});
    leaf->SetPosition({5, 0, 0});
    EXPECT_THAT(names(), ElementsAre());

    // Many, given up in a mixed order, as a world's colliders come and go.
    std::vector<Ref<Transform>> many;
    for (int i = 0; i < 300; ++i) {
        many.push_back(SceneObject::Create(std::to_string(i))->GetTransform());
        TrackMoves(*many.back());
        many.back()->Position();
    }
    // Goes through 299, 296 and so on down to 2, which is every index with a remainder of 2 when
    // divided by 3. That gives up 100 of the 300 and leaves 200 to be listed once each.
    for (int i = 299; i >= 0; i -= 3)
        StopTrackingMoves(*many[static_cast<std::size_t>(i)]);
    for (const Ref<Transform>& transform : many)
        transform->SetPosition({1, 0, 0});
    const std::multiset<std::string> listed = names();
    EXPECT_EQ(listed.size(), 200u);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(listed.count(std::to_string(i)), i % 3 == 2 ? 0u : 1u) << i;
}

struct Joint {
    Ref<Transform> bone;
};

struct Rig : Component {
    // Keeps what the joint points to at the moment of creation. If references were redirected only
    // after the callbacks, this would hold the template's bone. It also needs the joints to be
    // filled in already, since at(0) throws on an empty list.
    void OnCreate() override { boneAtCreation = joints.at(0)->bone; }
    std::vector<std::shared_ptr<Joint>> joints;
    Ref<SceneObject> outside;
    Ref<Transform> boneAtCreation;
};

VELK_REGISTER_TYPE(Joint, "Test.Joint").Field("bone", &Joint::bone);
// The bone seen at creation is not registered, so in a copy its value can only come from the
// copy's own OnCreate.
VELK_REGISTER_TYPE(Rig, "Test.Rig").Base<Component>().Field("joints", &Rig::joints).Field("outside", &Rig::outside);

TEST_F(Scenes, ACopyRefersToItsOwnPartsBeforeItsCallbacksRun) {
    const auto source = SceneObject::CreateTemplate("Hero");
    const auto rig = source->AddComponent(*Type::Find("Test.Rig")).As<Rig>();
    const auto joint =
        std::make_shared<Joint>(Joint{SceneObject::Create("Arm", source->GetTransform())->GetTransform()});
    joint->bone->SetLocalPosition({0, 1, 0});
    // The same joint is put in twice, so that the copy can be checked for sharing one new joint
    // between both places instead of getting two.
    rig->joints = {joint, joint};
    rig->outside = SceneObject::Create();

    const auto copy = Instantiate(source, {5, 0, 0}, {})->GetComponent<Rig>();
    EXPECT_EQ(copy->Name(), "Hero(Clone)");
    EXPECT_TRUE(copy->boneAtCreation == copy->GetTransform()->Find("Arm"));
    // The copy stands at (5, 0, 0) and its arm is 1 above, so the position is already right when
    // the callback has run.
    EXPECT_THAT(copy->boneAtCreation->Position(), IsNear({5, 1, 0}));
    EXPECT_EQ(copy->joints[0], copy->joints[1]);
    // An object outside the template isn't copied, and the reference to it is kept as it is.
    EXPECT_TRUE(copy->outside == rig->outside);
    // The template itself never had its OnCreate run.
    EXPECT_FALSE(rig->boneAtCreation);
}

// Lives in the frame of a routine and notes when that frame is destroyed, whether the routine ends
// by an error or is ended from outside.
struct Mark {
    ~Mark() { calls += "freed "; }
};

Routine Inner() {
    co_await Wait::Seconds(1);
    throw FormatException("inner");
}

Routine Outer() {
    const Mark mark;
    calls += "first ";
    co_await Wait::NextFrame();
    calls += "next ";
    co_await Wait::EndOfFrame();
    calls += "end ";
    co_await Inner();
}

TEST_F(Scenes, ARoutineWaitsAsAskedAndItsErrorIsLogged) {
    struct Starter : Component {
        // Disabling the component right after the start shows that a routine runs on without it
        // being enabled, as long as its object stays active.
        void OnStart() override {
            StartRoutine(Outer());
            SetEnabled(false);
        }
    };
    SceneObject::Create()->AddComponent<Starter>();
    frames.Step();
    EXPECT_EQ(TakeCalls(), "first ");
    frames.Step();
    EXPECT_EQ(TakeCalls(), "next end ");

    // At half speed, 1.5 s of real time counts as 0.75 s, short of the one second waited for;
    // another 0.5 s adds 0.25 s and reaches it exactly. The error then leaves Inner through Outer,
    // whose Mark is freed, and ends up in the log.
    Time::Scale = 0.5;
    frames.Step(1.5);
    EXPECT_EQ(TakeCalls(), "");
    frames.Step(0.5);
    EXPECT_EQ(TakeCalls(), "freed ");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("inner")));
}

TEST_F(Scenes, DeactivationEndsRoutinesAndDestructionEndsDelayedCalls) {
    const Ref<Component> owner = SceneObject::Create()->GetTransform();
    const RoutineHandle routine = owner->StartRoutine(Outer());
    owner->CallAfter(1, [&] {
        calls += "called ";
        DestroyNow(owner->GetSceneObject());
    });
    owner->CallAfter(1, [] { calls += "never "; });

    // Deactivation ends the routine at once, which frees its frame, but the delayed calls stay
    // due.
    owner->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(routine.IsRunning());
    frames.Step(1);
    // Both delayed calls fall due in the same frame. The first destroys the owner, so the second
    // is dropped although its time has come.
    EXPECT_EQ(TakeCalls(), "first freed called ");
}

TEST_F(Scenes, AFrameRunsItsStagesInOrder) {
    struct Everything : Component {
        void OnFixedUpdate() override { calls += "fixed "; }
        void OnLateUpdate() override { calls += "late "; }

    private:
        // Being private doesn't keep the scene from calling it, as the call goes through the base
        // class's virtual method.
        void OnUpdate() override { calls += "update "; }
    };
    SceneObject::Create()->AddComponent<Everything>();
    // Subscribed in another order than the stages run in, so the expected string can only come
    // from the stages themselves.
    FrameLoop::Subscribe(FrameStage::Canvas, [] { calls += "canvas "; });
    FrameLoop::Subscribe(FrameStage::Animation, [] { calls += "animation "; });
    FrameLoop::Subscribe(FrameStage::Input, [] { calls += "input "; });
    FrameLoop::Post([] { calls += "posted "; });

    frames.Step(0.05);
    // A frame of 0.05 s holds two fixed steps, and both run before the one update.
    EXPECT_EQ(TakeCalls(), "posted input fixed fixed update animation late canvas ");
}

}  // namespace
}  // namespace velk
