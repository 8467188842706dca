/*
 * Checks the terrain material in two ways: by reading back the parameters that `TerrainOpt`
 * writes, and by drawing a small terrain and comparing pixels. The picture tests share a scene
 * whose camera covers the terrain exactly, so that a pixel stands for a known patch of ground. A
 * set-up component passes the terrain's data on when its object becomes active, which is why its
 * fields are filled in while the object is inactive. Some of the state written here is global,
 * such as shader arrays, ambient light and the shader level.
 */
#include "base/io/file.h"
#include "render/environment/terrain/improved_builtin_terrain.h"
#include "render/environment/terrain/terrain_color_reprojection.h"
#include "render/environment/terrain/terrain_opt.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

class TerrainMaterial : public RuntimeTest {
protected:
    Ref<TerrainOpt> opt = MakeRef<TerrainOpt>();
    Material material{Shader::Find("Terrain/Splat")};
};

TEST_F(TerrainMaterial, CoordinatesFollowTheControlMapAndTheUnitSize) {
    opt->m_TerrainUnitSize = 100;
    opt->m_TerrainUnit = {2, 2};
    opt->m_TerrainHeight = 50;
    ImprovedTerrainData packed;
    packed.m_Control = MakeRef<Texture2D>(256, 256);
    struct Case {
        TerrainOptFlag flags;
        float f;
    };
    // `f` is the part of the control map left out at its two edges together. With 256 texels, a
    // fixed layer leaves out half a texel a side and the other mode a whole one. A coordinate u is
    // read at u × (1 - f) + f / 2, so u = 0 lands on 0.5 / 256 or on 1 / 256.
    for (const Case c : {Case{TerrainOptFlag::FixedLayer, 1.0f / 256}, Case{TerrainOptFlag::None, 2.0f / 256}}) {
        opt->improvedTerrainLayerData.m_Flags = c.flags;
        opt->ApplyParams(packed, material, nullptr, true);
        EXPECT_EQ(material.IsKeywordEnabled("TERRAIN_FIXED_LAYER"), c.flags == TerrainOptFlag::FixedLayer);
        const Vector4 coord = material.GetVector("_ControlCoordParams");
        EXPECT_EQ(coord.x, 12) << "blocks of 8 units, rounded down";
        EXPECT_FLOAT_EQ(coord.y, 1.0f / 12);
        EXPECT_FLOAT_EQ(coord.z, 1 - c.f);
        EXPECT_FLOAT_EQ(coord.w, c.f / 2);
    }
    EXPECT_EQ(material.GetVector("_TerrainSizeParams"), Vector4(100, 100, 200, 4));
    // The packed data has a control map but no index map, so black takes the place of the index
    // map and nothing is logged.
    EXPECT_EQ(material.GetTexture("_ControlOpt"), Ref<Texture>(packed.m_Control));
    EXPECT_EQ(material.GetTexture("_SplatIndex"), Ref<Texture>(Texture2D::Black()));
    EXPECT_TRUE(log.errors.empty());

    // One value of `f` serves both axes of the control map, so a map of 64 x 32 is reported.
    packed.m_Control = MakeRef<Texture2D>(64, 32);
    opt->ApplyParams(packed, material, nullptr, false);
    EXPECT_THAT(log.errors, testing::ElementsAre("Control texture not square!"));
}

TEST_F(TerrainMaterial, PatchesAreClampedToTheBlocksAndZeroSizesStayFinite) {
    struct Case {
        int count, x, z;
        Vector4 expected;
    };
    for (const Case c :
         {Case{4, 1, 2, {0.25f, 0.5f, 0.25f, 0}}, Case{4, 9, -3, {0.75f, 0, 0.25f, 0}}, Case{0, 3, 3, {0, 0, 1, 0}}}) {
        // The position is clamped to 0 .. count - 1 before it is divided: with a count of 4, 9
        // becomes 3 and gives 0.75, and -3 becomes 0. A count of 0 is taken as 1, so that one
        // patch covers everything and nothing is divided by zero.
        opt->ApplyInstParams(material, c.count, c.x, c.z);
        EXPECT_EQ(material.GetVector("_TerrainPatchInstanceData"), c.expected) << c.count << " " << c.x;
    }
    // A unit size of 0 gives 0 blocks, whose reciprocal would be infinite. The reciprocal has to
    // stay finite while the count itself is still passed on as 0.
    opt->m_TerrainUnitSize = 0;
    opt->ApplyParams(ImprovedTerrainData{}, material, nullptr, true);
    const Vector4 coord = material.GetVector("_ControlCoordParams");
    EXPECT_TRUE(std::isfinite(coord.y));
    EXPECT_EQ(coord.x, 0);
}

TEST_F(TerrainMaterial, TheFirstGlobalWriteFixesEachArrayAt32) {
    opt->improvedTerrainLayerData.m_BaseColors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    // The first write pads two colours to 32 entries with zeros, and even the emission colours,
    // which were left empty, get their 32.
    opt->SetGlobal();
    const auto colors = Shader::Globals().GetVectorArray("_BaseColorsArray");
    ASSERT_EQ(colors.size(), 32u);
    EXPECT_EQ(colors[1], Vector4(0, 0, 1, 1));
    EXPECT_EQ(colors[2], Vector4());
    EXPECT_EQ(Shader::Globals().GetVectorArray("_EmissionColorsArray").size(), 32u);
    EXPECT_FALSE(TerrainOpt::setGlobalVariable);
    // A later write with a single colour replaces entry 0 only. Entry 1 keeps the blue of the
    // first write, so a shorter list doesn't clear what a longer one left. The flag checked above
    // is static and thus shared by all `TerrainOpt` objects.
    opt->improvedTerrainLayerData.m_BaseColors = {{0, 1, 0, 1}};
    opt->SetGlobal();
    EXPECT_EQ(Shader::Globals().GetVectorArray("_BaseColorsArray")[0], Vector4(0, 1, 0, 1));
    EXPECT_EQ(Shader::Globals().GetVectorArray("_BaseColorsArray")[1], Vector4(0, 0, 1, 1));
}

/// A flat 100 x 100 m terrain seen from straight above, red on its left half and blue on its right.
class TerrainPicture : public PixelTest {
protected:
    // Flat white ambient light leaves the layers' own colours in the picture, so that pixels can
    // be compared with plain red, green and blue.
    TerrainPicture() : PixelTest(16) {
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = Color::White();
        data->SetSize({100, 20, 100});
        TerrainLayer red, blue;
        red.diffuseTexture = FlatTexture({1, 0, 0, 1});
        blue.diffuseTexture = FlatTexture({0, 0, 1, 1});
        data->SetLayers({red, blue});
        std::vector<float> weights(8 * 8 * 2);
        // Weights are stored texel by texel with the layers side by side, at (z × 8 + x) × 2 +
        // layer. A texel is 12.5 m wide, so columns 0 to 3 give the first 50 m to red.
        for (int z = 0; z < 8; ++z)
            for (int x = 0; x < 8; ++x)
                weights[static_cast<std::size_t>((z * 8 + x) * 2 + (x < 4 ? 0 : 1))] = 1;
        data->SetAlphamaps(0, 0, 8, weights);
        const auto object = SceneObject::Create("Terrain");
        object->SetLayer(12);
        terrain = object->AddComponent<Terrain>();
        terrain->terrainData = data;

        camera->isMain = true;
        camera->orthographic = true;
        // The size is half the height of the view: 50 shows 100 m, the whole terrain, and each of
        // the 16 pixels covers 6.25 m. Moving the camera or changing the size shifts every pixel
        // position used in the tests below.
        camera->orthographicSize = 50;
        camera->farClip = 100;
        camera->GetTransform()->SetPosition({50, 50, 50});
        camera->GetTransform()->SetEulerAngles({90, 0, 0});
    }

    /// The terrain set up by `opt` to draw with the layer-array shader.
    void SetUpLayerArrays(const Ref<TerrainOpt>& opt) {
        const auto object = SceneObject::Create("Set-up");
        // The object is inactive while the component is added and filled in. Activating it applies
        // the settings, and by then the terrain, the parameters and the material all have to be in
        // place.
        object->SetActive(false);
        const auto setUp = object->AddComponent<ImprovedBuiltinTerrain>();
        setUp->terrain = terrain;
        setUp->terrainOpt = opt;
        terrain->materialTemplate = MakeRef<Material>(Shader::Find("Terrain/Array"));
        object->SetActive(true);
    }

    /// For the documentation.
    static void Save(const Bitmap& picture, const std::string& name) {
        // Without the environment variable nothing is written, so ordinary runs leave no files.
        if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
            File::Replace(std::string(folder) + "/" + name, picture.EncodePng());
    }

    // `data` and `camera` have their values before the constructor's body runs, which relies on
    // both. `terrain` is still null then and is assigned in the body.
    Ref<TerrainData> data = MakeRef<TerrainData>(9, 8);
    Ref<Terrain> terrain;
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(TerrainPicture, TheTerrainIsDrawnWithItsLayersOnceItsMaterialIsSetUp) {
    const auto object = SceneObject::Create("Set-up");
    object->SetActive(false);
    const auto setUp = object->AddComponent<ImprovedBuiltinTerrain>();
    setUp->terrain = terrain;
    setUp->terrainOpt = MakeRef<TerrainOpt>();
    setUp->terrainOpt->m_TerrainUnitSize = 64;
    setUp->terrainOpt->m_ImprovedTerrainData = std::make_shared<ImprovedTerrainData>();
    setUp->lightmapIndex = 3;
    object->SetActive(true);
    // Activation has already passed the distance and the lightmap index on to the terrain; no
    // frame has been drawn yet.
    EXPECT_EQ(terrain->basemapDistance, 5000);
    EXPECT_EQ(terrain->lightmapIndex, 3);
    PropertyBlock splat;
    terrain->GetSplatMaterialPropertyBlock(splat);
    // The parameters arrive in the terrain's property block: 64 units in blocks of 8 make 8
    // blocks. No base map was packed, so the far map falls back to grey.
    EXPECT_EQ(splat.GetVector("_ControlCoordParams").x, 8);
    EXPECT_EQ(splat.GetTexture("_FarBaseMap"), Ref<Texture>(Texture2D::Grey()));
    // Reporting that there is no weather mask shortens the distance from 5000 to 200. That is
    // still beyond all the ground in view, so the layers are what gets drawn.
    setUp->OnWeatherMaskUpdate(false);
    EXPECT_EQ(terrain->basemapDistance, 200);

    const Bitmap picture = DrawFrame();
    Save(picture, "terrain-layers.png");
    EXPECT_EQ(Sketch(picture),
              "rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb "
              "rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb "
              "rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb rrrrrrrrbbbbbbbb");
}

TEST_F(TerrainPicture, TheHeightsAreReprojectedFromAbove) {
    std::vector<float> heights(81);
    // A ramp along x from 0 at the left edge to 1 at the right, the same for each z. Heights are
    // fractions of the terrain's height of 20 m.
    for (int z = 0; z < 9; ++z)
        for (int x = 0; x < 9; ++x)
            heights[static_cast<std::size_t>(z * 9 + x)] = static_cast<float>(x) / 8;
    data->SetHeights(0, 0, 9, heights);
    terrain->GetTransform()->SetPosition({0, 5, 0});
    const auto reprojection = terrain->GetSceneObject()->AddComponent<TerrainColorReprojection>();
    reprojection->albedo = FlatTexture({0, 1, 0, 1});
    // The capture is given a few frames to run before its texture is read.
    frames.StepFrames(3);
    ASSERT_TRUE(reprojection->height);
    EXPECT_EQ(reprojection->height->Width(), 100);
    EXPECT_EQ(Shader::Globals().GetTexture("_GroundFade_TerrainHeightmapTexture"), Ref<Texture>(reprojection->height));
    EXPECT_EQ(Shader::Globals().GetVector("_GroundFade_TerrainPosi"), Vector4(0, 5, 0, 0));
    EXPECT_EQ(Shader::Globals().GetVector("_GroundFade_TerrainSize"), Vector4(100, 100, 0, 0));
    EXPECT_TRUE(terrain->drawInstanced);
    const Bitmap heightsSeen = GraphicsDevice::Current().ReadPixels(reprojection->height, {0, 0, 100, 100});
    Save(heightsSeen, "terrain-heights.png");
    for (const int x : {5, 30, 50, 70, 95}) {
        const Color32 texel = heightsSeen.PixelAt(x, 50);
        // A height is spread over two 8-bit channels: red holds the coarse part and green the next
        // 1/255 of it. For 0.505 the red is 128, and green carries the remaining 0.775 of a step.
        const float h = (static_cast<float>(texel.r) + static_cast<float>(texel.g) / 255) / 255;
        // Texel x has its centre at (x + 0.5) / 100 of the width, and on this ramp the height is
        // the same fraction. The terrain's offset of 5 m must not show up in it.
        EXPECT_NEAR(h, (static_cast<float>(x) + 0.5f) / 100, 0.03f) << x;
    }
    for (const auto& camera : Camera::All())
        EXPECT_NE(camera->GetSceneObject()->Name(), "testCamera") << "the capture camera goes afterwards";
}

TEST_F(TerrainPicture, WhatStandsOnTheTerrainFadesIntoItsColourTowardsTheGround) {
    terrain->GetTransform()->SetPosition({0, 5, 0});
    const auto reprojection = terrain->GetSceneObject()->AddComponent<TerrainColorReprojection>();
    // Green appears in neither of the terrain's layers, so a green board can only have got its
    // colour from this albedo.
    reprojection->albedo = FlatTexture({0, 1, 0, 1});
    frames.StepFrames(3);
    // Two red boards seen from above, one just over the ground on the left, one high above it on the right.
    for (const auto& [x, height] : {std::pair{25.0f, 5.2f}, {75.0f, 9.0f}}) {
        const auto board = SceneObject::Create("Board")->AddComponent<MeshRenderer>();
        board->mesh = Mesh::Quad();
        board->GetTransform()->SetPosition({x, height, 50});
        // A quad stands upright, so it is turned by 90 degrees to lie flat under the camera.
        // Culling is switched off below, which makes it visible whichever side ends up on top.
        board->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        board->GetTransform()->SetLocalScale({30, 30, 1});
        board->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
        board->SharedMaterial()->state.cullBack = false;
        board->SharedMaterial()->SetColor("_Color", {1, 0, 0, 1});
        // The ground lies at 5 m, so the left board is 0.2 m above it, inside the fade of 1 m, and
        // the right one at 4 m is well outside.
        board->SharedMaterial()->SetFloat("_GroundFadeHeight", 1);
        board->SharedMaterial()->SetKeyword("GROUND_FADE_ON", true);
    }
    const Bitmap picture = DrawFrame();
    // A sketch has 16 letters and a space to a row, hence the 17. Row 7 from the top lies at z =
    // 53 m. Pixel 4 is at x = 28 m and pixel 12 at x = 78 m, each over one of the boards, which
    // reach 15 m from their centres.
    const auto letter = [&](int px) { return Sketch(picture)[static_cast<std::size_t>(7 * 17 + px)]; };
    EXPECT_EQ(letter(4), 'g') << "0.2 m over the ground: mostly the terrain's green";
    EXPECT_EQ(letter(12), 'r') << "4 m over it: its own red";
}

/// A flat colour in every slice of an array, one colour a slice.
Ref<Texture2DArray> SliceColours(const std::vector<Color>& colours) {
    const auto array = MakeRef<Texture2DArray>(4, 4, static_cast<int>(colours.size()));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        Bitmap slice = Bitmap::OfSize(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                slice.PixelAt(x, y) = Color32::From(colours[i]);
        array->SetSlice(static_cast<int>(i), slice);
    }
    // The slices are filled first and applied together, before the array is handed to a material.
    array->Apply();
    return array;
}

TEST_F(TerrainPicture, EightLayersInBlocksOfFourShowWhereTheirWeightIsOneAndTheFarMapBeyondItsDistance) {
    // A layer of each colour of the sketch, and two blocks to a side: the terrain's unit of 16 in blocks of 8.
    const std::string letters = ".rgybmcw";
    std::vector<Color> colours;
    // The bits of i are red, green and blue, in the order of the letters above: 3 is red and
    // green, which is 'y', and 6 is green and blue, which is 'c'.
    for (int i = 0; i < 8; ++i)
        colours.push_back({static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), static_cast<float>(i >> 2), 1});
    const auto opt = MakeRef<TerrainOpt>();
    opt->m_TerrainUnitSize = 16;
    auto& layers = opt->improvedTerrainLayerData;
    layers.m_BaseMaps = SliceColours(colours);
    // This colour is a normal that points straight up, so the normal maps don't change the
    // shading.
    layers.m_NormalMaps = SliceColours(std::vector<Color>(8, Color{0.5f, 0.5f, 1, 0}));
    for (int i = 0; i < 8; ++i) {
        layers.m_BaseColors.push_back({1, 1, 1, 1});
        layers.m_SplatInfosArray.push_back({0.125f, 0.125f, 0, 0});
        layers.m_BumpSmoothScales.push_back({1, 1, 0, 0});
    }
    // The four layers of each block, one in each channel, and each block's quarters weighted to one of them.
    const int blockLayers[2][2][4] = {{{0, 1, 2, 3}, {4, 5, 6, 7}}, {{7, 6, 5, 4}, {3, 2, 1, 0}}};
    // Takes a position from 0 to 1 and returns the layer expected there and its channel. For u =
    // 0.3 and v = 0.6 the block is (0, 1). Within it u is in the second half and v in the first,
    // so the quarter is 1 and the layer is 6. Both the control map and the expected picture come
    // from this one function.
    const auto layerAt = [&](float u, float v) {
        const int bx = u < 0.5f ? 0 : 1, bz = v < 0.5f ? 0 : 1;
        const int quarter = (std::fmod(u, 0.5f) < 0.25f ? 0 : 1) + (std::fmod(v, 0.5f) < 0.25f ? 0 : 2);
        return std::pair{blockLayers[bz][bx][quarter], quarter};
    };
    auto packed = std::make_shared<ImprovedTerrainData>();
    const auto index = MakeRef<Texture2D>(2, 2);
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 2; ++x) {
            const int* four = blockLayers[z][x];
            // Dividing by 255 makes an 8-bit channel hold the layer's number itself.
            index->SetPixel(x, z, Color{four[0] / 255.0f, four[1] / 255.0f, four[2] / 255.0f, four[3] / 255.0f});
        }
    // Layer numbers must not be blended: halfway between 0 and 7 a filtered read would name a
    // layer that has nothing to do with either.
    index->filterMode = FilterMode::Point;
    index->Apply();
    // 64 texels a side, read a texel in from each edge: each texel holds the weights where its centre maps to.
    const int side = 64;
    const auto control = MakeRef<Texture2D>(side, side);
    const float f = 2.0f / side;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            // The inverse of the shader's mapping u × (1 - f) + f / 2. Without it the borders
            // between the quarters would be shifted in the picture. The outermost texels map
            // slightly outside 0 to 1, such as -0.008 for texel 0, and the pixel centres don't
            // reach them.
            const auto back = [&](int t) { return ((static_cast<float>(t) + 0.5f) / side - f / 2) / (1 - f); };
            Color weights{0, 0, 0, 0};
            const int channel = layerAt(back(x), back(z)).second;
            (channel == 0 ? weights.r : channel == 1 ? weights.g : channel == 2 ? weights.b : weights.a) = 1;
            control->SetPixel(x, z, weights);
        }
    control->filterMode = FilterMode::Point;
    control->Apply();
    packed->m_Control = control;
    packed->m_SplatIndex = index;
    packed->m_BaseMap = FlatTexture({0.5f, 0.5f, 0.5f, 1});
    opt->m_ImprovedTerrainData = packed;
    SetUpLayerArrays(opt);

    std::string expected;
    // Rows run from the top down, as in a sketch, while z grows upwards; so the loop starts at 15.
    // The top row comes out as "mmmmbbbbrrrr....".
    for (int py = 15; py >= 0; --py) {
        for (int px = 0; px < 16; ++px)
            expected += letters[static_cast<std::size_t>(
                layerAt((static_cast<float>(px) + 0.5f) / 16, (static_cast<float>(py) + 0.5f) / 16).first)];
        expected += py > 0 ? " " : "";
    }
    const Bitmap layered = DrawFrame();
    Save(layered, "terrain-array.png");
    EXPECT_EQ(Sketch(layered), expected);

    // The camera stands 50 m above the middle: beyond 60 m, in the corners, the far base map's grey shows.
    terrain->basemapDistance = 60;
    const Bitmap far = DrawFrame();
    // The centre of a corner pixel is about 66 m to the side of the camera and 83 m away from it,
    // which is beyond the 60 m.
    for (const auto& [px, py] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) {
        const Color32 corner = far.PixelAt(px, py);
        EXPECT_NEAR(corner.r, 128, 3) << px << " " << py;
        EXPECT_NEAR(corner.g, 128, 3) << px << " " << py;
    }
    // The middle pixels are about 50.2 m away, within the distance, so they have to match the
    // earlier picture exactly.
    EXPECT_EQ(far.PixelAt(7, 7), layered.PixelAt(7, 7));
    EXPECT_EQ(far.PixelAt(8, 8), layered.PixelAt(8, 8));
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(TerrainPicture, TheCheapLevelOfTheLayerArraysLeavesTheLayersEmissionAndNormalsOut) {
    // One layer everywhere, dark grey, whose emission adds green.
    const auto opt = MakeRef<TerrainOpt>();
    opt->m_TerrainUnitSize = 16;
    auto& layers = opt->improvedTerrainLayerData;
    layers.m_Flags = TerrainOptFlag::FixedLayer;
    // All slices are the same, so the result doesn't depend on which layer the missing control and
    // index maps select.
    layers.m_BaseMaps = SliceColours(std::vector<Color>(4, Color{0.2f, 0.2f, 0.2f, 1}));
    layers.m_NormalMaps = SliceColours(std::vector<Color>(4, Color{0.5f, 0.5f, 1, 0}));
    layers.m_EmissionMaps = SliceColours(std::vector<Color>(4, Color::White()));
    for (int i = 0; i < 4; ++i) {
        layers.m_BaseColors.push_back({1, 1, 1, 1});
        layers.m_SplatInfosArray.push_back({0.125f, 0.125f, 0, 0});
        layers.m_BumpSmoothScales.push_back({1, 1, 0, 0});
        layers.m_EmissionColors.push_back({0, 0.6f, 0, 1});
    }
    opt->m_ImprovedTerrainData = std::make_shared<ImprovedTerrainData>();
    SetUpLayerArrays(opt);

    const Color32 full = DrawFrame().PixelAt(8, 8);
    // The limit is global and would carry over to later drawings, so it is raised again before the
    // first check.
    QualitySettings::globalMaximumShaderLOD = 100;
    const Color32 cheap = DrawFrame().PixelAt(8, 8);
    QualitySettings::globalMaximumShaderLOD = 1000;
    // An emission of 0.6 adds about 153 to the green channel, well over the 100 asked for. Red
    // gets no emission and has to agree between the two levels, and without emission green equals
    // red again.
    EXPECT_GT(full.g, cheap.g + 100) << "the emission shows at the full level only";
    EXPECT_EQ(cheap.r, cheap.g);
    EXPECT_NEAR(cheap.r, full.r, 2);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace velk::test
