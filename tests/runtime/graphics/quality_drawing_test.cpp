#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// The camera shows x and y from 0 to 16, one unit a pixel.
class QualityDrawing : public PixelTest {
protected:
    QualityDrawing() : PixelTest(16) {
        camera->GetTransform()->SetPosition({8, 8, -10});
        camera->orthographic = true;
        camera->orthographicSize = 8;
        camera->background = Color::Black();
    }

    void TearDown() override {
        EXPECT_THAT(log.errors, testing::IsEmpty());
        PixelTest::TearDown();
    }

    static Ref<Material> ColorOf(Color color, const char* shader = "Unlit/Color") {
        const auto material = MakeRef<Material>(Shader::Find(shader));
        material->SetColor("_Color", color);
        return material;
    }

    /// The rows of column `x` that are lit, from the bottom.
    static std::string Column(const Bitmap& picture, int x) {
        std::string lit;
        for (int y = 0; y < picture.height; ++y)
            lit += picture.PixelAt(x, y).r > 127 ? '#' : '.';
        return lit;
    }

    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

/// An arm along x, two units high at y 7: what lies left of x 5 follows bone 0, which stays; what lies right of 11
/// follows bone 1, raised by 4; the elbow between is moved by all four bones, bone 1 the most, then 0, 2 (lowered by
/// 4) and 3.
Ref<Mesh> Arm() {
    MeshData data;
    for (int x = 0; x <= 16; ++x)
        for (int y : {7, 9}) {
            data.vertices.push_back({.position = {static_cast<float>(x), static_cast<float>(y), 0}});
            const bool elbow = x > 5 && x < 11;
            data.skin.boneWeights.push_back(elbow    ? BoneWeight{{0, 1, 2, 3}, {0.3f, 0.4f, 0.2f, 0.1f}}
                                            : x <= 5 ? BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}}
                                                     : BoneWeight{{1, 0, 0, 0}, {1, 0, 0, 0}});
        }
    for (std::uint32_t x = 0; x < 16; ++x) {
        const std::uint32_t a = 2 * x, b = a + 1, c = a + 2, d = a + 3;
        data.indices.insert(data.indices.end(), {a, b, c, c, b, d});
    }
    data.skin.bindPoses.assign(4, Matrix4());
    const auto mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    return mesh;
}

TEST_F(QualityDrawing, SkinWeightsBendTheElbowByAsManyBonesAsTheyAllowAndLeaveTheRest) {
    const auto arm = SceneObject::Create("Arm")->AddComponent<SkinnedMeshRenderer>();
    arm->mesh = Arm();
    const Ref<Material> white = ColorOf(Color::White());
    white->state.cullBack = false;
    arm->SetMaterial(white);
    for (const float raised : {0.0f, 4.0f, -4.0f, 0.0f}) {
        const Ref<Transform> bone = SceneObject::Create("Bone")->GetTransform();
        bone->SetPosition({0, raised, 0});
        arm->bones.push_back(bone);
    }

    std::vector<Bitmap> pictures;
    for (const SkinWeights weights :
         {SkinWeights::OneBone, SkinWeights::TwoBones, SkinWeights::FourBones, SkinWeights::Unlimited}) {
        QualitySettings::skinWeights = weights;
        pictures.push_back(DrawFrame());
    }
    // One bone lifts the elbow with the forearm, two by 0.4 x 4 / 0.7, four by 0.4 x 4 - 0.2 x 4.
    EXPECT_EQ(Column(pictures[0], 8), "...........##...");
    EXPECT_EQ(Column(pictures[1], 8), ".........##.....");
    EXPECT_EQ(Column(pictures[2], 8), "........##......");
    EXPECT_EQ(pictures[3].EncodePng(), pictures[2].EncodePng());
    for (const Bitmap& picture : pictures)
        for (const auto& [x, rows] : {std::pair(2, ".......##......."), {14, "...........##..."}}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(Column(picture, x), rows);
        }
}

TEST_F(QualityDrawing, AShaderAboveTheLevelLimitDrawsItsNextLevelThenItsFallback) {
    const auto shader = MakeRef<Shader>("Levels", R"(//! name Test/Levels
//! lod 400 200
//! fallback Unlit/Color
//! vector _Color 0 0 1 1
#ifdef FRAGMENT
vec4 Shade() {
    return SHADER_LOD >= 400 ? vec4(1.0, 0.0, 0.0, 1.0) : vec4(0.0, 1.0, 0.0, 1.0);
}
#endif
)");
    Shader::AddLoaded(shader);
    const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    quad->GetTransform()->SetPosition({8, 8, 0});
    quad->GetTransform()->SetLocalScale({16, 16, 1});
    quad->mesh = Mesh::Quad();
    quad->SetMaterial(ColorOf(Color(0, 0, 1, 1), "Test/Levels"));

    for (const auto& [limit, drawn] : {std::pair(1000, 'r'), {400, 'r'}, {399, 'g'}, {200, 'g'}, {100, 'b'}}) {
        SCOPED_TRACE(limit);
        QualitySettings::globalMaximumShaderLOD = limit;
        EXPECT_EQ(Sketch(DrawFrame())[0], drawn);
    }
    // A shader without levels draws at any limit, and a chain that finds nothing draws nothing.
    QualitySettings::globalMaximumShaderLOD = 1;
    EXPECT_EQ(Sketch(DrawFrame())[0], 'b');
    const auto alone = MakeRef<Shader>("Alone", "//! name Test/Alone\n//! lod 300\n");
    Shader::AddLoaded(alone);
    quad->SetMaterial(ColorOf(Color(0, 0, 1, 1), "Test/Alone"));
    EXPECT_EQ(Sketch(DrawFrame())[0], '.');
}

/// A white lit square over the whole view, with vertices every 8 units, so that one lies at the centre.
Ref<MeshRenderer> LitGrid() {
    MeshData data;
    for (int y = 0; y <= 2; ++y)
        for (int x = 0; x <= 2; ++x)
            data.vertices.push_back({.position = {8.0f * static_cast<float>(x), 8.0f * static_cast<float>(y), 0}});
    for (std::uint32_t y = 0; y < 2; ++y)
        for (std::uint32_t x = 0; x < 2; ++x) {
            const std::uint32_t a = y * 3 + x, b = a + 1, c = a + 3, d = a + 4;
            data.indices.insert(data.indices.end(), {a, c, b, b, c, d});
        }
    const auto mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    const auto grid = SceneObject::Create("Grid")->AddComponent<MeshRenderer>();
    grid->mesh = mesh;
    const auto material = MakeRef<Material>(Shader::Find("Standard"));
    material->SetFloat("_Glossiness", 0);
    material->state.cullBack = false;
    grid->SetMaterial(material);
    return grid;
}

Ref<Light> PointLight(Vector3 at, Color color) {
    const auto light = SceneObject::Create("Lamp")->AddComponent<Light>();
    light->GetTransform()->SetPosition(at);
    light->color = color;
    light->range = 14;
    return light;
}

TEST_F(QualityDrawing, AdditionalLightsAreLitPerPixelPerVertexOrNotAtAllAndNoMoreThanTheLimit) {
    Lighting::ambientMode = AmbientMode::Flat;
    Lighting::ambientColor = Color::Black();
    RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
    RenderPipelineAsset& pipeline = *RenderPipelineAsset::current;
    LitGrid();
    PointLight({8, 8, -1}, Color::White());
    // A dimmer green one beside it, which the limit of one leaves out.
    PointLight({8, 3, -1}, Color(0, 0.6f, 0, 1));

    const auto draw = [&](LightRenderingMode mode, int limit) {
        pipeline.m_AdditionalLightsRenderingMode = mode;
        pipeline.m_AdditionalLightsPerObjectLimit = limit;
        return DrawFrame();
    };
    const Bitmap perPixel = draw(LightRenderingMode::PerPixel, 4);
    const Bitmap perVertex = draw(LightRenderingMode::PerVertex, 4);
    const Bitmap off = draw(LightRenderingMode::Disabled, 4);
    const Bitmap one = draw(LightRenderingMode::PerPixel, 1);

    // Under the lamp both light alike; half-way to the edge the vertices' light, spread evenly between them, is
    // brighter than the surface's own, which falls off with the angle and the distance.
    EXPECT_GT(perPixel.PixelAt(8, 8).r, 150);
    EXPECT_NEAR(perVertex.PixelAt(8, 8).r, perPixel.PixelAt(8, 8).r, 40);
    EXPECT_GT(perVertex.PixelAt(4, 8).r, perPixel.PixelAt(4, 8).r + 40);
    for (const auto& [x, y] : {std::pair(8, 8), {4, 8}, {8, 3}})
        EXPECT_EQ(off.PixelAt(x, y).r, 0) << x << ", " << y;
    EXPECT_GT(perPixel.PixelAt(8, 3).g, one.PixelAt(8, 3).g + 40);
    EXPECT_EQ(one.PixelAt(8, 3).g, one.PixelAt(8, 3).r);
}

TEST_F(QualityDrawing, DynamicBatchingDrawsSmallMeshesOfOneMaterialTogetherWhileTheBatcherIsOff) {
    RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
    RenderPipelineAsset& pipeline = *RenderPipelineAsset::current;
    // One-sided, so that a quad whose triangles face the wrong way is not drawn.
    const Ref<Material> red = ColorOf(Color(1, 0, 0, 1), "Unlit");
    std::vector<Ref<MeshRenderer>> quads;
    for (int i = 0; i < 100; ++i) {
        const auto quad = quads.emplace_back(SceneObject::Create("Quad")->AddComponent<MeshRenderer>());
        quad->GetTransform()->SetPosition(
            {1.0f + static_cast<float>(i % 10) * 1.5f, 1.0f + static_cast<float>(i / 10) * 1.5f, 0});
        // Of three heights, none with an edge on a pixel's centre.
        quad->GetTransform()->SetLocalScale({0.9f, std::array{0.6f, 0.8f, 0.9f}[static_cast<std::size_t>(i % 3)], 1});
        quad->mesh = Mesh::Quad();
        quad->SetMaterial(red);
    }
    const auto draw = [&](bool dynamic, bool batcher) {
        pipeline.m_SupportsDynamicBatching = dynamic;
        pipeline.m_UsePipelineBatcher = batcher;
        const std::int64_t before = GraphicsDevice::Current().DrawCalls();
        const Bitmap picture = DrawFrame();
        return std::pair(picture.EncodePng(), GraphicsDevice::Current().DrawCalls() - before);
    };
    const auto [unmirrored, unmirroredDraws] = draw(false, false);
    // A mirrored quad covers what it did, whether it is drawn alone or merged with the others into the world; the
    // odd ones cover pixel centres.
    for (std::size_t i = 1; i < quads.size(); i += 2) {
        const Ref<Transform> place = quads[i]->GetTransform();
        place->SetLocalScale(Vector3::Scale(place->LocalScale(), {-1, 1, 1}));
    }
    const auto [plain, plainDraws] = draw(false, false);
    EXPECT_EQ(plain, unmirrored);
    EXPECT_EQ(plainDraws, unmirroredDraws);
    const auto [batched, batchedDraws] = draw(true, false);
    const auto [underBatcher, batcherDraws] = draw(true, true);
    EXPECT_GE(plainDraws, 100);
    EXPECT_LE(batchedDraws, plainDraws - 99);
    EXPECT_EQ(batcherDraws, plainDraws);
    EXPECT_EQ(batched, plain);
    EXPECT_EQ(underBatcher, plain);
}

}  // namespace
}  // namespace velk::test
