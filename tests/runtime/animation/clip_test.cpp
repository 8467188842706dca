/*
 * Plays animation clips and poses skinned meshes, then checks what they leave on the scene:
 * heights, fields, blend shape weights, heard events, bounds and bone matrices. Most tests share a
 * fixture whose root object carries a listener, and step time by set amounts so that the expected
 * numbers can be worked out by hand. The skinning tests leave clips aside: they move, swap or
 * destroy bones and read bounds or matrices in between, and the order of those moves and reads is
 * what they test. The last two tests send JSON text through an importer and check the asset or the
 * message that comes out.
 */
#include "runtime/animation/animation.h"

#include "base/reflection/describe.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/assets/import/importer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/rendering.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Hears events, and has a float that clips may move.
struct Listener : Component {
    // The three methods differ in what they take: a text, a number or nothing. They write to one
    // list, so a single comparison covers the argument and the order of arrival.
    void Note(std::string text) { heard.push_back(text); }
    void Count(int number) { heard.push_back(std::to_string(number)); }
    void Tick() { heard.push_back("tick"); }
    std::vector<std::string> heard;
    float glow = 0;
};

// Clips reach the component by these names: the type name goes to SetCurve, "glow" is a property
// and the method names are event functions. `heard` is left out, and the test of missing targets
// relies on that.
VELK_REGISTER_TYPE(Listener, "Test.Listener")
    .Base<Component>()
    .Field("glow", &Listener::glow)
    .Method("Note", &Listener::Note)
    .Method("Count", &Listener::Count)
    .Method("Tick", &Listener::Tick);

// The curve runs from 0 at time 0 to `length` at time `length`, so the root's height equals the
// clip's time: a clip of 4 s read at 0.25 s gives a height of 0.25. The empty path means the
// animated object itself, and the empty type its transform.
Ref<AnimationClip> Clip(const std::string& name, float length, AnimationWrapMode wrap) {
    auto clip = MakeRef<AnimationClip>();
    clip->SetName(name);
    clip->wrapMode = wrap;
    clip->SetCurve("", "", "localPosition.y", Curve::Linear(0, 0, length, length));
    return clip;
}

class Clips : public RuntimeTest {
protected:
    Ref<SceneObject> root = SceneObject::Create("Root");
    // Members are initialised in the order they are declared, so the root has to stand above the
    // listener that is added to it.
    Ref<Listener> listener = root->AddComponent<Listener>();
    float Height() const { return root->GetTransform()->LocalPosition().y; }

    /// A skinned body of quads in a row, `spacing` apart, each weighted to a bone of its own that stands where its
    /// quad is.
    Ref<SkinnedMeshRenderer> QuadsOnBones(int count, float spacing) {
        MeshData data;
        for (int quad = 0; quad < count; ++quad) {
            const float x = spacing * static_cast<float>(quad);
            data.AddRect({x, 0, 1, 1}, {255, 255, 255, 255});
            // The bind pose undoes the place where the bone rests. With a spacing of 10, quad 2
            // spans x from 20 to 21, its bind pose shifts by -20 and its bone stands at 20, so at
            // rest the two cancel out.
            data.skin.bindPoses.push_back(Matrix4::TRS({-x, 0, 0}, {}, Vector3::One()));
            // A quad has four vertices and each needs its own entry. The bone's index is stored in
            // eight bits, so a count above 256 would wrap round to the first bones.
            for (int corner = 0; corner < 4; ++corner)
                data.skin.boneWeights.push_back(BoneWeight{{static_cast<std::uint8_t>(quad)}, {1, 0, 0, 0}});
        }
        const auto mesh = MakeRef<Mesh>();
        mesh->SetData(data);
        const auto body = SceneObject::Create("Body", root->GetTransform())->AddComponent<SkinnedMeshRenderer>();
        body->SetSharedMesh(mesh);
        body->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
        for (int quad = 0; quad < count; ++quad) {
            // The bones hang from the root and not from the body, so a test can move the body
            // without carrying them along.
            body->bones.push_back(SceneObject::Create("Bone", root->GetTransform())->GetTransform());
            body->bones.back()->SetPosition({spacing * static_cast<float>(quad), 0, 0});
        }
        return body;
    }
};

TEST_F(Clips, EventsArriveOncePerCrossingAlsoAcrossLoopsWithTheirArgument) {
    const auto clip = Clip("step", 1, AnimationWrapMode::Loop);
    clip->AddEvent({.time = 0.5f, .functionName = "Note", .stringParameter = "half"});
    clip->AddEvent({.time = 0, .functionName = "Count", .intParameter = 7});
    clip->AddEvent({.time = 0.9f, .functionName = "Tick"});
    // The listener has no such method. The lists below show that the event adds nothing and does
    // not keep the others from arriving.
    clip->AddEvent({.time = 0.9f, .functionName = "Missing"});
    const auto animation = root->AddComponent<Animation>();
    animation->AddClip(clip, "step");
    animation->Play("step");
    // The time goes to about 0.3, 0.6, 0.9 and 1.2. The event at 0 is heard as the clip starts and
    // again when it wraps past 1. Rounding may decide which step brings the tick, but not its
    // place in the list.
    for (const float step : {0.3f, 0.3f, 0.3f, 0.3f})
        frames.Step(step);
    EXPECT_THAT(listener->heard, ElementsAre("7", "half", "tick", "7"));
    // One long step over two loops hears each of them twice.
    listener->heard.clear();
    // From 1.2 to 3.2 the crossings are at 1.5, 1.9, 2, 2.5, 2.9 and 3, so the events come round
    // by round in time order and are not grouped by event.
    frames.Step(2);
    EXPECT_THAT(listener->heard, ElementsAre("half", "tick", "7", "half", "tick", "7"));
}

TEST_F(Clips, AnEventAtALoopsEndArrivesAtEachEndButNotAtTheStart) {
    const auto clip = Clip("ring", 1, AnimationWrapMode::Loop);
    // In a loop of 1 s, time 1 is the end of one round and the start of the next. The event must
    // count for the end only: none at 0.5, one by 1.25 and a second by 2.25.
    clip->AddEvent({.time = 1, .functionName = "Tick"});
    const auto animation = root->AddComponent<Animation>();
    animation->AddClip(clip, "ring");
    animation->Play("ring");
    frames.Step(0.5);
    EXPECT_TRUE(listener->heard.empty());
    frames.Step(0.75);
    frames.Step(1);
    EXPECT_THAT(listener->heard, ElementsAre("tick", "tick"));
}

TEST_F(Clips, TheSingleClipAnimationPlaysByNameCrossFadesAndEnds) {
    const auto animation = root->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(Clip("rise", 1, AnimationWrapMode::Once), "rise");
    animation->AddClip(Clip("hold", 4, AnimationWrapMode::ClampForever), "hold");
    // An unknown name is answered with false, not with an exception, and starts nothing.
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_FALSE(animation->IsPlaying());

    ASSERT_TRUE(animation->Play("rise"));
    frames.Step(0.5);
    EXPECT_FLOAT_EQ(Height(), 0.5f);
    EXPECT_TRUE(animation->IsPlaying("rise"));
    // At 1.25 s the clip is past its end: the height stays at the last value, and a clip that
    // plays once no longer counts as playing.
    frames.Step(0.75);
    EXPECT_FLOAT_EQ(Height(), 1);
    EXPECT_FALSE(animation->IsPlaying());

    animation->Play("rise");
    frames.Step(0.25);
    // Rise has run for 0.25 s when a fade of 0.5 s starts. Another 0.25 s is half of the fade,
    // which gives a height of 0.375. The 0.5 s after that goes beyond the fade's end, and rise
    // stops.
    animation->CrossFade("hold", 0.5f);
    frames.Step(0.25);
    // Rise at 0.5 and hold at 0.25, half each.
    EXPECT_NEAR(Height(), (0.5f + 0.25f) / 2, 1e-5f);
    EXPECT_FLOAT_EQ(animation->GetState("hold")->weight, 0.5f);
    frames.Step(0.5);
    EXPECT_FALSE(animation->IsPlaying("rise"));
    EXPECT_TRUE(animation->IsPlaying("hold"));
    // Hold is now 10.75 s into a clip of 4 s. It stays at its last value and, unlike the clip that
    // plays once, still counts as playing.
    frames.Step(10);
    EXPECT_FLOAT_EQ(Height(), 4);
    EXPECT_TRUE(animation->IsPlaying("hold"));
}

TEST_F(Clips, ItsDefaultClipPlaysWhenEnabled) {
    const auto animation = root->AddComponent<Animation>();
    // The default clip starts when the component is enabled, so the component is switched off
    // while the clip is assigned and switched on afterwards.
    animation->SetEnabled(false);
    animation->clip = Clip("spin", 2, AnimationWrapMode::Loop);
    animation->SetEnabled(true);
    EXPECT_TRUE(animation->IsPlaying("spin"));
    // The default clip was not passed to AddClip, yet it is counted among the clips and found by
    // its name.
    EXPECT_EQ(animation->GetClipCount(), 1);
    frames.Step(2.5);
    EXPECT_FLOAT_EQ(Height(), 0.5f);
}

TEST_F(Clips, CurvesMoveFieldsAndBlendShapesAndSkipWhatIsMissing) {
    MeshData data;
    data.AddRect({0, 0, 1, 1}, {255, 255, 255, 255});
    // The shape has one frame, at weight 100, that lifts each of the quad's four vertices by 1.
    data.skin.blendShapes.push_back({"Smile", {{100, std::vector<Vector3>(4, Vector3(0, 1, 0))}}});
    const auto mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    const auto face = SceneObject::Create("Face", root->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    face->SetSharedMesh(mesh);

    auto clip = MakeRef<AnimationClip>();
    clip->SetCurve("", "Test.Listener", "glow", Curve::Linear(0, 0, 1, 2));
    clip->SetCurve("Face", "SkinnedMeshRenderer", "blendShape.Smile", Curve::Linear(0, 0, 1, 100));
    // This curve and the next two lead nowhere: the mesh has no such shape, the root has no child
    // "Nose", and `heard` is not a registered field. They must be passed over while the two curves
    // above still apply.
    clip->SetCurve("Face", "SkinnedMeshRenderer", "blendShape.Frown", Curve::Linear(0, 0, 1, 100));
    clip->SetCurve("Nose", "", "localScale.x", Curve::Linear(0, 0, 1, 100));
    clip->SetCurve("", "Test.Listener", "heard", Curve::Linear(0, 0, 1, 100));
    // Sampling writes to the objects at once, with no Animation component and no frame step. At
    // 0.25 s the curve to 2 gives 0.5 and the curve to 100 gives 25.
    clip->SampleAnimation(*root, 0.25f);
    EXPECT_FLOAT_EQ(listener->glow, 0.5f);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 25);

    const auto baked = MakeRef<Mesh>();
    face->BakeMesh(baked);
    // A weight of 25 applies a quarter of the lift to a vertex that rests at 0. The lift is now
    // part of the baked vertices, and the shape itself is not carried over.
    EXPECT_FLOAT_EQ(baked->Data().vertices[0].position.y, 0.25f);
    EXPECT_TRUE(baked->Data().skin.blendShapes.empty());
    // Only index 0 exists. Setting a weight by a wrong index throws, whereas a curve that names a
    // missing shape is skipped.
    EXPECT_THROW(face->SetBlendShapeWeight(1, 10), ArgumentOutOfRangeException);
}

TEST_F(Clips, SkinnedBoundsFollowTheBonesWheneverTheyMoveOrAreSwapped) {
    // One quad at y = 0..1, all of it weighted to the only bone, which rests at the origin.
    MeshData data;
    data.AddRect({0, 0, 1, 1}, {255, 255, 255, 255});
    data.skin.bindPoses.push_back(Matrix4());
    data.skin.boneWeights.assign(4, BoneWeight{{0}, {1, 0, 0, 0}});
    const auto mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    const auto body = SceneObject::Create("Body", root->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    body->SetSharedMesh(mesh);
    const auto bone = SceneObject::Create("Bone", root->GetTransform())->GetTransform();
    const auto other = SceneObject::Create("Other", root->GetTransform())->GetTransform();
    other->SetLocalPosition({0, -20, 0});
    body->bones = {bone};
    // The bounds are asked for again at each call, so an answer kept from an earlier call shows up
    // as a wrong height.
    const auto lowest = [&] { return body->GetBounds().Min().y; };

    EXPECT_NEAR(lowest(), 0, 1e-5);
    bone->SetLocalPosition({0, 5, 0});
    EXPECT_NEAR(lowest(), 5, 1e-5);
    // A second read with no move in between must repeat the answer.
    EXPECT_NEAR(lowest(), 5, 1e-5);
    // Nothing moves, but the renderer follows another transform now.
    body->bones[0] = other;
    EXPECT_NEAR(lowest(), -20, 1e-5);
    // The new bone's own moves have to be followed as well, not just the swap that brought it in.
    other->SetLocalPosition({0, -30, 0});
    EXPECT_NEAR(lowest(), -30, 1e-5);
}

// A destroyed bone's or mesh's memory is given to the next of its kind once the frame ends; what takes its place is
// another bone or mesh all the same, however alike its history.
TEST_F(Clips, SkinnedBoundsFollowABoneOrMeshMadeWhereADestroyedOneWas) {
    // With an identity bind pose, the lowest point of the quad is `low` plus the height of its
    // bone.
    const auto quadAt = [](float low) {
        MeshData data;
        data.AddRect({0, low, 1, 1}, {255, 255, 255, 255});
        data.skin.bindPoses.push_back(Matrix4());
        data.skin.boneWeights.assign(4, BoneWeight{{0}, {1, 0, 0, 0}});
        const auto mesh = MakeRef<Mesh>();
        mesh->SetData(data);
        return mesh;
    };
    const auto body = SceneObject::Create("Body", root->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    body->SetSharedMesh(quadAt(0));
    const auto boneAt = [&](float height) {
        const auto bone = SceneObject::Create("Bone", root->GetTransform())->GetTransform();
        bone->SetLocalPosition({0, height, 0});
        return bone;
    };
    body->bones = {boneAt(0)};
    const auto lowest = [&] { return body->GetBounds().Min().y; };
    ASSERT_NEAR(lowest(), 0, 1e-5);

    // The bone's memory is free for reuse only once the frame has ended, so the step has to come
    // before the next bone is made. That bone is built by the same calls as the first, which
    // leaves little but its identity to tell them apart.
    Destroy(body->bones[0]->GetSceneObject());
    frames.Step();
    body->bones[0] = boneAt(5);
    EXPECT_NEAR(lowest(), 5, 1e-5);

    // The test keeps no handle of its own to the first mesh, so the body has to let go of it, and
    // a frame has to end, before the second one is made.
    body->SetSharedMesh(nullptr);
    frames.Step();
    body->SetSharedMesh(quadAt(-2));
    // The new quad starts at -2 and the bone stands at 5, which gives 3. The old mesh would give
    // 5.
    EXPECT_NEAR(lowest(), 3, 1e-5);
}

TEST_F(Clips, ABoneThatMovesAloneIsPosedAfreshWhileTheOthersKeepTheirPlaces) {
    // Three quads side by side, each weighted to a bone of its own.
    const Ref<SkinnedMeshRenderer> body = QuadsOnBones(3, 10);
    // The matrices lead into the body's own space, while the bounds are in world space. With the
    // body away from the origin, mixing up the two shows as an offset.
    body->GetTransform()->SetPosition({1, 2, 3});
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    // A device holds each frame's matrices for a while, so the renderer takes turns among several sets.
    const auto draw = [&] {
        std::vector<DrawItem> items;
        body->CollectShadowCasters(*camera, items);
        return items.at(0).draw.bones;
    };
    // The matrices are compared exactly, so one kept from an earlier frame must equal one worked
    // out afresh. The ASSERT leaves only this lambda, and it needs the lambda to return nothing.
    const auto expectPosed = [&](const std::shared_ptr<const std::vector<Matrix4>>& matrices, float low, float high) {
        ASSERT_EQ(matrices->size(), 3u);
        const Matrix4 worldToLocal = body->GetTransform()->WorldToLocal();
        for (std::size_t bone = 0; bone < 3; ++bone)
            EXPECT_EQ((*matrices)[bone],
                      worldToLocal * body->bones[bone]->LocalToWorld() *
                          Matrix4::TRS({-10.0f * static_cast<float>(bone), 0, 0}, {}, Vector3::One()))
                << bone;
        EXPECT_NEAR(body->GetBounds().Min().y, low, 1e-5);
        EXPECT_NEAR(body->GetBounds().Max().y, high, 1e-5);
        EXPECT_NEAR(body->GetBounds().Max().x, 21, 1e-5);
    };

    auto first = draw();
    expectPosed(first, 0, 1);
    // The first quad now spans 5 to 6 and the others still 0 to 1, so the bounds go from 0 to 6.
    body->bones[0]->SetPosition({0, 5, 0});
    const auto second = draw();
    expectPosed(second, 0, 6);
    // Letting go of the first set allows the renderer to fill it again, while `second` stays held.
    // A set last filled before bone 0 moved has to catch up with that move too, not just with the
    // latest one.
    first = nullptr;
    body->bones[2]->SetPosition({20, -7, 0});
    expectPosed(draw(), -7, 6);
    // The middle quad now reaches from 9 to 10 and raises the top, while the third quad still sets
    // the bottom at -7.
    body->bones[1]->SetPosition({10, 9, 0});
    expectPosed(draw(), -7, 10);
}

TEST_F(Clips, SkinnedBoundsFollowABoneMovedByAnAncestorOrAnotherParent) {
    // Two quads, at x = 0 and x = 10, each weighted to a bone of its own; the first bone hangs from a shoulder.
    const Ref<SkinnedMeshRenderer> body = QuadsOnBones(2, 10);
    const auto shoulder = SceneObject::Create("Shoulder", root->GetTransform())->GetTransform();
    body->bones[0]->SetParent(shoulder);
    const auto expectHeights = [&](float low, float high, const char* step) {
        EXPECT_NEAR(body->GetBounds().Min().y, low, 1e-5) << step;
        EXPECT_NEAR(body->GetBounds().Max().y, high, 1e-5) << step;
    };
    expectHeights(0, 1, "at rest");
    // No bone is touched here. The first one rises with its parent to span 4 to 5, and the second
    // stays at 0 to 1.
    shoulder->SetLocalPosition({0, 4, 0});
    expectHeights(0, 5, "the shoulder up");
    // With false the bone keeps its local place and not its place in the world: at a local height
    // of 0 under a shoulder at 4, its quad rises to span 4 to 5.
    body->bones[1]->SetParent(shoulder, false);
    expectHeights(4, 5, "the second bone hung from the shoulder where it stood");
    shoulder->SetLocalPosition({0, -3, 0});
    expectHeights(-3, -2, "the shoulder down");
    expectHeights(-3, -2, "nothing moved");
}

TEST_F(Clips, TheBoundsOfManyBonesStayThoseOfTheMeshAsItIsPosedWhileSomeMoveUpAndBackDown) {
    // Twenty quads side by side, each weighted to a bone of its own, the bones at rest where their quads are.
    const Ref<SkinnedMeshRenderer> body = QuadsOnBones(20, 1);
    const auto baked = MakeRef<Mesh>();
    // The baked mesh serves as the measure for the renderer's bounds. Its bounds are in the body's
    // space, and the two can be compared directly because the body stands at the origin.
    const auto expectBaked = [&](const char* step) {
        body->BakeMesh(baked);
        EXPECT_NEAR(body->GetBounds().Min().y, baked->GetBounds().Min().y, 1e-5) << step;
        EXPECT_NEAR(body->GetBounds().Max().y, baked->GetBounds().Max().y, 1e-5) << step;
        EXPECT_NEAR(body->GetBounds().Max().x, baked->GetBounds().Max().x, 1e-5) << step;
    };
    expectBaked("at rest");

    // Each row moves a few bones, in one place of the list or far apart, outward or back inside the others.
    struct Move {
        int bone;
        float height;
    };
    // Moves add up from row to row, as a bone that is not named keeps its height. After "two far
    // apart" bone 0 holds the top at 10; the next row takes it back and lifts bone 1 to 3, so the
    // top must fall to 4. Bounds that can only grow would fail there.
    const std::vector<std::pair<const char*, std::vector<Move>>> rows = {
        {"one up", {{12, 7}}},
        {"back down", {{12, 0}}},
        {"the last down", {{19, -4}}},
        {"two far apart", {{0, 9}, {19, 0}}},
        {"a neighbour up, the first back", {{1, 3}, {0, 0}}},
        {"the edge out", {{19, 0}, {18, 0}, {7, -6}}},
        {"all back", {{1, 0}, {7, 0}}},
    };
    for (const auto& [step, moves] : rows) {
        for (const Move& move : moves)
            body->bones[move.bone]->SetPosition({static_cast<float>(move.bone), move.height, 0});
        expectBaked(step);
    }
    // The rows changed heights alone. This moves the last quad from x = 19 to x = 25, so the right
    // edge goes from 20 to 26.
    body->bones[19]->SetPosition({25, 0, 0});
    expectBaked("the last along");
}

TEST_F(Clips, ABoneThatIsGivenUpOrDestroyedIsFollowedAtOnceAndAHeldSetKeepsItsMatrices) {
    // Adding this to a scene object puts it in the place of the transform that the object had.
    struct Derived : Transform {};
    // Two quads, at x = 0 and x = 10, each weighted to a bone of its own.
    const Ref<SkinnedMeshRenderer> body = QuadsOnBones(2, 10);
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const auto draw = [&] {
        std::vector<DrawItem> items;
        body->CollectShadowCasters(*camera, items);
        return items.at(0).draw.bones;
    };
    // The fourth column holds the translation. With the body at the origin and a bind pose that
    // shifts along x alone, its y is the bone's height.
    const auto height = [&](const std::shared_ptr<const std::vector<Matrix4>>& matrices, std::size_t bone) {
        return matrices->at(bone).columns[3].y;
    };

    const auto held = draw();
    // The handle now leads to a transform that took the first one's place; a move of it is followed.
    const Ref<Transform> second = body->bones[1];
    second->GetSceneObject()->AddComponent<Derived>();
    second->SetPosition({10, 4, 0});
    const auto moved = draw();
    EXPECT_FLOAT_EQ(height(moved, 1), 4);
    EXPECT_NEAR(body->GetBounds().Max().y, 5, 1e-5);
    // A set that someone still holds must not be written over: this one was taken before the move
    // and keeps the height of 0.
    EXPECT_FLOAT_EQ(height(held, 1), 0);
    // The second move comes after a frame has ended, and it must reach the matrices just as the
    // one made within the frame did.
    frames.Step();
    second->SetPosition({10, 6, 0});
    EXPECT_FLOAT_EQ(height(draw(), 1), 6);

    // A destroyed bone leaves its quad at rest, though nothing has moved.
    body->bones[0]->SetPosition({0, -8, 0});
    // Reading the bounds while the bone is low makes sure that the later 0 comes from losing the
    // bone and not from an answer that never changed.
    EXPECT_NEAR(body->GetBounds().Min().y, -8, 1e-5);
    Destroy(body->bones[0]->GetSceneObject());
    frames.Step();
    const auto rest = draw();
    // A lost bone gets the identity, which leaves its quad where the mesh has it, from 0 to 1.
    EXPECT_EQ(rest->at(0), Matrix4());
    EXPECT_NEAR(body->GetBounds().Min().y, 0, 1e-5);
    EXPECT_FLOAT_EQ(height(moved, 1), 4);
}

TEST_F(Clips, ABoneWhosePlaceIsNotANumberLeavesTheOtherBonesInTheBounds) {
    // Three quads on top of each other, each weighted to a bone of its own; the last bone's place is lost to a NaN.
    const Ref<SkinnedMeshRenderer> body = QuadsOnBones(3, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With a spacing of 0 the three quads start out at 0 to 1 on both axes. This one goes to -50
    // and the middle one stays, so x must run from -50 to 1.
    body->bones[0]->SetPosition({-50, 0, 0});
    // Comparisons with a NaN are false, so a plain minimum or maximum may drop what was gathered
    // before it, depending on the order. Standing last in the list, this bone could spoil the
    // result of the two before it.
    body->bones[2]->SetPosition({nan, nan, nan});
    EXPECT_NEAR(body->GetBounds().Min().x, -50, 1e-4);
    EXPECT_NEAR(body->GetBounds().Max().x, 1, 1e-4);
    // Once the middle bone alone has moved.
    body->bones[1]->SetPosition({0, 5, 0});
    EXPECT_NEAR(body->GetBounds().Min().x, -50, 1e-4);
    EXPECT_NEAR(body->GetBounds().Max().y, 6, 1e-4);
}

TEST_F(Clips, WrapModesFoldTime) {
    struct Row {
        AnimationWrapMode mode;
        float time, expected;
    };
    // The length is 2 in each row. Ping-pong turns back at the end, so 2.5 becomes 1.5; a full
    // trip there and back takes 4, so 4.5 becomes 0.5. The other two modes are held to the range
    // from 0 to 2.
    for (const Row& row : {Row{AnimationWrapMode::Loop, 2.5f, 0.5f}, Row{AnimationWrapMode::PingPong, 2.5f, 1.5f},
                           Row{AnimationWrapMode::PingPong, 4.5f, 0.5f}, Row{AnimationWrapMode::ClampForever, 9, 2},
                           Row{AnimationWrapMode::Once, -1, 0}}) {
        EXPECT_FLOAT_EQ(AnimationClip::WrapTime(row.time, 2, row.mode), row.expected) << row.time;
    }
    // A length of 0 leaves nothing to fold into, and a remainder by 0 would be NaN; the answer has
    // to be 0.
    EXPECT_EQ(AnimationClip::WrapTime(1, 0, AnimationWrapMode::Loop), 0);
    EXPECT_TRUE(MakeRef<AnimationClip>()->Empty());
    EXPECT_EQ(Clip("a", 3, AnimationWrapMode::Once)->Length(), 3);
}

/// Builds one asset from text, as content does.
class ContentText : public RuntimeTest, Import {
protected:
    // The name picks the importer. Its `build` gets this fixture as the Import, through which it
    // can ask for the name, resolve references and publish the result that is returned here. The
    // name is therefore set before either step runs.
    template <class T>
    Ref<T> Build(std::string_view name, std::string_view text) {
        m_name = name;
        std::any decoded = Importer::For(name).decode(ToBytes(text));
        Importer::For(name).build(decoded, *this);
        return m_built.As<T>();
    }

private:
    std::string AssetName() const override { return m_name; }
    void Publish(const Ref<Object>& asset) override { m_built = asset; }
    // A reference is answered with an empty clip that bears its name, whatever type is asked for.
    // Controllers can thus be read without clip files, and a test can tell by the name which
    // reference went where.
    Ref<Object> Resolve(const std::string& reference, const Type&) override {
        auto clip = MakeRef<AnimationClip>();
        clip->SetName(reference);
        return clip;
    }

    std::string m_name;
    Ref<Object> m_built;
};

TEST_F(ContentText, AClipIsReadWithItsKeysInOrder) {
    // The keys are written latest first on purpose. Evaluation and length depend on their order in
    // time, so reading has to sort them: halfway between 2 and 4 the value is 3, and the length is
    // 1.
    const auto clip = Build<AnimationClip>("wave.anim", R"({
        "wrapMode": "Loop", "frameRate": 24,
        "curves": [{"binding": {"path": "Arm", "property": "localPosition.x"},
                    "curve": {"keys": [{"time": 1, "value": 4}, {"time": 0, "value": 2}]}}],
        "events": [{"time": 0.5, "functionName": "Note", "stringParameter": "half"}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->wrapMode, AnimationWrapMode::Loop);
    EXPECT_EQ(clip->curves[0].curve.keys[0].time, 0);
    EXPECT_FLOAT_EQ(clip->curves[0].curve.Evaluate(0.5f), 3);
    EXPECT_EQ(clip->Length(), 1);
    EXPECT_EQ(clip->events[0].stringParameter, "half");
}

TEST_F(ContentText, AControllerIsReadAndItsFaultsAreNamed) {
    const auto controller = Build<AnimatorController>("hero.controller", R"({
        "parameters": [{"name": "Speed"}],
        "layers": [{"name": "Base", "defaultState": "Walk", "states": [
            {"name": "Idle", "motion": "idle.anim"},
            {"name": "Walk", "blendTree": {"blendParameter": "Speed", "children": [{"clip": "walk.anim"}]},
             "transitions": [{"destination": "Idle", "conditions": [{"mode": "Less", "parameter": "Speed", "threshold": 0.1}]}]}]}]})");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->layers[0].states[1].blendTree->children[0].clip->Name(), "walk.anim");
    // One clip comes from a state's motion and the other from inside a blend tree; both have to be
    // listed.
    EXPECT_EQ(controller->AnimationClips().size(), 2u);

    struct Row {
        const char* text;
        const char* fault;
    };
    // The second text of a row is a piece of the expected message. Each text contains the empty
    // string, so the last row asks only that a FormatException is thrown.
    for (const Row& row : {
             Row{R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"destination": "B"}]}]}]})",
                 "leads to 'B'"},
             Row{R"({"layers": [{"name": "Base", "defaultState": "C", "states": []}]})", "starts its layer"},
             Row{R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [
                     {"destination": "A", "conditions": [{"parameter": "Jump"}]}]}]}]})",
                 "tests 'Jump'"},
             Row{R"({"layers": [{"name": "Base", "states": [{"name": "A", "blendTree": {"children": [
                     {"threshold": 2}, {"threshold": 1}]}}]}]})",
                 "out of order"},
             Row{R"({"layers": 3})", ""},
         }) {
        SCOPED_TRACE(row.text);
        try {
            Build<AnimatorController>("bad.controller", row.text);
            // Reached only when a faulty text was accepted. An exception of another type is not
            // caught below and fails the test too.
            ADD_FAILURE() << "read";
        } catch (const FormatException& error) {
            EXPECT_THAT(error.what(), HasSubstr(row.fault));
        }
    }
}

}  // namespace
}  // namespace velk::test
