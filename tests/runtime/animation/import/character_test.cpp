/*
 * Takes a sample character from model text to pixels: the model is converted to content files,
 * these are packed into a bundle, and the prefab loaded from it is instantiated and animated. The
 * fixture does this anew for each test, in that order, because each stage reads what the one
 * before it wrote; frames have to run for a load to finish. Its tests then look at bones, states,
 * events and drawn pixels. The plain ModelImport tests need no scene: they damage the model's text
 * in one place and check that conversion refuses it.
 */
#include <regex>

#include "base/io/path.h"
#include "base/reflection/describe.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_override_controller.h"
#include "runtime/animation/import/model_import.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/assets/bundle.h"
#include "runtime/assets/content_packer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/lighting.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pixel_test.h"
#include "tools/character_model.h"

namespace velk::test {
namespace {

using testing::Contains;
using testing::Field;

/// Counts the steps that the walk's events report.
struct Footsteps : Component {
    void OnFoot(std::string side) { steps.push_back(std::move(side)); }
    std::vector<std::string> steps;
};

// An event finds the method by this registered name, so it must match the function name that the
// walk test gives to its events.
VELK_REGISTER_TYPE(Footsteps, "Test.Footsteps").Base<Component>().Method("OnFoot", &Footsteps::OnFoot);

// Idle and Move change over at a Speed of 0.1, at once since the duration is 0. Walk sits at 1 and
// run at 3, so a Speed of 2 mixes them evenly. Attack is entered from the other states by its
// trigger and returns to Idle when its clip has ended. The clip names have to match the files that
// conversion writes for the name "Hero".
constexpr const char* CONTROLLER = R"({
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Attack", "type": "Trigger"}],
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Idle", "motion": "Hero_Idle.anim", "loop": true, "transitions": [
        {"destination": "Move", "conditions": [{"mode": "Greater", "parameter": "Speed", "threshold": 0.1}], "duration": 0}]},
      {"name": "Move", "loop": true,
       "blendTree": {"blendParameter": "Speed", "children": [
         {"clip": "Hero_Walk.anim", "threshold": 1}, {"clip": "Hero_Run.anim", "threshold": 3}]},
       "transitions": [
        {"destination": "Idle", "conditions": [{"mode": "Less", "parameter": "Speed", "threshold": 0.1}], "duration": 0}]},
      {"name": "Attack", "motion": "Hero_Attack.anim", "transitions": [
        {"destination": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]}
    ],
    "anyStateTransitions": [
      {"destination": "Attack", "conditions": [{"mode": "If", "parameter": "Attack"}], "duration": 0,
       "canTransitionToSelf": false}]
  }]
})";

/// The character imported from its model into content, with a controller, seen from the front on 12 by 12 pixels
/// of a quarter unit: x from -1.5 to 1.5 and y from -0.5 to 2.5.
class Character : public PixelTest {
protected:
    Character() : PixelTest(12) {
        for (const ModelImport::OutputFile& file :
             ModelImport::Convert(AsBytes(sample::CharacterModel::Text()), "Hero"))
            source.Write("hero/" + file.name, AsText(file.content));
        // Written beside the converted files, so that it is packed with them into the one bundle
        // opened below.
        source.Write("hero/Hero.controller", CONTROLLER);
        for (const PackedBundle& bundle : PackContent(source.Path()))
            package.Write(bundle.name, AsText(bundle.file));
        bundle = Await(Bundle::Open(package.Path() + "!assets/hero.bundle"));

        hero = Instantiate(Load<SceneObject>("Hero.prefab"));
        footsteps = hero->AddComponent<Footsteps>();
        // The model names the controller of the animator on its root.
        animator = hero->GetComponent<Animator>();
        controller = Load<AnimatorController>("Hero.controller");

        // Its material is lit: by an even white light from all round it shows its own colour.
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = Color::White();
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        // The size of 1.5 is half the height of the view: 3 units around y = 1 run from -0.5 to
        // 2.5, which over 12 pixels makes a quarter unit each. The pixel positions in the tests
        // depend on these numbers.
        camera->GetTransform()->SetPosition({0, 1, -10});
        camera->orthographic = true;
        camera->orthographicSize = 1.5f;
    }

    template <class T>
    Ref<T> Await(const LoadRequest<T>& request) {
        // Loading goes on while frames run, so waiting means running them. This is an EXPECT
        // because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(frames.RunUntil([&] { return request->isDone; }));
        return request->result;
    }

    template <class T>
    Ref<T> Load(const std::string& name) {
        return Await(bundle->LoadAsset(name, TypeOf<T>())).template As<T>();
    }

    /// Whether the pixels of the arm's column above the shoulder, and below it, are lit.
    std::pair<bool, bool> ArmUpAndDown() {
        // Column 7 covers x from 0.25 to 0.5. Rows count from the bottom: 10 and 11 are y from 2
        // to 2.5, and 8 and 9 are y from 1.5 to 2. Both pixels of a pair must be lit, so an arm
        // held out to the side counts as neither up nor down.
        const Bitmap picture = DrawFrame();
        const auto lit = [&](int x, int y) { return picture.PixelAt(x, y).r > 127; };
        return {lit(7, 10) && lit(7, 11), lit(7, 8) && lit(7, 9)};
    }

    TempFolder source;
    Ref<Bundle> bundle;
    Ref<SceneObject> hero;
    Ref<Footsteps> footsteps;
    Ref<Animator> animator;
    Ref<AnimatorController> controller;
};

TEST_F(Character, ImportsItsSkinAndBlendShapeAndFacesForward) {
    const auto renderer = hero->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->bones.size(), 5u);
    EXPECT_EQ(renderer->bones[2]->Name(), "Arm");
    EXPECT_EQ(renderer->BlendShapeCount(), 1);
    EXPECT_EQ(renderer->SharedMesh()->Data().skin.blendShapes[0].name, "Smile");

    renderer->SetBlendShapeWeight(0, 100);
    // Baking writes the pose and the blend shape into plain vertices, so positions and normals can
    // be read without a picture.
    const auto baked = MakeRef<Mesh>();
    renderer->BakeMesh(baked);
    EXPECT_NEAR(baked->Data().vertices[0].position.y, 1.1f, 1e-4f);
    // Without normals of its own, the model is lit by its faces; the first is his front, which looks forward, away
    // from the camera.
    EXPECT_NEAR(baked->Data().vertices[0].normal.z, 1, 1e-5f);
    // The torso is drawn: its triangles face outwards after the change of handedness.
    EXPECT_EQ(Sketch(DrawFrame()).substr(6 * 13 + 5, 2), "rr");
}

TEST_F(Character, PixelsShowTheArmDownAtIdleAndUpInTheAttack) {
    EXPECT_EQ(ArmUpAndDown(), std::pair(false, true));
    animator->SetTrigger("Attack");
    // No step comes between the trigger and this picture: the animator takes the trigger in the
    // frame that is drawn. The state is read after it for that reason.
    EXPECT_EQ(ArmUpAndDown(), std::pair(true, false));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    // An exit time of 1 is the end of the clip, so the state goes back to Idle by itself once the
    // attack has played through.
    frames.RunFor(1.1);
    EXPECT_EQ(ArmUpAndDown(), std::pair(false, true));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(Character, AnOverrideSwapsTheAttackClip) {
    const auto overrides = MakeRef<AnimatorOverrideController>(controller);
    // The clip to replace is named without its file ending. States and transitions remain those of
    // the controller, so the state is still "Attack" while the arm is neither up nor down.
    overrides->Set("Hero_Attack", Load<AnimationClip>("Hero_Wave.anim"));
    animator->SetController(overrides);
    animator->SetTrigger("Attack");
    EXPECT_EQ(ArmUpAndDown(), std::pair(false, false));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
}

TEST_F(Character, TheTemplateAnimatesWithTheModelsControllerAndTheWalkStepsWithItsEvents) {
    ASSERT_TRUE(animator);
    // Both handles must lead to the same object: the prefab's reference and a load by name may not
    // make two copies.
    EXPECT_EQ(animator->Controller(), controller);
    // The model's own events stand at a quarter and three quarters of each clip, 0.25 and 0.75 s
    // in the walk and 0.125 and 0.375 s in the run. The feet thus touch down at the same phase in
    // both.
    for (const auto& [clip, length] : {std::pair{"Hero_Walk.anim", 1.0f}, {"Hero_Run.anim", 0.5f}}) {
        SCOPED_TRACE(clip);
        const std::vector<AnimationEvent>& events = Load<AnimationClip>(clip)->events;
        ASSERT_EQ(events.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(events[i].time, length * (i == 0 ? 0.25f : 0.75f));
            EXPECT_EQ(events[i].functionName, sample::CharacterModel::FOOTSTEP);
            EXPECT_EQ(events[i].intParameter, sample::CharacterModel::FOOTSTEP_VOICE);
        }
    }
    EXPECT_TRUE(Load<AnimationClip>("Hero_Idle.anim")->events.empty());
}

TEST_F(Character, WalksAndRunsByBlendingOnSpeedWithOneFootEventAStep) {
    const auto walk = Load<AnimationClip>("Hero_Walk.anim"), run = Load<AnimationClip>("Hero_Run.anim");
    // These go onto the very clips that the controller plays, beside the events that came with the
    // model, and call the method that Footsteps registers.
    for (const float time : {0.25f, 0.75f})
        walk->AddEvent({.time = time, .functionName = "OnFoot", .stringParameter = time < 0.5f ? "left" : "right"});
    for (const float time : {0.125f, 0.375f})
        run->AddEvent({.time = time, .functionName = "OnFoot", .stringParameter = time < 0.25f ? "left" : "right"});
    const Ref<Transform> leg = hero->GetTransform()->Find("Root/Hips/LegL");

    animator->SetFloat("Speed", 1);
    // This first step makes the change from Idle to Move. The 2 s after it are two rounds of the 1
    // s walk with two events each, hence four, starting with the left foot.
    frames.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Move"));
    frames.RunFor(2);
    EXPECT_EQ(footsteps->steps.size(), 4u);
    EXPECT_EQ(footsteps->steps.front(), "left");
    EXPECT_GT(Quaternion::Angle(leg->LocalRotation(), Quaternion::Identity()), 1);
    // A baked swinging leg turns its normals with it.
    const auto baked = MakeRef<Mesh>();
    hero->GetComponentInChildren<SkinnedMeshRenderer>()->BakeMesh(baked);
    EXPECT_GT(std::abs(baked->Data().vertices.back().normal.y), 0.05f);

    // Half walk, half run: a loop of 0.75 s, still one event a step.
    footsteps->steps.clear();
    animator->SetFloat("Speed", 2);
    // Starting over at time 0 lines the count up with the loop. Halfway between 1 s and 0.5 s the
    // loop lasts 0.75 s, so 1.5 s makes two rounds. If both clips were heard there would be eight
    // events, not four.
    animator->Play("Move", 0, 0);
    frames.RunFor(1.5);
    EXPECT_EQ(footsteps->steps.size(), 4u);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 0.75f, 1e-5f);
}

/// The model's text with the first match of `pattern` replaced.
std::string Broken(const std::string& pattern, const std::string& replacement) {
    // Where the pattern finds nothing, the text comes back unchanged and converts without an
    // error, so the tests below fail if the sample no longer holds what they replace.
    return std::regex_replace(sample::CharacterModel::Text(), std::regex(pattern), replacement,
                              std::regex_constants::format_first_only);
}

TEST(ModelImport, FaultsOfTheModelAreNamed) {
    struct Row {
        std::string model;
        const char* fault;
    };
    // The first seven rows change one value and expect it to be named. The base64 row ends the
    // string after 40 characters, so what follows is no longer JSON. The last two are a binary
    // header cut short and an empty text.
    for (const Row& row : {
             Row{Broken(R"("count": 96)", R"("count": 100000)"), "runs past its buffer view"},
             Row{Broken(R"("joints": \[[^\]]*\])", R"("joints": [1, 2])"), "a bone past the skeleton"},
             Row{Broken(R"("mesh": 0)", R"("mesh": 7)"), "mesh is out of range"},
             Row{Broken(R"("functionName": "[A-Za-z]+")", R"("functionName": 7)"), "'functionName' is not a text"},
             Row{Broken(R"("time": [0-9.]+)", R"("time": -1)"), "lacks its time or its function"},
             Row{Broken(R"("animator": "[A-Za-z.]+")", R"("animator": 7)"), "'animator' is not a text"},
             Row{Broken(R"("children": \[)", R"("children": [99, )"), "child is out of range"},
             Row{Broken(R"(base64,([A-Za-z0-9+/]{40}))", "base64,$1\""), ""},
             Row{"glTF\x02\0\0\0", ""},
             Row{"", ""},
         }) {
        SCOPED_TRACE(row.fault);
        try {
            ModelImport::Convert(AsBytes(row.model), "Broken");
            ADD_FAILURE() << "converted";
        } catch (const FormatException& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(row.fault));
            // The opening words are common to all of these messages, so the rows with an empty
            // fault are still held to a message of the importer.
            EXPECT_THAT(error.what(), testing::HasSubstr("The model is not well formed"));
        }
    }
}

TEST(ModelImport, AModelNamesNoFileOutsideItsFolder) {
    const std::string model = Broken(R"("uri": "data:[^"]*")", R"("uri": "../secret.bin")");
    std::vector<std::string> asked;
    // The reader notes each name it is asked for and would answer with an empty file.
    const ModelImport::ReadFile read = [&](const std::string& name) {
        asked.push_back(name);
        return Bytes();
    };
    EXPECT_THROW(ModelImport::Convert(AsBytes(model), "Outside", read), FormatException);
    // The name has to be turned down before the reader is called. An empty file might make the
    // conversion throw as well, so the exception alone would not prove it.
    EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace velk::test
