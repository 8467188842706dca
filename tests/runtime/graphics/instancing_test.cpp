/*
 * Draws into a 4 x 4 picture and compares it with a text sketch, to check instanced draws,
 * indirect draws fed from buffers, and reflection probes. A sketch has one letter a pixel, rows
 * from top to bottom parted by spaces, and a dot where nothing bright was drawn. Probe tests bake
 * a small walled scene, show the resulting faces as the sky and look along chosen directions.
 */
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/reflection_probe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

/// The camera shows x and y from 0 to 4, one unit a pixel.
class Instancing : public PixelTest {
protected:
    Instancing() : PixelTest(4) {
        camera->GetTransform()->SetPosition({2, 2, -10});
        camera->orthographic = true;
        camera->orthographicSize = 2;
    }

    // Any error logged during a test fails it, even when the pixels match. The check runs before
    // the base class tears its state down.
    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    static Ref<Material> Colored(Color color) {
        const auto material = MakeRef<Material>(Shader::Find("Unlit"));
        material->SetColor("_Color", color);
        return material;
    }

    // The half-unit shift centres a unit quad on its pixel: Pixel(3, 0) covers x from 3 to 4 and y
    // from 0 to 1, the bottom right corner.
    static Matrix4 Pixel(float x, float y) { return Matrix4::TRS({x + 0.5f, y + 0.5f, 0}, {}, Vector3::One()); }

    /// Walls round `place`: red ahead (+z) and green to its left (-x).
    static void AddWalls(Vector3 place) {
        const auto wall = [](Vector3 position, Vector3 facing, Color color) {
            const auto quad = SceneObject::Create("Wall")->AddComponent<MeshRenderer>();
            quad->mesh = Mesh::Quad();
            quad->SetMaterial(Colored(color));
            quad->GetTransform()->SetPosition(position);
            quad->GetTransform()->SetRotation(Quaternion::LookRotation(facing));
            // Half of 40 is 20, so at a distance of 5 a wall more than fills a 90 degree face. The
            // green wall also reaches 20 units behind the place, where it appears at 5 / 20 = 0.25
            // of the depth to the side.
            quad->GetTransform()->SetLocalScale({40, 40, 1});
        };
        wall(place + Vector3(0, 0, 5), {0, 0, 1}, RED);
        wall(place + Vector3(-5, 0, 0), {-1, 0, 0}, GREEN);
    }

    /// Makes the sky of `faces` and looks from the origin along `direction`.
    std::string SkyTowards(const Ref<Texture>& faces, Vector3 direction) {
        // Replaces the global skybox and leaves the camera in perspective at the origin, so the
        // fixture's one-unit-a-pixel mapping no longer holds after this call.
        Lighting::skybox = MakeRef<Material>(Shader::Find("Skybox/Procedural"));
        Lighting::skybox->SetTexture("_Faces", faces);
        Lighting::skybox->SetFloat("_HasFaces", 1);
        camera->orthographic = false;
        camera->clearMode = ClearMode::Skybox;
        camera->GetTransform()->SetPosition({0, 0, 0});
        camera->GetTransform()->SetRotation(Quaternion::LookRotation(direction));
        return Sketch(DrawFrame());
    }

    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(Instancing, OneDrawPutsAMeshAtEachMatrixForOneFrame) {
    const std::vector<Matrix4> diagonal = {Pixel(0, 0), Pixel(1, 1), Pixel(2, 2), Pixel(3, 3)};
    Rendering::DrawMeshInstanced(Mesh::Quad(), Colored(GREEN), diagonal);
    EXPECT_EQ(Sketch(DrawFrame()), "...g ..g. .g.. g...");
    // The request lasted for the one frame above; a mesh that should stay must be submitted again
    // before each frame.
    EXPECT_EQ(Sketch(DrawFrame()), ".... .... .... ....");
}

TEST_F(Instancing, AnIndirectDrawReadsItsCountAndItsMatricesFromBuffers) {
    // Room for 128 matrices, of which 4 are filled. The count in the argument buffer decides how
    // many are read, so a count above 4 would draw from unfilled entries.
    const auto matrices = MakeRef<GpuBuffer>(GpuBufferKind::Constant, 128, sizeof(Matrix4));
    const std::vector<Matrix4> corners = {Pixel(0, 3), Pixel(3, 3), Pixel(0, 0), Pixel(3, 0)};
    matrices->SetData(std::span<const Matrix4>(corners));
    const auto arguments = MakeRef<GpuBuffer>(GpuBufferKind::Arguments, 1, sizeof(GpuBuffer::DrawArguments));
    const auto material = Colored(BLUE);
    material->SetBuffer("_InstanceBuffer", matrices);

    const auto draw = [&](std::uint32_t count) {
        // Writing to a released buffer throws, so the last call skips the write and only checks
        // that the draw itself does nothing.
        if (arguments->IsValid()) {
            const GpuBuffer::DrawArguments numbers{6, count, 0, 0, 0};
            arguments->SetData(std::span(&numbers, 1));
        }
        Rendering::DrawMeshInstancedIndirect(Mesh::Quad(), material, {{2, 2, 0}, {2, 2, 1}}, arguments);
        return Sketch(DrawFrame());
    };
    EXPECT_EQ(draw(4), "b..b .... .... b..b");
    // Two instances take the first two matrices, which are the top corners.
    EXPECT_EQ(draw(2), "b..b .... .... ....");
    arguments->Release();
    EXPECT_EQ(draw(4), ".... .... .... ....");
}

TEST_F(Instancing, AReflectionProbeBakesTheSceneAroundItIntoItsFaces) {
    // Far enough along x that the walls are outside the views taken from the origin later, so any
    // red or green there can only come from the sky.
    const Vector3 place(100, 0, 0);
    AddWalls(place);
    const auto probe = SceneObject::Create("Probe")->AddComponent<ReflectionProbe>();
    probe->GetTransform()->SetPosition(place);
    probe->resolution = 8;
    probe->Bake();
    ASSERT_TRUE(probe->GetTexture());
    EXPECT_EQ(probe->WeightAt(place), 1);
    EXPECT_EQ(probe->WeightAt(place + Vector3(6, 0, 0)), 0);

    // A sky of the probe's faces shows them in the directions they were seen in.
    EXPECT_EQ(SkyTowards(probe->GetTexture(), {0, 0, 1}), "rrrr rrrr rrrr rrrr");
    EXPECT_EQ(SkyTowards(probe->GetTexture(), {-1, 0, 0}), "gggg gggg gggg gggg");
    // Behind: nothing ahead, and the green wall's far end at the right, which is towards -x.
    EXPECT_EQ(SkyTowards(probe->GetTexture(), {0, 0, -1}), "...g ...g ...g ...g");
}

TEST_F(Instancing, ABakedProbeThatNothingBakedBakesOnItsFirstFrame) {
    const Vector3 place(100, 0, 0);
    AddWalls(place);
    const auto probe = SceneObject::Create("Probe")->AddComponent<ReflectionProbe>();
    probe->GetTransform()->SetPosition(place);
    probe->resolution = 8;
    EXPECT_FALSE(probe->GetTexture());
    // No call to Bake is made here; drawing the first frame has to fill the texture. The walls
    // must exist before it, since they are what gets baked.
    DrawFrame();
    ASSERT_TRUE(probe->GetTexture());
    EXPECT_EQ(SkyTowards(probe->GetTexture(), {0, 0, 1}), "rrrr rrrr rrrr rrrr");
    EXPECT_EQ(SkyTowards(probe->GetTexture(), {-1, 0, 0}), "gggg gggg gggg gggg");
}

}  // namespace
}  // namespace velk::test
