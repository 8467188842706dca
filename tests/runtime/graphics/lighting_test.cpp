/*
 * Checks the state that lighting hands to shaders and the code that chooses it: property blocks,
 * global values, light selection, culling, light probes, fog, terrain and GPU buffers. Most tests
 * call these parts directly and compare numbers, without looking at pixels. Light tests share one
 * order: add the lights, build the light table, then ask a renderer for its lights, which come
 * back as indices into that table. A few tests step frames to let background work, collider
 * updates or queued draws happen.
 */
#include "runtime/graphics/lighting.h"

#include <functional>
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/resources/gpu_buffer.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/physics/height_field_collider.h"
#include "runtime/scene/lifetimes.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;

// Builds lights and renderers with known defaults. A light's range is 10 unless given, and the
// tests place lights inside or outside that distance on purpose.
class LightingState : public RuntimeTest {
protected:
    static Ref<Light> AddLight(LightType type, Vector3 position, float intensity, float range = 10) {
        const auto light = SceneObject::Create("Light")->AddComponent<Light>();
        light->type = type;
        light->intensity = intensity;
        light->range = range;
        light->GetTransform()->SetPosition(position);
        return light;
    }

    static Ref<MeshRenderer> AddRenderer(Vector3 position) {
        const auto renderer = SceneObject::Create("Renderer")->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        renderer->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
        renderer->GetTransform()->SetPosition(position);
        return renderer;
    }

    // The array of indices has a fixed size, and only the first LightCount entries mean anything;
    // the rest must not be compared.
    static std::vector<int> LightsOf(const ObjectLighting& lighting) {
        return {lighting.lights.begin(), lighting.lights.begin() + lighting.LightCount()};
    }
};

TEST_F(LightingState, ArraysKeepTheLengthOfTheirFirstWrite) {
    PropertyBlock block;
    block.SetVectorArray("_A", std::vector<Vector4>(3, {1, 1, 1, 1}));
    // The first write fixed the length at 3, so the last two of these five values are dropped. A
    // shorter write, like the next one, replaces only the leading values and keeps the others.
    block.SetVectorArray("_A", std::vector<Vector4>(5, {2, 2, 2, 2}));
    EXPECT_THAT(block.GetVectorArray("_A"), ElementsAre(Vector4(2, 2, 2, 2), Vector4(2, 2, 2, 2), Vector4(2, 2, 2, 2)));
    block.SetVectorArray("_A", std::vector<Vector4>(1, {3, 3, 3, 3}));
    EXPECT_THAT(block.GetVectorArray("_A"), ElementsAre(Vector4(3, 3, 3, 3), Vector4(2, 2, 2, 2), Vector4(2, 2, 2, 2)));
    // Clearing forgets the length as well as the values, so the same name can then hold an array
    // of 4 floats.
    block.Clear();
    block.SetFloatArray("_A", std::vector<float>{1, 2, 3, 4});
    EXPECT_EQ(block.GetFloatArray("_A").size(), 4u);

    block.SetInt("_N", 7);
    block.SetFloat("_F", 2.9f);
    // Numbers convert between the two types on reading: 7 becomes 7.0, 2.9 is cut to 2, and an
    // unknown name reads as 0.
    EXPECT_EQ(std::tuple(block.GetFloat("_N"), block.GetInt("_F"), block.GetFloat("_Missing")),
              std::tuple(7.0f, 2, 0.0f));
    EXPECT_EQ(PropertyId("_N").Name(), "_N");
}

TEST_F(LightingState, GlobalsAndKeywordsFromACommandBufferTakeEffectWhenItRuns) {
    CommandBuffer buffer;
    buffer.SetGlobalFloat("_Wetness", 0.5f);
    buffer.SetGlobalMatrixArray("_Cascades", std::vector<Matrix4>(2));
    buffer.EnableKeyword("RAIN_ON");
    // Filling the buffer only records the commands; global state must stay untouched until the
    // device executes them.
    EXPECT_FALSE(Shader::Globals().Has("_Wetness"));
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("RAIN_ON"));

    GraphicsDevice::Current().Execute(buffer);
    EXPECT_EQ(Shader::Globals().GetFloat("_Wetness"), 0.5f);
    EXPECT_EQ(Shader::Globals().GetMatrixArray("_Cascades").size(), 2u);
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("RAIN_ON"));
    CommandBuffer off;
    off.DisableKeyword("RAIN_ON");
    GraphicsDevice::Current().Execute(off);
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("RAIN_ON"));
}

TEST_F(LightingState, EachDrawGetsTheMostImportantLightsThatReachIt) {
    Lighting::perObjectLightLimit = 2;
    const auto far = AddLight(LightType::Point, {0, 0, 8}, 1);
    const auto sun = AddLight(LightType::Directional, {}, 0.2f);
    const auto near = AddLight(LightType::Point, {0, 0, 1}, 1);
    const auto bright = AddLight(LightType::Point, {0, 0, 2}, 5);
    AddLight(LightType::Point, {0, 0, 30}, 100);  // out of range
    const auto masked = AddLight(LightType::Point, {0, 0, 0.5f}, 50);
    masked->cullingMask = 1 << 3;
    const auto renderer = AddRenderer({});
    // Indices exist only once the table is built, so this must come after the lights are added and
    // before any lookup.
    Lighting::BuildLightTable();

    const auto place = [](const Ref<Light>& light) { return Lighting::TableIndexOf(light.Get()); };
    EXPECT_EQ(place(sun), 0);
    // With room for two, the sun takes the first place despite its intensity of 0.2, and the
    // bright lamp beats the nearer but weaker one.
    EXPECT_THAT(LightsOf(renderer->GetLighting()), ElementsAre(place(sun), place(bright)));
    Lighting::perObjectLightLimit = 8;
    EXPECT_THAT(LightsOf(renderer->GetLighting()), ElementsAre(place(sun), place(bright), place(near), place(far)));
    // On layer 3 the masked light starts to count too, which makes five. The light 30 units away
    // stays out because its range is 10.
    renderer->GetSceneObject()->SetLayer(3);
    EXPECT_EQ(LightsOf(renderer->GetLighting()).size(), 5u);

    bright->SetEnabled(false);
    EXPECT_EQ(Light::Main(), sun);
    Lighting::BuildLightTable();
    EXPECT_EQ(place(bright), -1);
    // The table holds each enabled light, whatever a single renderer can see: six were added and
    // one is off, so the one out of range is counted here.
    EXPECT_EQ(Shader::Globals().GetFloat("_LightCount"), 5);
}

// While a pass holds the lights, a renderer keeps the lights that it chose; whatever the choice reads chooses again.
TEST_F(LightingState, AKeptChoiceOfLightsFollowsEachChangeOfTheLightsAndTheRenderer) {
    const auto sun = AddLight(LightType::Directional, {}, 1);
    const auto lamp = AddLight(LightType::Point, {0, 0, 1}, 5);
    const auto renderer = AddRenderer({});
    Lighting::BuildLightTable();
    const int sunAt = Lighting::TableIndexOf(sun.Get()), lampAt = Lighting::TableIndexOf(lamp.Get());
    // The hold lasts as long as this lambda, and the indices are copied out before it ends.
    // Changes between two calls therefore happen while no hold is active.
    const auto held = [&] {
        const Lighting::HeldLights lights;
        return LightsOf(renderer->GetLighting());
    };
    ASSERT_THAT(held(), ElementsAre(sunAt, lampAt));
    const Ref<Transform> lampPlace = lamp->GetTransform(), place = renderer->GetTransform();
    // Each pair holds a change that takes the lamp away from the renderer and one that brings it
    // back. A new input to the choice of lights deserves a pair here, or a stale choice could go
    // unnoticed.
    const std::vector<std::pair<std::function<void()>, std::function<void()>>> changes = {
        {[&] {
             lampPlace->SetPosition({0, 0, 30});
         },
         [&] {
             lampPlace->SetPosition({0, 0, 1});
         }},
        {[&] {
             place->SetPosition({0, 0, -30});
         },
         [&] { place->SetPosition({}); }},
        {[&] { lamp->range = 0.5f; }, [&] { lamp->range = 10; }},
        {[&] { lamp->intensity = 0; }, [&] { lamp->intensity = 5; }},
        {[&] { lamp->color = Color::Black(); }, [&] { lamp->color = Color::White(); }},
        {[&] { lamp->cullingMask = ~1u; }, [&] { lamp->cullingMask = ~0u; }},
        {[&] {
             // Barring layer 3 alone changes nothing for a renderer on layer 0. The lamp drops out
             // only when the renderer moves there, so this pair tests the layer change itself.
             lamp->cullingMask = ~(1u << 3);
             renderer->GetSceneObject()->SetLayer(3);
         },
         [&] {
             renderer->GetSceneObject()->SetLayer(0);
             lamp->cullingMask = ~0u;
         }},
        {[&] { Lighting::perObjectLightLimit = 1; }, [&] { Lighting::perObjectLightLimit = 4; }},
    };
    // The table is not rebuilt in this loop, so the indices stay the same and only the renderer's
    // choice may differ. The undo is checked as well, because a choice that is dropped but not
    // made again would pass the first half.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i].first();
        EXPECT_THAT(held(), ElementsAre(sunAt)) << "change " << i;
        changes[i].second();
        EXPECT_THAT(held(), ElementsAre(sunAt, lampAt)) << "change " << i;
    }
}

// Between the table's build and the frame's last draw, scripts may switch a light off or destroy it.
TEST_F(LightingState, ALightThatGoesAfterTheTableIsBuiltLeavesAnEmptyPlaceThatLightsNothing) {
    const auto sun = AddLight(LightType::Directional, {}, 1);
    const auto lamp = AddLight(LightType::Point, {0, 0, 1}, 5);
    const auto torch = AddLight(LightType::Point, {0, 0, 2}, 3);
    const auto renderer = AddRenderer({});
    Lighting::BuildLightTable();
    const int sunAt = Lighting::TableIndexOf(sun.Get()), torchAt = Lighting::TableIndexOf(torch.Get());
    ASSERT_THAT(LightsOf(renderer->GetLighting()), ElementsAre(sunAt, Lighting::TableIndexOf(lamp.Get()), torchAt));

    lamp->SetEnabled(false);
    EXPECT_EQ(Lighting::TableIndexOf(lamp.Get()), -1);
    // The place is emptied, not removed. Closing the gap would shift the torch to another index
    // while draws still use the old one.
    EXPECT_EQ(std::ranges::count(Lighting::LightTable(), nullptr), 1);
    EXPECT_THAT(LightsOf(renderer->GetLighting()), ElementsAre(sunAt, torchAt));

    // Freed, the torch is not read again: the draws of the frame still choose lights from the same table.
    DestroyNow(torch->GetSceneObject());
    // Collecting releases the destroyed light, so an entry that still pointed to it would dangle
    // when the next choice walks the table.
    Lifetimes::Collect();
    EXPECT_EQ(std::ranges::count(Lighting::LightTable(), nullptr), 2);
    EXPECT_THAT(LightsOf(renderer->GetLighting()), ElementsAre(sunAt));
    EXPECT_EQ(Lighting::TableIndexOf(sun.Get()), sunAt);

    // The main light too: the frame has none from then on.
    sun->SetEnabled(false);
    EXPECT_EQ(Lighting::MainLightIndex(), -1);
    EXPECT_THAT(LightsOf(renderer->GetLighting()), testing::IsEmpty());
}

TEST_F(LightingState, FrustumPlanesFaceInwardsInTheirOrderAndCullBoundsAndLayers) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 2;
    camera->nearClip = 1;
    camera->farClip = 11;
    camera->GetTransform()->SetPosition({0, 0, -1});
    // The square target makes the aspect ratio 1, so the half-width equals the half-height of 2
    // and the side planes all have distance 2.
    camera->targetTexture = MakeRef<RenderTexture>(8, 8);
    // A point p is inside a plane when dot(normal, p) + distance is not negative. The camera
    // stands at z = -1, so near 1 and far 11 become z = 0 and z = 10, giving distances 0 and 10.
    const Frustum frustum = camera->GetFrustum();
    // Left, right, bottom, top, near, far.
    const std::pair<Vector3, float> expected[] = {{{1, 0, 0}, 2},  {{-1, 0, 0}, 2}, {{0, 1, 0}, 2},
                                                  {{0, -1, 0}, 2}, {{0, 0, 1}, 0},  {{0, 0, -1}, 10}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(frustum.planes[i].normal, expected[i].first) << i;
        EXPECT_NEAR(frustum.planes[i].distance, expected[i].second, 1e-4f) << i;
    }
    // Partly visible boxes must be kept: the one at x = 2.5 reaches back to the plane at x = 2,
    // while the one at 3.5 stays beyond it. The far plane at z = 10 splits 10.5 and 11.5 in the
    // same way.
    const std::pair<Bounds, bool> boxes[] = {{{{0, 0, 5}, {1, 1, 1}}, true},     {{{2.5f, 0, 5}, {1, 1, 1}}, true},
                                             {{{3.5f, 0, 5}, {1, 1, 1}}, false}, {{{0, 0, -2}, {1, 1, 1}}, false},
                                             {{{0, 0, 10.5f}, {1, 1, 1}}, true}, {{{0, 0, 11.5f}, {1, 1, 1}}, false}};
    for (const auto& [box, seen] : boxes)
        EXPECT_EQ(frustum.Intersects(box), seen) << box.center.ToString();

    const auto inside = AddRenderer({0, 0, 5}), outside = AddRenderer({9, 0, 5}), hidden = AddRenderer({0, 1, 5});
    hidden->GetSceneObject()->SetLayer(4);
    CullingResults results;
    // The mask has every layer but 4, so the hidden renderer is dropped although it stands in
    // view, and the one at x = 9 fails on the planes.
    Culling::Cull(frustum, ~(1u << 4), results);
    EXPECT_THAT(results.renderers, ElementsAre(inside.Get()));
    static_cast<void>(outside);
}

TEST_F(LightingState, ProbesAreExactAtTheirPlacesBlendedBetweenAndRebuiltInTheBackground) {
    const std::vector<Vector3> positions = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, {4, 4, 4}};
    const auto probes = MakeRef<LightProbes>(positions);
    std::vector<SphericalHarmonics> baked(positions.size());
    // Probe i gets a red of i / 4, so the five values 0, 0.25, 0.5, 0.75 and 1 tell the probes
    // apart.
    for (std::size_t i = 0; i < baked.size(); ++i)
        baked[i].AddAmbient({static_cast<float>(i) / 4, 0, 0, 1});
    probes->SetBaked(baked);
    // Only the second probe is occluded, which lets a point between the first two show blending in
    // occlusion as well as in colour.
    probes->SetOcclusion(std::vector<Vector4>{{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    // A probe takes 27 floats, 9 coefficients for each of 3 colour channels, so 26 cannot be a
    // whole number of probes.
    EXPECT_THROW(probes->SetBakedCoefficients(std::vector<float>(26)), ArgumentException);
    EXPECT_EQ(probes->BakedCoefficients().size(), 5u * 27);

    const auto redAt = [&](Vector3 point) {
        SphericalHarmonics probe;
        Vector4 occlusion;
        probes->GetInterpolatedProbe(point, probe, occlusion);
        return std::pair(probe.Evaluate(Vector3::Up()).r, occlusion.x);
    };
    const auto check = [&] {
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(redAt(positions[i]).first, static_cast<float>(i) / 4, 1e-5f) << i;
        // Halfway between a probe with red 0 and one with 0.25. The exact mix depends on how the
        // space is divided, so only the open range between the two is required.
        const auto [red, occlusion] = redAt({2, 0, 0});
        EXPECT_GT(red, 0.0f);
        EXPECT_LT(red, 0.25f);
        EXPECT_GT(occlusion, 0.0f);
        EXPECT_LT(occlusion, 1.0f);
    };
    check();

    bool rebuilt = false;
    probes->RebuildAsync([&] { rebuilt = true; });
    EXPECT_TRUE(probes->IsRebuilding());
    // The callback is delivered while frames run, so the test must keep stepping; waiting without
    // frames would not end.
    ASSERT_TRUE(frames.RunUntil([&] { return rebuilt; }));
    EXPECT_FALSE(probes->IsRebuilding());
    check();

    PropertyBlock block;
    LightProbes::CopyToBlock(baked[4], {0.5f, 1, 1, 1}, block);
    EXPECT_EQ(block.GetVectorArray("_ProbeSH").size(), 9u);
    // The constant basis function of spherical harmonics is 0.282095. A uniform red of 1 is
    // therefore stored as 1 / 0.282095, about 3.545, and multiplying by the basis gives 1 again.
    EXPECT_NEAR(block.GetVectorArray("_ProbeSH")[0].x, 1 / 0.282095f, 1e-4f);
    EXPECT_EQ(block.GetVector("_ProbeOcclusion").x, 0.5f);
}

TEST_F(LightingState, AmbientHarmonicsGiveTheirColoursInTheirDirections) {
    SphericalHarmonics flat;
    flat.AddAmbient({0.2f, 0.4f, 0.6f, 1});
    const Color side = flat.Evaluate(Vector3::Right());
    EXPECT_NEAR(side.g, 0.4f, 1e-5f);

    // The colours are given for above, the sides and below in that order, so looking forward must
    // return the middle one, green, with no red or blue leaking in.
    const auto trilight = SphericalHarmonics::Trilight({1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1});
    const std::pair<Vector3, Color> directions[] = {
        {Vector3::Up(), {1, 0, 0, 1}}, {{0, -1, 0}, {0, 0, 1, 1}}, {Vector3::Forward(), {0, 1, 0, 1}}};
    for (const auto& [direction, color] : directions) {
        const Color seen = trilight.Evaluate(direction);
        EXPECT_NEAR(seen.r, color.r, 1e-4f);
        EXPECT_NEAR(seen.g, color.g, 1e-4f);
        EXPECT_NEAR(seen.b, color.b, 1e-4f);
    }

    Lighting::fog = true;
    Lighting::fogMode = FogMode::Linear;
    Lighting::fogStartDistance = 10;
    Lighting::fogEndDistance = 30;
    // Linear fog clears as (end - distance) / (end - start): (30 - 20) / (30 - 10) = 0.5. The
    // exponential mode below gives exp(-0.1 * 10).
    EXPECT_EQ(Lighting::FogVisibility(20), 0.5f);
    Lighting::fogMode = FogMode::Exponential;
    Lighting::fogDensity = 0.1f;
    EXPECT_NEAR(Lighting::FogVisibility(10), std::exp(-1.0f), 1e-6f);
}

TEST_F(LightingState, TerrainHeightsAndWeightsAreReadAsWrittenAndSampledInTheWorld) {
    const auto data = MakeRef<TerrainData>(3, 2);
    data->SetSize({20, 10, 20});
    // Heights are fractions of the terrain's height, row by row, and are clamped to 1 on writing:
    // the 2 in the middle row reads back as 1.
    data->SetHeights(0, 0, 3, std::vector<float>{0, 0, 0, 0, 0.5f, 2, 0, 1, 0});
    EXPECT_EQ(data->GetHeights(1, 1, 2, 2), (std::vector<float>{0.5f, 1, 1, 0}));
    EXPECT_THROW(data->GetHeights(2, 2, 2, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(data->SetHeights(0, 0, 2, std::vector<float>(3)), ArgumentException);
    // Three samples a side leave two gaps, so the spacing is 20 / 2 = 10 units.
    EXPECT_EQ(data->HeightmapScale(), Vector3(10, 10, 10));
    EXPECT_NEAR(data->GetInterpolatedHeight(0.5f, 0.5f), 5, 1e-5f);
    // Halfway between the samples 0.5 and 1 the height is 0.75, times 10 units.
    EXPECT_NEAR(data->GetInterpolatedHeight(0.75f, 0.5f), 7.5f, 1e-5f);

    data->SetLayers({TerrainLayer{}, TerrainLayer{}});
    EXPECT_EQ(data->GetAlphamaps(0, 0, 1, 1), (std::vector<float>{1, 0}));
    data->SetAlphamaps(1, 1, 1, std::vector<float>{0.25f, 0.75f});
    // A new list of layers keeps the painted weights, and the added third layer starts at 0.
    data->SetLayers({TerrainLayer{}, TerrainLayer{}, TerrainLayer{}});
    EXPECT_EQ(data->GetAlphamaps(1, 1, 1, 1), (std::vector<float>{0.25f, 0.75f, 0}));
    EXPECT_THROW(data->SetAlphamaps(0, 0, 1, std::vector<float>(2)), ArgumentException);

    const auto terrain = SceneObject::Create("Terrain")->AddComponent<Terrain>();
    terrain->terrainData = data;
    terrain->GetTransform()->SetPosition({-10, 1, -10});
    EXPECT_EQ(Terrain::Active(), terrain);
    // The world point is (10, 10) from the terrain's corner, its middle sample: 0.5 * 10 plus the
    // terrain's own y of 1 gives 6. The point's y of 50 plays no part.
    EXPECT_NEAR(terrain->SampleHeight({0, 50, 0}), 6, 1e-5f);

    // Its collider follows its heights, in world units from its corner.
    const auto collider = terrain->GetSceneObject()->AddComponent<HeightFieldCollider>();
    terrain->SyncCollider();
    EXPECT_NEAR(collider->Field().HeightAt(10, 10), 5, 1e-5f);
    // No explicit sync follows this write; stepping a frame has to carry the new height to the
    // collider.
    data->SetHeights(1, 1, 1, std::vector<float>{1});
    frames.Step();
    EXPECT_NEAR(collider->Field().HeightAt(10, 10), 10, 1e-5f);
}

TEST_F(LightingState, GpuBuffersCheckTheirBoundsAndDrawNothingOnceReleased) {
    EXPECT_THROW(GpuBuffer(GpuBufferKind::Constant, 1, 6), ArgumentException);
    GpuBuffer arguments(GpuBufferKind::Arguments, 2, 20);
    const std::uint32_t second[] = {6, 100, 0, 0, 0};
    // The offset here counts elements: 5 values of 4 bytes reach byte 20, the second record.
    // ArgumentsAt takes its offset in bytes.
    arguments.SetData(std::span<const std::uint32_t>(second), 5);
    EXPECT_EQ(arguments.ArgumentsAt(20).instanceCount, 100u);
    // A record of 20 bytes at 36 would run past the 40 bytes of the buffer. Reading it gives an
    // instance count of 0, while the write below, ending at 44, throws.
    EXPECT_EQ(arguments.ArgumentsAt(36).instanceCount, 0u);
    EXPECT_THROW(arguments.SetData(ByteView(std::vector<std::uint8_t>(8)), 36), ArgumentException);
    arguments.Release();
    EXPECT_FALSE(arguments.IsValid());
    // Even an empty write throws after the release, so callers have to ask IsValid first.
    EXPECT_THROW(arguments.SetData(ByteView()), InvalidOperationException);
}

TEST_F(LightingState, InstancedDrawsReachTheCamerasThatSeeThemForOneFrame) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    const auto material = MakeRef<Material>(Shader::Find("Standard"));
    const std::vector<Matrix4> seen(3, Matrix4::TRS({0, 0, 0}, {}, Vector3::One()));
    const std::vector<Matrix4> behind(3, Matrix4::TRS({0, 0, -50}, {}, Vector3::One()));
    Rendering::DrawMeshInstanced(Mesh::Quad(), material, seen);
    Rendering::DrawMeshInstanced(Mesh::Quad(), material, behind);
    const auto arguments = MakeRef<GpuBuffer>(GpuBufferKind::Arguments, 1, 20);
    Rendering::DrawMeshInstancedIndirect(Mesh::Quad(), material, {{0, 0, 0}, {1, 1, 1}}, arguments, 0, {}, 7);
    // Counts commands, not instances, so the three matrices of the visible call add 1. The batch
    // at z = -50 lies behind the camera at z = -10 and must leave no command.
    const auto count = [] {
        int instanced = 0;
        for (const auto& command : static_cast<RecordingDevice&>(GraphicsDevice::Current()).Commands())
            instanced += std::holds_alternative<CommandBuffer::DrawInstanced>(command);
        return instanced;
    };
    frames.Step();
    EXPECT_EQ(count(), 1);
    frames.Step();
    EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace velk::test
