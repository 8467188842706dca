/*
 * Builds small scenes in code and checks what the runtime makes of them. The scene tests set
 * component fields, advance time through the fixture's `frames`, then read a result back: recorded
 * draws, a particle count, or the log of a contact listener.
 */
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/system/screen.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::SizeIs;
using GraphicsState = RuntimeTest;

TEST_F(GraphicsState, DataThatDoesNotAddUpIsRefused) {
    Bitmap incomplete = Bitmap::OfSize(3, 3);
    // Eight pixels remain for a size of nine. The mesh below breaks a similar rule: three vertices
    // allow indices 0 to 2, and it names 3.
    incomplete.pixels.pop_back();
    EXPECT_THROW(incomplete.EncodePng(), InvalidOperationException);
    EXPECT_THROW(incomplete.EncodeJpeg(), InvalidOperationException);
    EXPECT_THROW(MakeRef<Mesh>()->SetData({{{}, {}, {}}, {0, 1, 3}}), ArgumentException);
}

TEST_F(GraphicsState, ATemporaryTargetIsHandedOutToOneUserAtATime) {
    const auto first = RenderTexture::GetTemporary(4, 4);
    RenderTexture::ReleaseTemporary(first);
    // Releasing twice must not pool the target twice, or both of the last two requests would get
    // `first`.
    RenderTexture::ReleaseTemporary(first);
    EXPECT_NE(RenderTexture::GetTemporary(4, 2), first);
    EXPECT_EQ(RenderTexture::GetTemporary(4, 4), first);
    EXPECT_NE(RenderTexture::GetTemporary(4, 4), first);
}

TEST_F(GraphicsState, ACameraCullsOnlyWhatIsWhollyOutsideItsView) {
    Screen::Width = 200;
    Screen::Height = 100;
    const auto camera = SceneObject::Create()->AddComponent<Camera>();
    camera->fieldOfView = 90;
    camera->farClip = 50;
    camera->GetTransform()->SetEulerAngles({0, 90, 0});

    RecordingDevice device;
    const GraphicsDevice::Scope recording(device);
    const auto renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Quad();
    renderer->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    // The camera looks along +X. At depth 10 its view reaches 10 up and, on a 2:1 screen, 20
    // sideways. A quad centred at y = 10.5 is still drawn because its lower part reaches in.
    const std::pair<Vector3, std::size_t> places[] = {{{10, 0, 19}, 1}, {{10, 0, 22}, 0}, {{10, 10.5f, 0}, 1},
                                                      {{10, 12, 0}, 0}, {{-10, 0, 0}, 0}, {{51, 0, 0}, 0}};
    for (const auto& [position, draws] : places) {
        renderer->GetTransform()->SetPosition(position);
        frames.Step();
        EXPECT_THAT(device.Draws(), SizeIs(draws)) << position.ToString();
    }
}

TEST_F(GraphicsState, ParticleOperationsReachTheSystemsBelow) {
    const auto parent = SceneObject::Create()->AddComponent<ParticleSystem>();
    const auto system = SceneObject::Create("Child", parent->GetTransform())->AddComponent<ParticleSystem>();
    system->loop = false;
    system->duration = 2;
    system->emissionRate = 8;
    // Times count from the start, not from the previous call. With a one-second life, 12 are
    // emitted by 1.5 s and 8 remain; at 2.5 s only the 4 born after 1.5 s do.
    for (const auto& [seconds, count] : {std::pair(0.5f, 4), {1.5f, 8}, {2.5f, 4}, {3.0f, 0}}) {
        parent->Simulate(seconds);
        frames.Step();
        EXPECT_THAT(system->Particles(), SizeIs(count)) << seconds;
    }
    parent->Play();
    frames.RunFor(0.5);
    // Stop ends emission, but the 4 living particles keep the system playing until they die.
    parent->Stop();
    frames.RunFor(0.25);
    EXPECT_THAT(system->Particles(), SizeIs(4));
    frames.RunFor(1);
    EXPECT_FALSE(system->IsPlaying());
}

struct ContactLog final : Component, IContactListener2D {
    void OnContact(const Contact2D& contact) override {
        heard += (contact.isTrigger ? "ESX" : "esx")[static_cast<int>(contact.phase)];
    }

    std::string heard;
};

TEST_F(GraphicsState, AContactEndsAsTheKindThatItBeganAs) {
    // One physics step per frame makes each frame log at most one phase of the contact.
    Time::FixedDeltaTime = FrameDriver::FRAME;
    const auto notch = SceneObject::Create()->AddComponent<PolygonCollider2D>();
    notch->points = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
    const auto contacts = notch->GetSceneObject()->AddComponent<ContactLog>();
    const auto bar = SceneObject::Create()->AddComponent<PolygonCollider2D>();
    bar->points = {{-1, 0}, {5, 0}, {5, 0.1f}, {-1, 0.1f}};
    // The peaks end at y = 4, so 5 is clear. At 3 the bar crosses both arms of the notch, yet one
    // "e" is expected; 2 adds "s" and the return to 5 adds "x".
    for (const float y : {5, 3, 2, 5}) {
        bar->GetTransform()->SetPosition({0, y, 0});
        frames.Step();
    }
    bar->isTrigger = true;
    bar->GetTransform()->SetPosition({0, 2, 0});
    frames.Step();
    // The trigger is gone before its end is reported, so the "X" relies on the kind remembered
    // from the beginning.
    DestroyNow(bar);
    frames.Step();
    EXPECT_EQ(contacts->heard, "esxEX");
}

}  // namespace
}  // namespace velk::test
