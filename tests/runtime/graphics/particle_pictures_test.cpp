#include "base/io/file.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/trail_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

constexpr int SIDE = 64;
/// Screen pixels a unit: the camera shows x and y from -5 to 5.
constexpr float PIXELS = SIDE / 10.0f;

/// A camera looking along +z at the origin, over a black background.
class ParticlePictures : public PixelTest {
protected:
    ParticlePictures() : PixelTest(SIDE) {
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->clearMode = ClearMode::Color;
        camera->background = Color::Black();
        // The first frame of a process may be longer than the rest.
        frames.Step();
    }

    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    static Ref<Material> ParticleMaterial(const Ref<Texture2D>& texture = {}) {
        const auto material = MakeRef<Material>(Shader::Find("Particles/Common"));
        if (texture)
            material->SetTexture("_MainTex", texture);
        return material;
    }

    static Ref<ParticleSystem> AddSystem(const char* name = "Effect") {
        const auto system = SceneObject::Create(name)->AddComponent<ParticleSystem>();
        system->GetSceneObject()->GetComponent<ParticleRenderer>()->SetMaterial(ParticleMaterial());
        system->startSpeed = 0;
        system->emissionRate = 0;
        system->shape.enabled = false;
        // Steady colours, rather than the fade of particles without the module.
        system->colorOverLifetimeEnabled = true;
        return system;
    }

    /// What the last frame drew.
    static Bitmap Screen() { return GraphicsDevice::Current().ReadScreen(); }

    /// The world's x and y of a pixel's centre.
    static Vector2 WorldOf(int x, int y) {
        return {(static_cast<float>(x) + 0.5f) / PIXELS - 5, (static_cast<float>(y) + 0.5f) / PIXELS - 5};
    }

    /// The pixels brighter than `level` in any channel, in the world's x and y.
    static std::vector<Vector2> Lit(const Bitmap& picture, int level = 40) {
        std::vector<Vector2> lit;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (const Color32 pixel = picture.PixelAt(x, y); std::max({pixel.r, pixel.g, pixel.b}) > level)
                    lit.push_back(WorldOf(x, y));
        return lit;
    }

    /// How far the lit pixels reach along x, in units.
    static float Width(const Bitmap& picture) {
        const std::vector<Vector2> lit = Lit(picture);
        if (lit.empty())
            return 0;
        const auto [low, high] = std::ranges::minmax(lit, {}, &Vector2::x);
        return high.x - low.x + 1 / PIXELS;
    }

    /// Keeps a picture for the documentation, when asked to by the environment.
    static void Keep(const Bitmap& picture, const char* name) {
        if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
            File::Replace(std::string(folder) + "/" + name, picture.EncodePng());
    }
};

TEST_F(ParticlePictures, AConesParticlesStayWithinItsAngle) {
    const auto system = AddSystem();
    // The cone opens along +z, turned here to open upwards from below the middle.
    system->GetTransform()->SetPosition({0, -4, 0});
    system->GetTransform()->SetEulerAngles({-90, 0, 0});
    system->shape = {.shape = ParticleShape::Cone, .radius = 0, .angle = 20};
    system->startSpeed = 4;
    system->startSize = 0.25f;
    system->emissionRate = 300;
    system->lifetime = 2;
    frames.RunFor(2);
    const Bitmap picture = DrawFrame();
    Keep(picture, "particles-cone.png");

    const std::vector<Vector2> lit = Lit(picture);
    ASSERT_GT(lit.size(), 100u);
    const float spread = std::tan(20 * Math::DEG_TO_RAD);
    float widest = 0;
    for (const Vector2 pixel : lit) {
        const float up = pixel.y + 4;
        // Half a particle and a pixel of slack on either side of the cone's edge.
        EXPECT_LE(std::abs(pixel.x), up * spread + 0.125f + 1 / PIXELS) << pixel.x << ", " << pixel.y;
        widest = std::max(widest, std::abs(pixel.x) / std::max(up, 1.0f));
    }
    // And they fill it, rather than flying straight up.
    EXPECT_GT(widest, spread * 0.6f);
}

TEST_F(ParticlePictures, ABurstEmitsItsCountInTheFrameAfterItsTime) {
    const auto system = AddSystem();
    system->bursts = {{.time = 0.5f, .count = 30}};
    system->shape = {.shape = ParticleShape::Box, .scale = {8, 8, 0}};
    system->startSize = 0.3f;
    system->lifetime = 3;
    frames.RunFor(0.5);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(Lit(Screen()).empty());
    frames.Step();
    EXPECT_EQ(system->ParticleCount(), 30);
    EXPECT_FALSE(Lit(Screen()).empty());
    frames.RunFor(1);
    EXPECT_EQ(system->ParticleCount(), 30);
}

TEST_F(ParticlePictures, ColourOverLifetimeFadesThem) {
    const auto system = AddSystem();
    system->startSize = 4;
    system->lifetime = 1;
    system->colorOverLifetime = Gradient{{{Color::White(), 0}}, {{1, 0}, {0, 1}}};
    frames.Step();
    system->Emit(1);
    const auto brightness = [&] { return Screen().PixelAt(SIDE / 2, SIDE / 2).r; };
    frames.Step();
    const int young = brightness();
    frames.RunFor(0.5 - FrameDriver::FRAME);
    const int middle = brightness();
    frames.RunFor(0.375);
    const int old = brightness();
    EXPECT_GT(young, 200);
    EXPECT_NEAR(middle, 255 / 2, 20);
    EXPECT_LT(old, 40);
}

TEST_F(ParticlePictures, ATextureSheetShowsTheFrameOfTheLifeSoFar) {
    // Red and green along the bottom row of the image, blue and white along the top.
    const auto sheet = MakeRef<Texture2D>(2, 2, TextureFormat::RGB24);
    sheet->SetPixels(std::array{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color::White()});
    sheet->filterMode = FilterMode::Point;
    const auto system = AddSystem();
    system->GetSceneObject()->GetComponent<ParticleRenderer>()->SetMaterial(ParticleMaterial(sheet));
    system->textureSheet = {.enabled = true, .tilesX = 2, .tilesY = 2};
    system->startSize = 8;
    system->lifetime = 1;
    frames.Step();
    system->Emit(1);
    // Frames run from the top left: blue, white, red, green.
    const std::pair<double, char> frames_[] = {{0.125, 'b'}, {0.25, 'w'}, {0.25, 'r'}, {0.25, 'g'}};
    for (const auto& [seconds, colour] : frames_) {
        frames.RunFor(seconds);
        const std::string sketch = Sketch(Screen());
        EXPECT_EQ(sketch[sketch.size() / 2 + SIDE / 2], colour) << system->Particles()[0].age;
    }
    EXPECT_EQ(system->FrameOf(system->Particles()[0]), 3);
}

TEST_F(ParticlePictures, AStretchedParticleIsLongerAtTwiceTheSpeed) {
    const auto system = AddSystem();
    system->simulationSpeed = 0;
    system->startSize = 0.5f;
    system->lifetime = 10;
    const auto renderer = system->GetSceneObject()->GetComponent<ParticleRenderer>();
    renderer->renderMode = ParticleRenderMode::Stretch;
    renderer->lengthScale = 1;
    renderer->velocityScale = 1;
    const auto widthAt = [&](float speed) {
        ParticleSystem::Particle particle;
        particle.velocity = {speed, 0, 0};
        particle.startSize = Vector3::One() * 0.5f;
        particle.startLifetime = 10;
        system->SetParticles(std::span(&particle, 1), 1);
        return Width(DrawFrame());
    };
    const float slow = widthAt(2), fast = widthAt(4);
    // A size of 0.5 and a speed of 2 or 4 make 2.5 or 4.5 units.
    EXPECT_NEAR(slow, 2.5f, 2 / PIXELS);
    EXPECT_NEAR(fast, 4.5f, 2 / PIXELS);
    renderer->renderMode = ParticleRenderMode::Billboard;
    EXPECT_NEAR(widthAt(4), 0.5f, 2 / PIXELS);
}

TEST_F(ParticlePictures, EachRenderModeDrawsItsShapeAndSortingPicksWhatLiesInFront) {
    const auto system = AddSystem();
    system->simulationSpeed = 0;
    const auto renderer = system->GetSceneObject()->GetComponent<ParticleRenderer>();
    const auto place = [&](std::vector<std::pair<Color, float>> colourAndAge) {
        std::vector<ParticleSystem::Particle> particles;
        for (const auto& [colour, age] : colourAndAge) {
            ParticleSystem::Particle particle;
            particle.startColor = colour;
            particle.age = age;
            particle.startLifetime = 10;
            particle.startSize = Vector3::One() * 2;
            particles.push_back(particle);
        }
        system->SetParticles(particles, static_cast<int>(particles.size()));
        frames.Step();
        return Lit(Screen()).size();
    };
    // Seen along z: a square two units wide (the mesh a quad of one scaled by the size), except flat on the
    // ground, where it is edge on.
    const std::size_t square = 4 * PIXELS * PIXELS;
    const std::pair<ParticleRenderMode, std::size_t> modes[] = {
        {ParticleRenderMode::Billboard, square},
        {ParticleRenderMode::VerticalBillboard, square},
        {ParticleRenderMode::HorizontalBillboard, 0},
        {ParticleRenderMode::Mesh, square},
    };
    renderer->mesh = Mesh::Quad();
    for (const auto& [mode, pixels] : modes) {
        renderer->renderMode = mode;
        EXPECT_NEAR(static_cast<double>(place({{Color::White(), 0}})), static_cast<double>(pixels), PIXELS * 8)
            << static_cast<int>(mode);
    }

    renderer->renderMode = ParticleRenderMode::Billboard;
    const std::pair<ParticleSortMode, char> sorts[] = {{ParticleSortMode::OldestInFront, 'r'},
                                                       {ParticleSortMode::YoungestInFront, 'g'}};
    for (const auto& [sort, front] : sorts) {
        renderer->sortMode = sort;
        place({{Color{0, 1, 0, 1}, 1}, {Color{1, 0, 0, 1}, 2}});
        const std::string sketch = Sketch(Screen());
        EXPECT_EQ(sketch[sketch.size() / 2 + SIDE / 2], front) << static_cast<int>(sort);
    }
}

TEST_F(ParticlePictures, CollisionWithAPlaneKeepsEveryParticleAboveIt) {
    const auto floor = SceneObject::Create("Floor")->GetTransform();
    floor->SetPosition({0, -1, 0});
    const auto system = AddSystem();
    system->GetTransform()->SetPosition({0, 3, 0});
    system->shape = {.shape = ParticleShape::Sphere, .radius = 1};
    system->startSpeed = 3;
    system->startSize = 0.2f;
    system->gravityModifier = 2;
    system->emissionRate = 200;
    system->lifetime = 3;
    system->collision = {.enabled = true, .planes = {floor}, .bounce = 0.5f};
    for (int frame = 0; frame < 64; ++frame) {
        frames.Step();
        for (const ParticleSystem::Particle& particle : system->Particles())
            ASSERT_GE(particle.position.y + 3, -1) << frame;
    }
    const Bitmap picture = DrawFrame();
    Keep(picture, "particles-floor.png");
    const std::vector<Vector2> lit = Lit(picture);
    ASSERT_GT(lit.size(), 50u);
    // Half a particle and a pixel below the floor at most, and many lie on it.
    int resting = 0;
    for (const Vector2 pixel : lit) {
        EXPECT_GE(pixel.y, -1 - 0.1f - 1 / PIXELS);
        resting += pixel.y < -0.5f;
    }
    EXPECT_GT(resting, 10);

    // Without the module they fall through it.
    system->collision.enabled = false;
    frames.RunFor(1);
    EXPECT_LT(std::ranges::min(Lit(DrawFrame()), {}, &Vector2::y).y, -2);
}

TEST_F(ParticlePictures, ADeathSubEmitterBurstsWhereItsParentDied) {
    const auto sparks = AddSystem("Sparks");
    sparks->bursts = {{.count = 20}};
    sparks->shape = {.shape = ParticleShape::Sphere, .radius = 0.5f};
    sparks->startSpeed = 0;
    sparks->startSize = 0.2f;
    sparks->lifetime = 2;
    sparks->startColor = Color{0, 1, 0, 1};
    const auto bolt = AddSystem("Bolt");
    bolt->GetTransform()->SetPosition({-3, 1, 0});
    bolt->lifetime = 1;
    bolt->startColor = Color{1, 0, 0, 1};
    bolt->startSize = 0.5f;
    bolt->subEmittersEnabled = true;
    bolt->subEmitters = {{.system = sparks, .type = ParticleSubEmitterType::Death}};
    ParticleSystem::Particle shot;
    shot.velocity = {4, 0, 0};
    shot.startLifetime = 1;
    shot.startSize = Vector3::One() * 0.5f;
    bolt->SetParticles(std::span(&shot, 1), 1);

    frames.RunFor(0.5);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    // Even where the sparks' own transform lies, they emit nothing of their own.
    EXPECT_EQ(std::string(Sketch(DrawFrame())).find('g'), std::string::npos);
    frames.RunFor(0.5 + FrameDriver::FRAME);
    EXPECT_EQ(bolt->ParticleCount(), 0);
    EXPECT_EQ(sparks->ParticleCount(), 20);
    const Bitmap picture = DrawFrame();
    Keep(picture, "particles-death.png");
    const std::vector<Vector2> lit = Lit(picture);
    ASSERT_FALSE(lit.empty());
    // The bolt died at x = 1, y = 1.
    for (const Vector2 pixel : lit)
        EXPECT_LE((pixel - Vector2{1, 1}).Magnitude(), 0.5f + 0.15f + 1 / PIXELS) << pixel.x << ", " << pixel.y;
}

TEST_F(ParticlePictures, ATrailFollowsItsObjectAndGoesAfterItsTime) {
    const auto trail = SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->SetMaterial(ParticleMaterial());
    trail->time = 0.5f;
    trail->widthMultiplier = 0.5f;
    trail->GetTransform()->SetPosition({-4, 0, 0});
    // It moves right at 8 units a second for half a second.
    for (int frame = 0; frame < 16; ++frame) {
        trail->GetTransform()->SetPosition(trail->GetTransform()->Position() + Vector3{0.25f, 0, 0});
        frames.Step();
    }
    const Bitmap moving = DrawFrame();
    Keep(moving, "trail.png");
    const std::vector<Vector2> lit = Lit(moving);
    ASSERT_FALSE(lit.empty());
    for (const Vector2 pixel : lit)
        EXPECT_LE(std::abs(pixel.y), 0.25f + 1 / PIXELS);
    // From where the object is back along half a second of its way, less a frame or two.
    EXPECT_NEAR(std::ranges::max(lit, {}, &Vector2::x).x, 0, 2 / PIXELS);
    EXPECT_NEAR(Width(moving), 4, 0.5f);

    // Standing still, it shrinks away within its time.
    frames.RunFor(0.25);
    EXPECT_LT(Width(DrawFrame()), 2.5f);
    frames.RunFor(0.25 + FrameDriver::FRAME);
    EXPECT_TRUE(Lit(DrawFrame()).empty());
    // What is left is the point where it stands, which makes no band.
    EXPECT_LE(trail->PositionCount(), 1);

    // Clear empties it at once.
    for (int frame = 0; frame < 8; ++frame) {
        trail->GetTransform()->SetPosition(trail->GetTransform()->Position() - Vector3{0.25f, 0, 0});
        frames.Step();
    }
    EXPECT_FALSE(Lit(DrawFrame()).empty());
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_TRUE(Lit(DrawFrame()).empty());
}

TEST_F(ParticlePictures, ParticleTrailsDrawARibbonBehindEachParticle) {
    const auto system = AddSystem();
    system->trailsEnabled = true;
    system->trails = {.lifetime = 0.25f, .minVertexDistance = 0.1f, .widthOverTrail = 0.4f};
    system->lifetime = 2;
    system->startSize = 0.1f;
    // Particles that arrive from outside have no ribbon; emitted ones do.
    ParticleSystem::Particle arrived;
    arrived.trail = 7;
    system->SetParticles(std::span(&arrived, 1), 1);
    EXPECT_EQ(system->Particles()[0].trail, -1);
    system->Clear();
    frames.Step();
    // An edge of no length sends its particles straight up.
    system->shape = {.shape = ParticleShape::Edge, .radius = 0};
    system->GetTransform()->SetPosition({-1, -4, 0});
    system->startSpeed = 4;
    system->Emit(1);
    frames.RunFor(0.75);
    const Bitmap picture = Screen();
    Keep(picture, "particle-trails.png");

    // The emitted particle is at y = -1, and its ribbon lasts a quarter of its 2 s life: 2 units behind it.
    const std::vector<Vector2> lit = Lit(picture);
    ASSERT_FALSE(lit.empty());
    for (const Vector2 pixel : lit) {
        EXPECT_LE(std::abs(pixel.x + 1), 0.2f + 1 / PIXELS) << pixel.x << ", " << pixel.y;
        EXPECT_LE(pixel.y, -1 + 1 / PIXELS);
    }
    const auto [low, high] = std::ranges::minmax(lit, {}, &Vector2::y);
    EXPECT_NEAR(high.y - low.y, 2, 0.4f);
}

}  // namespace
}  // namespace velk::test
