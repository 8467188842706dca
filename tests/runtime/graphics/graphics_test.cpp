/*
 * Runs small scenes through the engine and checks what comes out: texture contents, renderer
 * lists, camera maths, recorded draws, screen pixels, particles, contacts and input. The fixture
 * supplies a camera and a 64 x 64 screen, tests add objects to that scene, and stepping the frames
 * makes rendering, physics and input take effect. Draw order is read from a RecordingDevice, while
 * the two OpenGL tests open an offscreen display first and then read pixels back. Expected screen
 * coordinates rest on the 64 x 64 size, so changing it moves them.
 */
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/rendering.h"
#include "runtime/input/input.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk {
namespace {

using test::IsNear;
using testing::ElementsAre;

constexpr Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, BLACK{0, 0, 0, 255};

class Graphics : public test::RuntimeTest {
protected:
    Graphics() { Screen::Width = Screen::Height = 64; }

    // Each quad gets a material of its own, so a test can change one quad's colour or state
    // without touching another's.
    static Ref<MeshRenderer> AddQuad(Vector3 position, Color32 color, const char* shader = "Unlit") {
        const auto renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
        renderer->GetTransform()->SetPosition(position);
        renderer->mesh = Mesh::Quad();
        renderer->SetMaterial(MakeRef<Material>(Shader::Find(shader)));
        renderer->SharedMaterial()->SetColor("_Color", color.ToColor());
        return renderer;
    }

    // Counts y upwards from the bottom row. Each call reads the whole screen back, so it shows the
    // last frame stepped.
    static Color32 Pixel(int x, int y) { return GraphicsDevice::Current().ReadScreen().PixelAt(x, y); }

    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
};

TEST_F(Graphics, ImagesComeBackUprightAndBadOnesChangeNothing) {
    Bitmap source = Bitmap::OfSize(16, 16);
    // 128 pixels are 8 rows of 16, so rows 0 to 7 are red and the rest keep their initial value.
    // The bilinear sample at the centre falls between rows 7 and 8, which gives a red of 0.5.
    std::fill(source.pixels.begin(), source.pixels.begin() + 128, RED);
    const auto texture = MakeRef<Texture2D>(1, 1);

    ASSERT_TRUE(texture->LoadImage(source.EncodePng()));
    EXPECT_EQ(texture->ToBitmap().pixels, source.pixels);
    EXPECT_NEAR(texture->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-5);

    const Bytes jpeg = source.EncodeJpeg(95);
    ASSERT_TRUE(texture->LoadImage(jpeg));
    EXPECT_EQ(texture->GetFormat(), TextureFormat::RGB24);
    // JPEG is lossy, so the samples are taken well away from the colour edge and compared with a
    // tolerance.
    EXPECT_NEAR(texture->GetPixel(8, 1).r, 1, 0.05);
    EXPECT_NEAR(texture->GetPixel(8, 14).r, 0, 0.05);

    Bytes huge = jpeg;
    // In a JPEG frame header the marker, the length and the precision take 5 bytes, and height and
    // width follow in 2 bytes each. Filling those 4 bytes claims 0xF0F0 = 61680 pixels a side for
    // the same small data.
    const std::size_t frameHeader = AsText(huge).find("\xFF\xC0");
    std::fill_n(&huge[frameHeader + 5], 4, 0xF0);
    for (const Bytes& bad : {Bytes(), huge, Bytes(jpeg.begin(), jpeg.end() - 9), ToBytes("\x89PNG nonsense")})
        EXPECT_FALSE(texture->LoadImage(bad));
    EXPECT_EQ(texture->Width(), 16);
}

TEST_F(Graphics, RawBlocksFillTheWholeMipChainAndAreNeverDecoded) {
    const auto texture = MakeRef<Texture2D>(10, 10, TextureFormat::ASTC_4x4, true);
    // Longer than the 240 bytes of the chain, so the surplus is dropped. The shorter load after it
    // leaves zeros from byte 150 on, not the sevens of this one.
    texture->LoadRawData(Bytes(1000, 7));
    texture->LoadRawData(Bytes(150, 1));
    // 3 x 3, 2 x 2, 1 and 1 blocks.
    EXPECT_EQ(texture->RawData().size(), 15u * 16);
    EXPECT_EQ(texture->RawData()[150], 0);
    EXPECT_THROW(texture->GetPixel(0, 0), InvalidOperationException);
    texture->Apply(true);
    EXPECT_THROW(texture->RawData(), InvalidOperationException);
}

TEST_F(Graphics, ARenderersOwnMaterialIsCopiedOnce) {
    const auto renderer = AddQuad({}, RED);
    // The shared material must be taken first, because OwnMaterial gives the renderer its copy on
    // the first call and returns that same copy afterwards.
    const Ref<Material> shared = renderer->SharedMaterial(), own = renderer->OwnMaterial();
    own->SetFloat("_Undeclared", 2);
    EXPECT_TRUE(own != shared && own == renderer->OwnMaterial());
    EXPECT_EQ(own->GetColor("_Color"), RED.ToColor());
    EXPECT_FALSE(own->HasProperty("_Undeclared"));
    EXPECT_EQ(shared->GetFloat("_Undeclared"), 0);
}

TEST_F(Graphics, RenderersAreListedInTheOrderTheyWereLastEnabled) {
    const auto a = AddQuad({}, RED), b = AddQuad({}, GREEN), c = AddQuad({}, BLUE);
    // Reads the order from two places, the culling list and the draw sources, and requires them to
    // agree. The cast skips draw sources that are not renderers.
    const auto listed = [] {
        std::vector<Renderer*> renderers(Culling::Renderers().begin(), Culling::Renderers().end());
        std::vector<Renderer*> sources;
        for (DrawSource* source : DrawSource::All())
            if (auto* renderer = dynamic_cast<Renderer*>(source))
                sources.push_back(renderer);
        EXPECT_EQ(renderers, sources);
        return renderers;
    };
    EXPECT_THAT(listed(), ElementsAre(a.Get(), b.Get(), c.Get()));

    // Leaving and coming back, also several times between two reads, and leaving for good.
    b->GetSceneObject()->SetActive(false);
    a->SetEnabled(false);
    EXPECT_THAT(listed(), ElementsAre(c.Get()));
    b->GetSceneObject()->SetActive(true);
    a->SetEnabled(true);
    // Before this the order is c, b, a. Switching c off and on again moves it to the end even
    // though nobody read the list in between, which gives b, a, c.
    c->SetEnabled(false);
    c->SetEnabled(true);
    EXPECT_THAT(listed(), ElementsAre(b.Get(), a.Get(), c.Get()));
    Destroy(b->GetSceneObject());
    a->GetSceneObject()->SetActive(false);
    a->GetSceneObject()->SetActive(true);
    frames.Step();
    EXPECT_THAT(listed(), ElementsAre(c.Get(), a.Get()));
}

TEST_F(Graphics, ACameraConvertsPointsBothWays) {
    camera->fieldOfView = 90;
    camera->GetTransform()->SetEulerAngles({0, 90, 0});
    // Turned 90 degrees, the camera looks along +x with -z to its right, so the point is 4 ahead,
    // 4 right and 2 up. At 90 degrees of view the half-width at depth 4 is also 4, hence x = 32 +
    // 32 * 4 / 4 = 64 and y = 32 + 32 * 2 / 4 = 48; z carries the depth.
    EXPECT_THAT(camera->WorldToScreenPoint({4, 2, -4}), IsNear({64, 48, 4}));
    EXPECT_THAT(camera->ScreenToWorldPoint({64, 48, 4}), IsNear({4, 2, -4}));
    EXPECT_THAT(camera->ScreenPointToRay({32, 32}).direction, IsNear({1, 0, 0}));
}

// A cull fixes the camera's matrices for its length; they must follow the camera again once it is over, nested or not.
TEST_F(Graphics, ACullScopeFixesTheViewOnlyWhileItLasts) {
    const Bounds ahead({0, 0, 5}, Vector3::One());
    {
        const Camera::CullScope outer(*camera);
        camera->GetTransform()->SetEulerAngles({0, 180, 0});
        EXPECT_TRUE(camera->Sees(ahead));
        {
            // The inner scope takes the camera as it stands now, turned away from the box. When it
            // ends, the outer scope's matrices must come back, not the live ones.
            const Camera::CullScope inner(*camera);
            EXPECT_FALSE(camera->Sees(ahead));
        }
        EXPECT_TRUE(camera->Sees(ahead));
    }
    EXPECT_FALSE(camera->Sees(ahead));
    EXPECT_THAT(camera->WorldToView().MultiplyPoint({0, 0, -5}), IsNear({0, 0, 5}));
}

TEST_F(Graphics, ACameraCullsAndSorts) {
    AddQuad({0, 0, 5}, RED, "UI/Default");
    AddQuad({0, 0, 6}, RED, "UI/Default");
    AddQuad({0, 0, 7}, RED, "UI/Default")->GetSceneObject()->AddComponent<SortingGroup>()->sortingOrder = 1;
    AddQuad({0, 0, 9}, RED);
    AddQuad({0, 0, 8}, RED);
    AddQuad({0, 0, -3}, RED);
    AddQuad({50, 0, 3}, RED);
    AddQuad({0, 0, 3}, RED)->GetSceneObject()->SetLayer(4);
    camera->cullingMask = 1;

    frames.Step();
    std::vector<float> depths;
    for (const CommandBuffer::Draw& draw : dynamic_cast<RecordingDevice&>(GraphicsDevice::Current()).Draws())
        depths.push_back(draw.localToWorld.Translation().z);
    // Opaque quads come first, near to far (8, 9), then the UI ones far to near (6, 5). The quad
    // at 7 is drawn last because its sorting order of 1 outranks depth. The others are behind the
    // camera, off to the side or on a masked layer.
    EXPECT_THAT(depths, ElementsAre(8, 9, 6, 5, 7));
}

TEST_F(Graphics, OpenGlDrawsNearOverFarAndReportsAMissingProgramOnce) {
    const auto display = Display::OpenOffscreen();
    camera->background = BLUE.ToColor();
    AddQuad({0, 0.5f, 2}, GREEN)->SharedMaterial()->state.queue = 1;
    AddQuad({0, 0.5f, 3}, RED)->GetTransform()->SetLocalScale({9, 1, 1});
    AddQuad({0, -1, 3}, RED)->SetMaterial(MakeRef<Material>(MakeRef<Shader>("Water")));
    // Two frames give the warning about the missing program a chance to repeat; the log must still
    // hold just one.
    frames.StepFrames(2);

    EXPECT_EQ(Pixel(32, 40), GREEN);
    EXPECT_EQ(Pixel(2, 40), RED);
    EXPECT_EQ(Pixel(2, 2), BLUE);
    EXPECT_EQ(Pixel(32, 12), (Color32{255, 0, 255, 255}));
    EXPECT_THAT(log.warnings, ElementsAre(testing::HasSubstr("Water")));
}

TEST_F(Graphics, OpenGlBlitsIntoTargetsAndHonoursSpriteMasks) {
    const auto display = Display::OpenOffscreen();
    const auto source = MakeRef<Texture2D>(Bitmap{1, 2, true, {RED, GREEN}});
    source->filterMode = FilterMode::Point;
    RenderTexture::Active = RenderTexture::GetTemporary(4, 4);
    GraphicsDevice::Current().Blit(source, RenderTexture::Active);
    const auto copy = MakeRef<Texture2D>(1, 2);
    // The blit stretches red over rows 0 and 1 of the target and green over rows 2 and 3. Reading
    // column 3 from row 1, two rows high, straddles the edge and would show a flipped copy.
    copy->ReadPixels({3, 1, 1, 2});
    EXPECT_THAT(copy->ToBitmap().pixels, ElementsAre(RED, GREEN));

    const auto mask = SceneObject::Create()->AddComponent<SpriteMask>();
    mask->sprite = MakeRef<Sprite>(Texture2D::White());
    mask->sprite->pixelsPerUnit = 4;
    mask->GetTransform()->SetPosition({0, 0, 1});
    AddQuad({0, 0, 1}, RED, "UI/Default")->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    frames.Step();
    EXPECT_EQ(Pixel(32, 32), BLACK);
    EXPECT_EQ(Pixel(50, 32), RED);
}

TEST_F(Graphics, ParticlesOutliveTheirEmission) {
    const auto system = SceneObject::Create()->AddComponent<ParticleSystem>();
    system->loop = false;
    system->duration = 0.5f;
    system->emissionRate = 8;
    // Emission stops after 0.5 s, so 8 a second yields 4 particles, and at 0.75 s they are all
    // still alive.
    frames.RunFor(0.75);
    EXPECT_EQ(system->Particles().size(), 4u);
    frames.RunFor(1);
    EXPECT_FALSE(system->IsPlaying());

    // Simulate starts afresh and then holds the system still: 0.25 s at 8 a second makes 2
    // particles, and two more seconds of frames neither add nor age them away.
    system->Simulate(0.25f);
    frames.RunFor(2);
    EXPECT_EQ(system->Particles().size(), 2u);
}

TEST_F(Graphics, PolygonsReportPointsAndContacts) {
    struct Listener : Component, IContactListener2D {
        void OnContact(const Contact2D& contact) override { phases += "ESX"[static_cast<int>(contact.phase)]; }
        std::string phases;
    };
    const auto add = [](std::vector<Vector2> points) {
        const auto collider = SceneObject::Create()->AddComponent<PolygonCollider2D>();
        collider->points = std::move(points);
        return collider;
    };
    // The arrow is concave, with a notch up to (2, 1). The point (2, 0.5) lies in that notch, so a
    // test against the convex hull would wrongly accept it.
    const auto arrow = add({{0, 0}, {2, 1}, {4, 0}, {2, 4}}), bar = add({{-9, 2}, {9, 2}, {9, 2.5}, {-9, 2.5}});
    EXPECT_TRUE(arrow->OverlapPoint({2, 2}));
    EXPECT_FALSE(arrow->OverlapPoint({2, 0.5}));

    const auto listener = arrow->GetSceneObject()->AddComponent<Listener>();
    // Both E and S have to come from this step, since the bar is destroyed before the next one.
    frames.Step(0.041);
    DestroyNow(bar);
    frames.Step(0.041);
    EXPECT_EQ(listener->phases, "ESX");
}

TEST_F(Graphics, AQuickTapOrKeyIsSeenGoingDownAndUp) {
    Input::Push(Touch{7, TouchPhase::Began, {1, 2}});
    Input::Push(Input::KeyChange{Key::Escape, true});
    Input::Push(Touch{7, TouchPhase::Ended, {1, 2}});
    Input::Push(Input::KeyChange{Key::Escape, false});
    // All four events arrive before any frame runs. The press and the release must be spread over
    // two frames, or a quick tap would be lost to code that looks once a frame.
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        frames.Step();
        EXPECT_THAT(Input::Touches(), ElementsAre(testing::Field(&Touch::phase, phase)));
        EXPECT_EQ(Input::Of(Key::Escape).wentDown, phase == TouchPhase::Began);
    }
    frames.Step();
    EXPECT_TRUE(Input::Touches().empty());
}

}  // namespace
}  // namespace velk
