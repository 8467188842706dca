/*
 * Draws after-images, link beams and head turning into a picture of 16 by 16 pixels and compares
 * rows of it with letters, one for each pixel's colour. The fixture sets up the camera so that one
 * world unit is one pixel, which lets expected columns be read off world positions. A case builds
 * plainly coloured shapes, starts a controller, draws, and then moves or stops something and draws
 * again. Drawing a frame also moves time on, so the number of draws matters to whatever fades.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "base/io/file.h"
#include "render/actor/controllers/link_effect_controller.h"
#include "render/actor/controllers/look_at_controller.h"
#include "render/actor/controllers/motion_shadow_controller.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pixel_test.h"

namespace velk::ZoEngine {
namespace {

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

/// A 16 x 16 screen that shows x and y from 0 to 16, one unit a pixel, from in front; or, for `TopDown`, x and z
/// from above.
class ActorDrawing : public test::PixelTest {
protected:
    // The orthographic size is half the visible height, so 8 gives 16 units over 16 pixels. With
    // the camera at (8, 8) the world's origin lies in the lower left corner.
    ActorDrawing() : PixelTest(16) {
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 8;
        camera->GetTransform()->SetPosition({8, 8, -10});
    }

    void TopDown() {
        // A turn of 90 degrees about x looks straight down, with z growing up the screen.
        camera->GetTransform()->SetPosition({8, 10, 8});
        camera->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
    }

    static Ref<Material> Coloured(const char* shader, Color colour) {
        const auto material = MakeRef<Material>(Shader::Find(shader));
        material->SetColor("_Color", colour);
        return material;
    }

    /// Row `row` from the top.
    static std::string Row(const std::string& sketch, int row) { return sketch.substr(row * 17, 16); }

    /// When asked to, draws the next frame larger and keeps it for a person to look at.
    void Keep(const std::string& name) {
        // Without the variable no frame is drawn. With it an extra one is, which moves time on, so
        // a call belongs after the checks that depend on the age of something.
        const char* folder = std::getenv("VELK_PICTURE_FOLDER");
        if (!folder)
            return;
        Screen::Width = Screen::Height = 256;
        const Bytes png = DrawFrame().EncodePng();
        // The size has to go back to 16 before the next sketch, as Row and the expected letters
        // count on it.
        Screen::Width = Screen::Height = 16;
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    Ref<Camera> camera;
};

TEST_F(ActorDrawing, AfterImagesTrailAMovingActorAndFadeAway) {
    const Ref<SceneObject> actor = SceneObject::Create("Actor");
    const auto body = SceneObject::Create("Body", actor->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    body->SetSharedMesh(Mesh::Quad());
    // Two units wide, the body fills the pixel on either side of its x: at x 14 these are columns
    // 13 and 14.
    body->GetTransform()->SetLocalScale({2, 8, 1});
    body->SetMaterials({Coloured("Unlit", BLUE)});
    actor->GetTransform()->SetPosition({2, 8, 0});
    const auto shadows = actor->AddComponent<MotionShadowController>();
    shadows->Init({});
    // A copy every two frames, each fading over six.
    shadows->StartMotionShadow(
        MakeRef<Shader>("MotionShadow", File::ReadText(SAMPLE_CONTENT "/acts/MotionShadow.shader")), 10, 6 * 0.03125f,
        2 * 0.03125f, 100, RED, Color::White(), 2, 0, 1, {});
    Bitmap picture;
    // The loop draws the actor at x 2, 4, 6, 8, 10 and 12, and the draw after it at 14. Because
    // the move follows the draw, a copy stays where the body was last seen.
    for (int frame = 0; frame < 6; ++frame) {
        picture = DrawFrame();
        actor->GetTransform()->SetPosition(actor->GetTransform()->Position() + Vector3(2, 0, 0));
    }
    picture = DrawFrame();
    // The body at x 13 and 14, and copies left where it stood every other frame, the older ones fainter.
    const std::string trail = Row(Sketch(picture), 8);
    // The copies come from x 8 and 12 and are three frames and one frame old. The one from x 4 is
    // five frames into its six and no longer gets a letter.
    EXPECT_EQ(trail, ".......rr..rrbb.");
    EXPECT_GT(picture.PixelAt(11, 8).r, picture.PixelAt(7, 8).r) << "the newer copy is stronger";
    EXPECT_GT(picture.PixelAt(7, 8).r, 127);
    Keep("after-images.png");

    // Breaking off removes the copies at once instead of letting them fade out, and leaves the
    // body alone.
    shadows->BreakMotionShadow();
    EXPECT_EQ(Row(Sketch(DrawFrame()), 8), ".............bb.");
}

TEST_F(ActorDrawing, ABeamSpansItsEndsAndFollowsThem) {
    const Ref<Transform> from = SceneObject::Create("Hand")->GetTransform();
    const Ref<Transform> to = SceneObject::Create("Target")->GetTransform();
    // At the height of pixel centres, so that the 2 m wide beam covers one row.
    from->SetPosition({2, 4.5f, 0});
    to->SetPosition({14, 4.5f, 0});
    const auto beam = SceneObject::Create("Caster")->AddComponent<LinkEffectController>();
    // The ends at x 2 and 14 give columns 2 to 13, twelve letters.
    beam->StartLinkEffect(from, to, camera, Coloured("Effect/LinkBeam", GREEN), 0, {}, {1, 1, 1, 1}, 1);
    const std::string sketch = Sketch(DrawFrame());
    EXPECT_EQ(Row(sketch, 11), "..gggggggggggg..") << sketch;
    EXPECT_EQ(Row(sketch, 10), "................");
    EXPECT_EQ(Row(sketch, 12), "................");

    // Moving the transform is enough; the effect is not started again. At x 10 the beam is now at
    // about y 9.8, well clear of row 11.
    to->SetPosition({14, 12.5f, 0});
    const Bitmap movedPicture = DrawFrame();
    const std::string moved = Sketch(movedPicture);
    EXPECT_EQ(Row(moved, 11).substr(10, 4), "....") << moved;
    // PixelAt counts from the bottom, unlike Row: 12 is height 12.5 and 4 is height 4.5.
    EXPECT_EQ(movedPicture.PixelAt(13, 12).g, 255) << "the beam follows its end: " << moved;
    EXPECT_EQ(movedPicture.PixelAt(2, 4).g, 255) << moved;
    Keep("beam.png");
    beam->StopLinkEffect();
    const std::string stopped = Sketch(DrawFrame());
    EXPECT_EQ(std::ranges::count(stopped, 'g'), 0) << stopped;
}

TEST_F(ActorDrawing, AHeadTurnsTowardsItsTargetSeenFromAbove) {
    TopDown();
    const Ref<SceneObject> actor = SceneObject::Create("Actor");
    actor->GetTransform()->SetPosition({8, 0, 4});
    const Ref<Transform> head = SceneObject::Create("Head", actor->GetTransform())->GetTransform();
    // A long nose, lying flat, ahead of the head.
    const auto nose = SceneObject::Create("Nose", head)->AddComponent<MeshRenderer>();
    nose->mesh = Mesh::Quad();
    nose->SetMaterials({Coloured("Unlit", RED)});
    // Laid flat, the quad's height of 8 runs along z. With its centre 4 ahead it begins at the
    // head, so a turn of the head swings it about its near end.
    nose->GetTransform()->SetLocalPosition({0, 0, 4});
    nose->GetTransform()->SetLocalRotation(Quaternion::Euler({90, 0, 0}));
    nose->GetTransform()->SetLocalScale({1, 8, 1});
    // Drawn from both sides, so that it does not matter which way the flat quad faces.
    nose->SharedMaterial()->state.cullBack = false;

    const auto animator = actor->AddComponent<Animator>();
    const auto controller = MakeRef<AnimatorController>();
    AnimatorControllerLayer layer{.name = "Base"};
    const auto clip = MakeRef<AnimationClip>();
    clip->wrapMode = AnimationWrapMode::Loop;
    // Four constant curves hold the head at the identity rotation, w 1. The animator plays this
    // pose, so the look controller's turn has to win over it, or the nose would stay straight.
    for (const auto& [axis, value] : {std::pair{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}})
        clip->SetCurve("Head", "", std::string("localRotation.") + axis, Curve::Linear(0, value, 1, value));
    AnimatorState idle;
    idle.name = "Idle";
    idle.motion = clip;
    layer.states.push_back(idle);
    controller->layers.push_back(layer);
    animator->SetController(controller);
    const auto look = actor->AddComponent<LookAtController>();
    look->m_Animator = animator;
    LookAtController::LookData data;
    data.m_BoneRoot = head;
    data.m_RotationSpeed = 100;
    data.m_FadeTime = 10;
    data.m_LookLimitedDataArray = {LookAtController::LookLimitedData::Default()};
    look->m_AllLookData = {data};

    // From above, z grows up the screen: the nose lies from the head at z 4 to z 12.
    const std::string ahead = Sketch(DrawFrame());
    EXPECT_EQ(Row(ahead, 4)[7], 'r') << ahead;
    EXPECT_EQ(Row(ahead, 11)[7], 'r') << ahead;
    const Ref<Transform> target = SceneObject::Create("Target")->GetTransform();
    // Seen from the head at x 8, z 4 the target is 8 to the right and 8 ahead, which makes 45
    // degrees.
    target->SetPosition({16, 0, 12});
    look->EnableLookAtTarget(target, true);
    // The turn is not instant, so it gets a quarter of a second before the picture is taken.
    frames.RunFor(0.25);
    const std::string turned = Sketch(DrawFrame());
    // At 45 degrees a nose of length 8 reaches about 5.7 each way, to x 13.7 and z 9.7. Row 4
    // shows z 11 to 12 and is therefore empty, while the tip falls in row 6, column 13.
    EXPECT_EQ(Row(turned, 4)[7], '.') << turned;
    EXPECT_EQ(Row(turned, 6)[13], 'r') << "turned 45 degrees to the right: " << turned;
    EXPECT_EQ(Row(turned, 11)[8], 'r') << turned;
    Keep("head-turn.png");
}

}  // namespace
}  // namespace velk::ZoEngine
