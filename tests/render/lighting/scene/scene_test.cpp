/*
 * Builds small scenes in code, runs frames over them and checks what the render components leave
 * behind: pixels of the window or of a render texture, renderer property blocks, materials and
 * shader globals. Fixtures on PixelTest draw and read pictures back, while those on RuntimeTest
 * step frames and read values. Much of the components' work happens within a frame, so the tests
 * set a transform or field first, then step or draw, then read. The expected numbers follow from
 * the positions, sizes and times set in each test.
 */
#include <cmath>
#include <numbers>

#include "render/environment/params/simple_env_params.h"
#include "render/environment/weather_mask/weather_mask_mgr.h"
#include "render/lighting/scene/custom_mirror.h"
#include "render/lighting/scene/planar_shadow.h"
#include "render/lighting/scene/render_drivers.h"
#include "render/lighting/scene/sky_layers.h"
#include "render/lighting/scene/transparent_x.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/lens_flare.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/components/skybox.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

// Makes a new unlit material for each quad, so a test can recolour one through SharedMaterial
// without touching another, and the colour read back doesn't depend on lights.
Ref<MeshRenderer> AddQuad(Vector3 at, Quaternion turn, float side, Color color, int layer = 0) {
    const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    quad->GetSceneObject()->SetLayer(layer);
    quad->GetTransform()->SetPosition(at);
    quad->GetTransform()->SetRotation(turn);
    quad->GetTransform()->SetLocalScale({side, side, 1});
    quad->mesh = Mesh::Quad();
    const auto material = MakeRef<Material>(Shader::Find("Unlit"));
    material->SetColor("_Color", color);
    quad->SetMaterial(material);
    return quad;
}

// The eye at z = -10 looks along +z at a mirror in the plane z = 0. Objects at a negative z are on
// the reflecting side, either between the two or behind the eye; those at a positive z are behind
// the mirror.
class Mirror : public PixelTest {
protected:
    Mirror() : PixelTest(32) {}

    void SetUp() override {
        PixelTest::SetUp();
        camera = SceneObject::Create("Eye")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        // An upright mirror in the plane z = 0, its up axis facing the eye, and its surface in that plane, across its
        // up axis, as a mirror's mesh lies.
        const auto surface = AddQuad({0, 0, 0}, Quaternion::Euler({-90, 0, 0}), 6, Color::White());
        MeshData square;
        for (const Vector2 corner :
             {Vector2(-0.5f, -0.5f), Vector2(-0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0.5f, -0.5f)})
            square.vertices.push_back(Vertex{.position = {corner.x, 0, corner.y}, .normal = {0, 1, 0}});
        square.AddTriangle(0, 1, 2);
        square.AddTriangle(2, 3, 0);
        surface->mesh = MakeRef<Mesh>();
        surface->mesh->SetData(square);
        // AddQuad scaled the object by (6, 6, 1), which suits a mesh in its x and y axes. This
        // square spans x and z, so with that scale it would be 6 by 1.
        surface->GetTransform()->SetLocalScale(Vector3::One() * 6);
        mirror = surface->GetSceneObject()->AddComponent<CustomMirror>();
        mirror->m_TargetCam = camera;
        mirror->m_TextureSize = 64;
    }

    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    /// The reflection's pixel where the eye would see `point` through the mirror.
    Color32 ReflectedAt(Vector3 point) const {
        // Mirrors the point about the plane z = -0.1, which stands 0.1 off the surface along its
        // up axis: a z of -4 becomes -0.2 + 4 = 3.8. The eye sees the image at that place.
        const Vector3 behind{point.x, point.y, -0.2f - point.z};
        // Viewport fractions are used because the texture has a size of its own, 64, while the
        // window is 32.
        const Vector3 viewport = camera->WorldToViewportPoint(behind);
        const Ref<RenderTexture>& texture = mirror->ReflectionTexture();
        const Bitmap picture = GraphicsDevice::Current().ReadPixels(
            texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
        return picture.PixelAt(Math::ToInt(viewport.x * picture.width), Math::ToInt(viewport.y * picture.height));
    }

    Ref<Camera> camera;
    Ref<CustomMirror> mirror;
};

TEST_F(Mirror, ShowsWhatFacesItOnItsLayersAndNothingElse) {
    ASSERT_NEAR(mirror->GetTransform()->Up().z, -1, 1e-5f);
    // On the eye's side, facing the mirror: red on the mirror layer, blue on another.
    const Quaternion facingMirror = Quaternion::Euler({0, 180, 0});
    AddQuad({-1.5f, 0, -4}, facingMirror, 1.5f, {1, 0, 0, 1}, 31);
    AddQuad({1.5f, 0, -4}, facingMirror, 1.5f, {0, 0, 1, 1}, 5);
    DrawFrame();
    // Copies the handle rather than binding a reference, so that it still refers to this texture
    // when the mirror has moved on to another. By turning false at the end it tells that the old
    // one was destroyed.
    const Ref<RenderTexture> first = mirror->ReflectionTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 64);
    EXPECT_EQ(first->Name().rfind("__MirrorReflection", 0), 0u);
    EXPECT_EQ(mirror->GetSceneObject()->GetComponent<MeshRenderer>()->properties.GetTexture("_MirrorTex"), first);

    const Color32 red = ReflectedAt({-1.5f, 0, -4});
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 50);
    const Color32 excluded = ReflectedAt({1.5f, 0, -4});
    EXPECT_LT(excluded.b, 50);

    // A new size makes a new texture.
    mirror->m_TextureSize = 32;
    DrawFrame();
    EXPECT_EQ(mirror->ReflectionTexture()->Width(), 32);
    EXPECT_FALSE(first);
}

TEST_F(Mirror, ItsShaderShowsTheSceneBehindTheEyeFlippedLeftForRight) {
    const auto surface = mirror->GetSceneObject()->GetComponent<MeshRenderer>();
    surface->SetMaterial(MakeRef<Material>(Shader::Find("Mirror")));
    surface->SharedMaterial()->state.cullBack = false;
    surface->SharedMaterial()->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    // Behind the eye, facing the mirror: red on the left, blue on the right.
    const Quaternion facingMirror = Quaternion::Euler({0, 180, 0});
    AddQuad({-3, 0, -14}, facingMirror, 4, {1, 0, 0, 1}, 31);
    AddQuad({3, 0, -14}, facingMirror, 4, {0, 0, 1, 1}, 31);
    DrawFrame();
    const Bitmap picture = DrawFrame();
    // Each is seen where its image behind the mirror would be, on the same side, where an eye turned round would
    // see it on the other.
    const auto seen = [&](Vector3 image) {
        const Vector3 screen = camera->WorldToScreenPoint(image);
        return picture.PixelAt(Math::ToInt(screen.x), Math::ToInt(screen.y));
    };
    // The quads' images span x from -5 to -1 and from 1 to 5, and y from -2 to 2, so the middle
    // point at y = 2.5 misses both. The sight lines cross the mirror after 10 / 24 of their way,
    // at x = -1.25 for the left one, well within its half width of 3.
    const Color32 left = seen({-3, 0, 14}), right = seen({3, 0, 14}), middle = seen({0, 2.5f, 14});
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
    EXPECT_NEAR(middle.g, 128, 8) << "where nothing is reflected, the mirror's own colour";
}

TEST_F(Mirror, ItsCameraTakesTheEyesSkyAspectAndPathAndStillClearsToTransparentBlack) {
    const auto sky = camera->GetSceneObject()->AddComponent<Skybox>();
    sky->material = MakeRef<Material>(Shader::Find("Skybox/Procedural"));
    // The sky is handed on while the eye clears to it. The Skybox component alone isn't enough, as
    // the end of the test shows.
    camera->clearMode = ClearMode::Skybox;
    camera->aspect = 1.5f;
    camera->renderingPath = RenderingPath::Forward;
    DrawFrame();
    Ref<Camera> reflection;
    for (const Ref<Camera>& each : Camera::All())
        if (each->GetSceneObject()->Name().starts_with("Mirror Refl Camera"))
            reflection = each;
    ASSERT_TRUE(reflection);
    EXPECT_TRUE(reflection->GetSceneObject()->GetComponent<FlareLayer>());
    const Ref<Skybox> copied = reflection->GetSceneObject()->GetComponent<Skybox>();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->Enabled());
    EXPECT_EQ(copied->material, sky->material);
    EXPECT_EQ(reflection->aspect, 1.5f);
    EXPECT_EQ(reflection->renderingPath, RenderingPath::Forward);
    EXPECT_EQ(reflection->clearMode, ClearMode::Color);
    EXPECT_EQ(reflection->background, (Color{0, 0, 0, 0}));

    // An eye that clears to a colour gives the reflection no sky.
    camera->clearMode = ClearMode::Color;
    DrawFrame();
    // The component is kept and switched off, not removed, so this handle still refers to it.
    EXPECT_FALSE(copied->Enabled());
}

TEST_F(Mirror, ItsCameraIsLitByTheEnvironmentAsItsEyeIs) {
    const Ref<ES::SimpleEnvParams> environment =
        SceneObject::Create("Environment")->AddComponent<ES::SimpleEnvParams>();
    Ref<Camera> reflection;
    // Gets the camera without drawing a frame; the reference passed as the second argument
    // receives it.
    mirror->CreateMirrorObjects(camera, reflection);
    ASSERT_TRUE(reflection);
    const Quarv::Rendering::WeatherMaskMgr& weather = Quarv::Rendering::WeatherMaskMgr::Instance();
    EXPECT_EQ(weather.SelectDriverByCamera(reflection.Get()), Ref<Quarv::Rendering::IWeatherDriver>(environment))
        << "at night its picture is night's, as the eye's";
}

// No reflection is drawn between the two halves, so the texture is still the empty one from the
// start, and each check would fail if the frame before it had made one.
TEST_F(Mirror, AnOrthographicEyeOrAnOffSurfaceDrawsNoReflection) {
    camera->orthographic = true;
    DrawFrame();
    EXPECT_FALSE(mirror->ReflectionTexture());
    camera->orthographic = false;
    mirror->GetSceneObject()->GetComponent<MeshRenderer>()->SetEnabled(false);
    DrawFrame();
    EXPECT_FALSE(mirror->ReflectionTexture());
}

TEST_F(Mirror, LeavesOutTheWaterLayerAndWhatLiesBehindItsPlane) {
    // Asked for the water layer as well, it still shows only the other one.
    mirror->m_ReflectLayers = (1u << 31) | (1u << 4);
    const Quaternion facingMirror = Quaternion::Euler({0, 180, 0});
    AddQuad({-1.5f, 0, -4}, facingMirror, 1.5f, {1, 0, 0, 1}, 31);
    AddQuad({1.5f, 0, -4}, facingMirror, 1.5f, {0, 1, 0, 1}, 4);
    // Behind the mirror, facing where its image would face: only the oblique near plane keeps it out.
    AddQuad({0, 1.5f, 3}, facingMirror, 1.5f, {0, 0, 1, 1}, 31);
    // The reflected eye is at z = -0.2 + 10 = 9.8 and looks back along -z. The blue quad at z = 3
    // is then 6.8 in front of it and turned towards it, so it would show at its mirrored place if
    // the near plane didn't follow the mirror.
    DrawFrame();
    EXPECT_GT(ReflectedAt({-1.5f, 0, -4}).r, 200);
    EXPECT_LT(ReflectedAt({1.5f, 0, -4}).g, 50);
    EXPECT_LT(ReflectedAt({0, 1.5f, 3}).b, 50);
}

TEST_F(Mirror, SwitchedOffItsSurfaceShowsWhatItShowedBeforeItsFirstReflection) {
    const auto surface = mirror->GetSceneObject()->GetComponent<MeshRenderer>();
    surface->SetMaterial(MakeRef<Material>(Shader::Find("Mirror")));
    surface->SharedMaterial()->state.cullBack = false;
    mirror->SetEnabled(false);
    const Color32 before = DrawFrame().PixelAt(16, 16);
    mirror->SetEnabled(true);
    // The wall stands behind the eye, so it can reach the centre pixel through the mirror alone
    // and doesn't upset the comparison of the pictures before and after.
    AddQuad({0, 0, -14}, Quaternion::Euler({0, 180, 0}), 40, {1, 1, 1, 1}, 31);
    ASSERT_GT(DrawFrame().PixelAt(16, 16).g, 200) << "the white wall behind the eye, reflected";
    mirror->SetEnabled(false);
    const Color32 after = DrawFrame().PixelAt(16, 16);
    EXPECT_FALSE(surface->properties.GetTexture("_MirrorTex"));
    EXPECT_EQ(after, before) << "not white, as a picture that is gone would be read";
}

// Reads back a small target of the camera's own, which keeps its last picture when the camera
// doesn't draw. An old colour in it is therefore the sign of a skipped frame.
class TurnCamera : public PixelTest {
protected:
    TurnCamera() : PixelTest(8) {}

    Color32 Seen() const { return GraphicsDevice::Current().ReadPixels(target, {0, 0, 8, 8}).PixelAt(4, 4); }

    Ref<RenderTexture> target = MakeRef<RenderTexture>(RenderTextureDescriptor{8, 8, 16});
};

TEST_F(TurnCamera, DrawsOnlyInFramesInWhichItsObjectTurnedAndFollowsAFrameLater) {
    // The wall is 40 wide and 10 away, so it fills the centre of the view at each angle used: at
    // 20 degrees the line of sight meets it 10 * tan 20 = 3.6 from its middle.
    const Ref<MeshRenderer> wall = AddQuad({0, 0, 0}, Quaternion::Identity(), 40, {1, 0, 0, 1});
    const auto eye = SceneObject::Create("Turn Eye");
    eye->GetTransform()->SetPosition({0, 0, -10});
    const auto camera = eye->AddComponent<Camera>();
    camera->targetTexture = target;
    camera->clearMode = ClearMode::Color;
    camera->background = {0, 0, 0, 1};
    const auto follower = eye->AddComponent<MirrorGameObject>();
    const Ref<Transform> turned = SceneObject::Create("Turned")->GetTransform();
    follower->G = turned;

    DrawFrame();
    EXPECT_FALSE(camera->Enabled());
    EXPECT_EQ(Seen().r, 0);

    turned->SetEulerAngles({0, 10, 0});
    DrawFrame();
    EXPECT_GT(Seen().r, 200);
    EXPECT_TRUE(eye->GetTransform()->Rotation() == turned->Rotation());

    // Still: nothing is drawn, so the change of colour is not seen.
    wall->SharedMaterial()->SetColor("_Color", {0, 0, 1, 1});
    DrawFrame();
    EXPECT_GT(Seen().r, 200);
    turned->SetEulerAngles({0, 20, 0});
    DrawFrame();
    // Blue arrives with this turn, which shows that the change of colour was waiting for a drawing
    // and had not been lost.
    EXPECT_GT(Seen().b, 200);
    EXPECT_LT(Seen().r, 50);
}

TEST(MirrorMaths, AHorizontalMirrorReflectsAboutItsPushedBackPlane) {
    const float h = 2;
    // The fourth component is the negated distance from the origin, so the plane is y = 2.1 and a
    // height of 5 maps to 2 * 2.1 - 5 = -0.8.
    const Vector4 plane(0, 1, 0, -h - 0.1f);
    Matrix4 reflection;
    CustomMirror::CalculateReflectionMatrix(reflection, plane);
    const Vector3 mirrored = reflection.MultiplyPoint({3, 5, -1});
    EXPECT_NEAR(mirrored.x, 3, 1e-5f);
    EXPECT_NEAR(mirrored.y, 2 * (h + 0.1f) - 5, 1e-5f);
    EXPECT_NEAR(mirrored.z, -1, 1e-5f);
    EXPECT_EQ(CustomMirror::sgn(-3), -1);
    EXPECT_EQ(CustomMirror::sgn(0), 0);
}

class PlanarShadows : public RuntimeTest {
protected:
    Ref<Transform> player = SceneObject::Create("Player")->GetTransform();
};

TEST_F(PlanarShadows, TheHeightFollowsTheGroundUnderAMovingPlayer) {
    const auto box = SceneObject::Create("Box");
    box->SetLayer(24);
    box->GetTransform()->SetPosition({0, 0.5f, 0});
    box->AddComponent<BoxCollider>();
    const auto shadow = SceneObject::Create("Shadow")->AddComponent<PlanarShadow>();
    shadow->GetTransform()->SetEulerAngles({90, 0, 0});
    shadow->mainPlayer = player;
    player->SetPosition({0.1f, 3, 0});
    frames.Step();
    EXPECT_NEAR(Shader::Globals().GetFloat("_PlanarHeight"), 1.01f, 1e-5f);
    EXPECT_EQ(Shader::Globals().GetColor("_PlanarColor"), Color(31, 41, 51, 102));
    // This is the shadow's forward axis, which at 90 degrees points straight down.
    const Vector4 direction = Shader::Globals().GetVector("_PlanarDir");
    EXPECT_NEAR(direction.y, -1, 1e-5f);
    EXPECT_EQ(direction.w, 0);

    // Steps of 0.005 cast no ray, so the raised box goes unseen.
    box->GetTransform()->SetPosition({0, 1.5f, 0});
    player->SetPosition({0.105f, 3, 0});
    frames.Step();
    EXPECT_NEAR(Shader::Globals().GetFloat("_PlanarHeight"), 1.01f, 1e-5f);
    player->SetPosition({0.3f, 3, 0});
    frames.Step();
    EXPECT_NEAR(Shader::Globals().GetFloat("_PlanarHeight"), 2.01f, 1e-5f);

    // Off the ground the values stay.
    player->SetPosition({50, 3, 0});
    frames.Step();
    EXPECT_NEAR(Shader::Globals().GetFloat("_PlanarHeight"), 2.01f, 1e-5f);

    // This one needs no ground: the player is off the box at x = 50, and the height is the
    // player's own 3 plus 0.01.
    const auto ui = SceneObject::Create("UI Shadow")->AddComponent<UIPlanarShadow>();
    ui->mainPlayer = player;
    frames.Step();
    EXPECT_NEAR(Shader::Globals().GetFloat("_UIPlanarHeight"), 3.01f, 1e-5f);
}

// The line from the camera to the character runs straight along +z, so an angle given to AddWall
// is measured from that axis. Both are handed to static functions and shared by all walls, hence
// the release after each test.
class SeeThrough : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        const auto cameraObject = SceneObject::Create("Camera");
        cameraObject->AddComponent<Camera>();
        cam = cameraObject->GetTransform();
        cam->SetPosition(CAMERA);
        role = SceneObject::Create("Role")->GetTransform();
        role->SetPosition({0, 1, 10});
        TransparentX::Initialize(cam, role);
    }

    void TearDown() override {
        TransparentX::Release();
        EXPECT_THAT(log.errors, testing::IsEmpty());
        RuntimeTest::TearDown();
    }

    // Two renderers take turns for one wall, one opaque and one transparent, and SeeThrough is
    // true when they have fully changed places. The alpha is read from the transparent one's
    // property block.
    struct Wall {
        Ref<MeshRenderer> opaque, clear;
        Ref<TransparentX> see;
        float Alpha() const { return clear->properties.GetFloat("_Alpha"); }
        bool SeeThrough() const { return clear->Enabled() && !opaque->Enabled(); }
    };

    /// A wall 5 units from the camera, `degrees` off its line to the character, in a box that holds the camera.
    Wall AddWall(float degrees, float fadeOutTime = 0) {
        const float a = degrees * std::numbers::pi_v<float> / 180;
        // For 30 degrees this is (2.5, 1, -1.67). The direction has length 1, so the distance
        // stays 5 whatever the angle, and walls of a test differ in their angle alone.
        const Vector3 at = CAMERA + Vector3(std::sin(a), 0, std::cos(a)) * 5;
        Wall wall{AddQuad(at, {}, 1, Color::White()), AddQuad(at, {}, 1, Color::White()), {}};
        const auto object = SceneObject::Create("Wall");
        // Keeps the object inactive while its fields are filled in, so that the component starts
        // with its renderers, box and fade time set rather than with defaults.
        object->SetActive(false);
        object->GetTransform()->SetPosition(at);
        wall.see = object->AddComponent<TransparentX>();
        wall.see->m_Render = wall.opaque;
        wall.see->m_TransparentRender = wall.clear;
        // Half of 40 is 20 to each side, which takes in the camera 5 away but not one moved to z =
        // -60.
        wall.see->m_Size = {40, 40, 40};
        wall.see->m_FadeOutTime = fadeOutTime;
        object->SetActive(true);
        return wall;
    }

    /// Moves the camera by a hair, which counts as a move.
    void Nudge() {
        cam->SetPosition(cam->Position() + Vector3(0, 0.001f, 0));
        frames.Step();
    }

    static constexpr Vector3 CAMERA{0, 1, -6};
    Ref<Transform> cam, role;
};

TEST_F(SeeThrough, AWallWithinTheCoverAngleTurnsSeeThroughAndOneBeyondDoesNot) {
    // The cover angle is compared as a cosine: cos 30 = 0.87 passes the default limit and cos 40 =
    // 0.77 doesn't. Lowering the limit to 0.7, about 45.6 degrees, lets the second wall in.
    const Wall near = AddWall(30), wide = AddWall(40);
    frames.Step();  // the camera is found in range
    EXPECT_FALSE(near.SeeThrough());
    Nudge();  // and tested for cover
    EXPECT_TRUE(near.SeeThrough());
    EXPECT_EQ(near.Alpha(), 0.5f);
    EXPECT_FALSE(wide.SeeThrough());
    // With a wider cover angle it would.
    wide.see->m_CosValue = 0.7f;
    Nudge();
    EXPECT_TRUE(wide.SeeThrough());

    // Out of its box at once without a fade time.
    cam->SetPosition({0, 1, -60});
    frames.Step();
    EXPECT_FALSE(near.SeeThrough());
}

TEST_F(SeeThrough, AFadeRaisesTheAlphaBackToOneAndThenShowsTheWall) {
    const Wall wall = AddWall(10, 0.5f);
    frames.Step();
    Nudge();
    ASSERT_TRUE(wall.SeeThrough());
    cam->SetPosition({0, 1, -60});
    frames.Step();
    // Half of the 0.5 s fade has passed, so the alpha is half way from 0.5 to 1. The tolerance
    // leaves room for the frame stepped just before.
    frames.RunFor(0.25);
    EXPECT_TRUE(wall.SeeThrough());
    EXPECT_NEAR(wall.Alpha(), 0.75f, 0.05f);
    // 0.25 + 0.3 = 0.55 s is past the end of the fade, so the alpha stops at exactly 1 and the
    // opaque renderer takes over.
    frames.RunFor(0.3);
    EXPECT_FALSE(wall.SeeThrough());
    EXPECT_EQ(wall.Alpha(), 1);
}

class Drivers : public RuntimeTest {};

TEST_F(Drivers, WarningDecalsClampTheirShapes) {
    const auto rect = AddQuad({}, {}, 1, Color::White())->GetSceneObject()->AddComponent<WarningRectDriver>();
    // The length 0.8 is cut to 0.5, 0.3 passes unchanged, and the negative edge width is raised to
    // 0. The flag is stored as a float, 1 for true. The fill of 0.7 is cut to 0.5 as well.
    rect->SetRect(0.8f, 0.3f, -1, true);
    rect->SetFill(0.7f);
    const PropertyBlock& block = rect->mRenderer->properties;
    EXPECT_EQ(block.GetFloat("_ULength"), 0.5f);
    EXPECT_EQ(block.GetFloat("_VLength"), 0.3f);
    EXPECT_EQ(block.GetFloat("_EdgeWidth"), 0);
    EXPECT_EQ(block.GetFloat("_FillCenter"), 1);
    EXPECT_EQ(block.GetFloat("_FillRange"), 0.5f);

    const auto sector = AddQuad({}, {}, 1, Color::White())->GetSceneObject()->AddComponent<WarningSectorDriver>();
    // An angle of 400 is cut to a full circle. The first argument is the edge width and comes back
    // unchanged; the radius of 0.5 isn't passed in.
    sector->SetSector(0.1f, 400);
    const PropertyBlock& fan = sector->mRenderer->properties;
    EXPECT_EQ(fan.GetFloat("_SectorAngle"), 360);
    EXPECT_EQ(fan.GetFloat("_OuterRadius"), 0.5f);
    EXPECT_EQ(fan.GetFloat("_OuterEdgeWidth"), 0.1f);
}

TEST_F(Drivers, ASpriteMaskGrowsAlongItsFocusAndCarriesItsParticles) {
    const auto parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition({5, 0, 0});
    const auto maskObject = SceneObject::Create("Mask", parent->GetTransform());
    maskObject->GetTransform()->SetLocalPosition({2, 4, 0});
    maskObject->GetTransform()->SetLocalScale({4, 2, 1});
    const auto mask = maskObject->AddComponent<SpriteMaskController>();
    // The first frame shrinks the mask to an x scale of 0, but the scale and position set above
    // are remembered as its full size.
    frames.Step();
    EXPECT_EQ(maskObject->GetTransform()->LocalScale(), Vector3(0, 2, 1));
    const auto sparks = SceneObject::Create("Sparks");
    mask->SetParticleGO(sparks);
    // Set twice with the same object, after which the checks below must hold just as after one
    // call.
    mask->SetParticleGO(sparks);
    mask->SetMaskPercentage(0.5f);
    // Half of the full values: 4 * 0.5 = 2 for the x scale and (2, 4, 0) * 0.5 = (1, 2, 0) for the
    // position. The y scale stays at 2. The sparks end up at the parent's own place, (5, 0, 0) in
    // the world.
    EXPECT_EQ(maskObject->GetTransform()->LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(maskObject->GetTransform()->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(sparks->GetTransform()->Position(), Vector3(5, 0, 0));
    // Beyond 1 the percentage is cut to 1; otherwise the x scale would overshoot to 4 * 1.5 = 6.
    mask->SetMaskPercentage(1.5f);
    EXPECT_EQ(maskObject->GetTransform()->LocalScale(), Vector3(4, 2, 1));
}

TEST_F(Drivers, DissolveStartsAfterItsDelayAndReachesOne) {
    const auto quad = AddQuad({}, {}, 1, Color::White());
    const auto dissolve = quad->GetSceneObject()->AddComponent<DissolveControl>();
    dissolve->mDelayTime = 1;
    // Stops a little short of the 1 s delay, when the property has not been written at all, not
    // even as 0.
    frames.RunFor(1 - 1.0 / 32);
    const Ref<Material> own = quad->OwnMaterial();
    EXPECT_FALSE(own->Has("_DissolveAmount"));
    // About 4.97 s past the delay give 0.5, a tenth per second. Six more would make 1.1, which is
    // capped at 1.
    frames.RunFor(5);
    EXPECT_NEAR(own->GetFloat("_DissolveAmount"), 0.5f, 0.01f);
    frames.RunFor(6);
    EXPECT_EQ(own->GetFloat("_DissolveAmount"), 1);
}

using Dissolving = PixelTest;

TEST_F(Dissolving, TheRenderersMaterialGoesAsItsAmountPassesThePattern) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->orthographic = true;
    camera->orthographicSize = 4;
    // The view is 2 * 4 = 8 high, so a quad of side 8 fills the picture and each quarter of the
    // pattern covers two of the eight characters compared below.
    const Ref<MeshRenderer> quad = AddQuad({}, {}, 8, Color::White());
    quad->SetMaterial(MakeRef<Material>(Shader::Find("Effect/Dissolve")));
    quad->SharedMaterial()->SetColor("_Color", {0, 1, 0, 1});
    // The pattern rises from the left to the right, a quarter at a time.
    const auto pattern = MakeRef<Texture2D>(4, 1, TextureFormat::RGB24);
    pattern->SetPixels(
        std::array{Color{0.1f, 0, 0, 1}, Color{0.35f, 0, 0, 1}, Color{0.6f, 0, 0, 1}, Color{0.85f, 0, 0, 1}});
    // Point filtering keeps the four steps hard; blended texels would put values between the steps
    // where the quarters meet.
    pattern->filterMode = FilterMode::Point;
    pattern->Apply();
    quad->SharedMaterial()->SetTexture("_DissolveTex", pattern);
    const auto dissolve = quad->GetSceneObject()->AddComponent<DissolveControl>();
    dissolve->mDelayTime = 1;
    dissolve->mSpeed = 0.5f;

    frames.RunFor(1 - 1.0 / 32);
    EXPECT_EQ(Sketch(DrawFrame()).substr(0, 8), "gggggggg") << "waiting out its delay";
    // About 0.97 s past the delay at 0.5 per second is 0.48, above 0.1 and 0.35 but below 0.6, so
    // the left half is gone. A second later 0.98 has passed 0.85 as well.
    frames.RunFor(1);
    EXPECT_EQ(Sketch(DrawFrame()).substr(0, 8), "....gggg") << "half way";
    frames.RunFor(1);
    EXPECT_EQ(Sketch(DrawFrame()).substr(0, 8), "........");
}

TEST_F(Drivers, ParticlesFartherThanTheRangeOnTheGroundPlaneAreRemoved) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->isMain = true;
    camera->GetTransform()->SetPosition({0, 50, 0});
    const auto holder = SceneObject::Create("Holder");
    holder->GetTransform()->SetPosition({10, 0, 0});
    const auto sparks = SceneObject::Create("Sparks", holder->GetTransform());
    const auto particles = sparks->AddComponent<ParticleSystem>();
    // Without emission, the particles counted at the end can come from the hand-made list alone.
    particles->emissionEnabled = false;
    const auto range = holder->AddComponent<ParticleDestroy>();
    range->distance = 12;
    frames.Step();

    // In the system's space; the holder puts them 10 m from the eye on the ground plane, or 15 m.
    const Vector3 places[] = {{0, 0, 0}, {5, 0, 0}, {0, 100, 0}, {0, 0, 7}};
    // The eye is above the origin. Measured on the ground, the four are 10, 15, 10 and, for (10,
    // 0, 7), 12.2 away, against a range of 12. The third stays although it is 100 up, as height
    // doesn't count.
    std::vector<ParticleSystem::Particle> live;
    for (const Vector3 place : places)
        live.push_back({.position = place, .startLifetime = 100});
    particles->SetParticles(live, static_cast<int>(live.size()));
    frames.Step();
    ASSERT_EQ(particles->ParticleCount(), 2);
    EXPECT_EQ(particles->Particles()[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(particles->Particles()[1].position, Vector3(0, 100, 0));
}

class Clouds : public PixelTest {
protected:
    // Reads the texture itself and not the window, so it tells what the passes last drew. The
    // texture has to exist, so a frame must be drawn first.
    Color32 FinalColour(const DCloudControl& clouds) const {
        const Ref<RenderTexture>& final = clouds.finalRT;
        return GraphicsDevice::Current()
            .ReadPixels(final, {0, 0, static_cast<float>(final->Width()), static_cast<float>(final->Height())})
            .PixelAt(1, 1);
    }
};

TEST_F(Clouds, ThePlaneShowsTheThreePassesOnlyInFramesInWhichItIsSeen) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->isMain = true;
    camera->farClip = 1000;
    camera->GetTransform()->SetPosition({0, 50, 0});
    camera->GetTransform()->SetEulerAngles({90, 0, 0});
    const auto settings = MakeRef<DynamicCloudSettings>();
    settings->_MainTex = Texture2D::Red();
    settings->_Density = 0.5f;
    settings->finalBlendMultiplier = {1, 1, 1, 0.5f};
    const auto owner = SceneObject::Create("Clouds");
    const auto clouds = owner->AddComponent<DCloudControl>();
    clouds->settings = settings;
    // One plain shader serves all four passes, so the main texture's colour reaches the final
    // texture and the test follows the wiring, not the look of clouds.
    for (Ref<Shader>* shader :
         {&clouds->prepareShader, &clouds->commonShader, &clouds->noiseShader, &clouds->simpleTransparent})
        *shader = Shader::Find("Unlit");
    clouds->finalsize = {4, 4};
    clouds->varray = {{2, 0, 4, 1}, {4, 0, 8, 1}};
    DrawFrame();

    // A plane under the owner, lying flat, fed by the final texture.
    const Ref<SceneObject> plane =
        owner->GetTransform()->ChildCount() == 1 ? owner->GetTransform()->GetChild(0)->GetSceneObject() : nullptr;
    ASSERT_TRUE(plane);
    EXPECT_LT((plane->GetTransform()->LocalScale() - Vector3(500, 500, 250)).Magnitude(), 0.01f);
    EXPECT_NEAR(plane->GetTransform()->Up().z, -1, 1e-4f);
    EXPECT_EQ(clouds->simpleTransMat->GetTexture("_MainTex"), clouds->finalRT);
    EXPECT_EQ(clouds->simpleTransMat->GetColor("_Color"), settings->finalBlendMultiplier);
    // This is the far clip 1000 times the cosine of half the field of view, turned from degrees
    // into radians; at 60 degrees it would be 866.
    EXPECT_NEAR(clouds->simpleTransMat->GetFloat("maxClipZ"),
                1000 * std::cos(camera->fieldOfView * 0.5f * Math::DEG_TO_RAD), 1e-2f);
    for (const Ref<Material>& material : {clouds->prepareMat, clouds->commonMat}) {
        EXPECT_EQ(material->GetFloat("_Density"), 0.5f);
        EXPECT_EQ(material->GetTexture("_NoiseTex"), clouds->noiseRT);
    }
    // The 8 is the third number of the last entry in varray; the first entry has 4 in that place.
    EXPECT_EQ(clouds->noiseMat->GetFloat("_Tiling"), 8);
    EXPECT_EQ(clouds->finalRT->Width(), 4);
    EXPECT_GT(FinalColour(*clouds).r, 200);

    // Looking away, nothing is drawn again.
    settings->_MainTex = Texture2D::White();
    // The camera turns to the sky, with the plane below it out of view. The main texture is
    // already white by now, so green staying low proves that the passes didn't run.
    camera->GetTransform()->SetEulerAngles({-90, 0, 0});
    DrawFrame();
    EXPECT_LT(FinalColour(*clouds).g, 50);
    camera->GetTransform()->SetEulerAngles({90, 0, 0});
    DrawFrame();
    EXPECT_GT(FinalColour(*clouds).g, 200);

    DestroyNow(owner);
    frames.Step();
}

TEST_F(Drivers, CloudParticlesPlayOnlyAboveTheirHeight) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->isMain = true;
    const auto clouds = SceneObject::Create("Clouds");
    const auto particles = clouds->AddComponent<ParticleSystem>();
    // Stopped first, so that playing afterwards is the control's doing.
    particles->Stop();
    const auto control = SceneObject::Create("Control")->AddComponent<CloudsControl>();
    control->Clouds = clouds;
    control->HighLevel = 10;
    camera->GetTransform()->SetPosition({0, 11, 0});
    frames.Step();
    EXPECT_TRUE(particles->IsPlaying());
    // Being exactly at the level counts as not above it.
    camera->GetTransform()->SetPosition({0, 10, 0});
    frames.Step();
    EXPECT_FALSE(particles->IsPlaying());

    const auto follow = camera->GetSceneObject()->AddComponent<SkyboxFollow>();
    camera->GetTransform()->SetEulerAngles({0, 45, 0});
    frames.Step();
    ASSERT_TRUE(follow->sphere);
    EXPECT_EQ(follow->sphere->GetSceneObject()->Name(), "[SkyBox]");
    EXPECT_EQ(follow->sphere->LocalScale(), Vector3(2000, 2000, 2000));
    // The camera is turned by 45 degrees, yet the sphere has no rotation, so the sky doesn't swing
    // with the view.
    EXPECT_EQ(follow->sphere->Rotation(), Quaternion::Identity());
}

}  // namespace
}  // namespace velk::test
