/*
 * Checks which shadow settings are resolved from the engine's quality values, the pipeline asset,
 * the light and the camera, and then what those settings do to a drawn picture. The first fixture
 * calls ShadowSettings::For and compares numbers, without drawing. The second draws a floor under
 * casters that the camera does not see and compares the brightness of chosen floor points between
 * frames. The settings are static and the reader remembers what it saw last, so both fixtures hold
 * a KeepShadowValues, and the order of assignments and looks matters within a test.
 */
#include "runtime/graphics/shadows.h"

#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/rendering.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// Puts the engine's and the pipeline's shadow values back as they were, and the reader's memory of them.
struct KeepShadowValues {
    // The member initialisers below have copied the current values by the time this body runs.
    // Forgetting then makes the first look of a test a fresh one, not a comparison with what an
    // earlier test left.
    KeepShadowValues() { ShadowSettings::Forget(); }
    ~KeepShadowValues() {
        QualitySettings::shadows = shadows;
        QualitySettings::shadowDistance = distance;
        QualitySettings::shadowCascades = cascades;
        QualitySettings::shadowResolution = resolution;
        QualitySettings::shadowProjection = projection;
        QualitySettings::shadowmaskMode = shadowmask;
        RenderPipelineAsset::current = pipeline;
        // Comes after the values are back, so that restoring them is not taken for a change by
        // whoever resolves settings next.
        ShadowSettings::Forget();
    }
    // Saved by the initialiser, so the object must exist before anything is changed. In the
    // fixtures it is a member, constructed before the body of their constructor assigns the test's
    // values.
    ShadowQuality shadows = QualitySettings::shadows;
    float distance = QualitySettings::shadowDistance;
    int cascades = QualitySettings::shadowCascades;
    ShadowResolution resolution = QualitySettings::shadowResolution;
    ShadowProjection projection = QualitySettings::shadowProjection;
    ShadowmaskMode shadowmask = QualitySettings::shadowmaskMode;
    Ref<RenderPipelineAsset> pipeline = RenderPipelineAsset::current;
};

class ShadowSettingsTest : public RuntimeTest {
protected:
    ShadowSettingsTest() {
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        // Nearer than some of the distances asked for later, so that the camera's bound can be
        // seen: 900 resolves to 200.
        camera->farClip = 200;
        sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->shadows = LightShadows::Soft;
        RenderPipelineAsset::current = nullptr;
        QualitySettings::shadows = ShadowQuality::All;
        QualitySettings::shadowDistance = 50;
        QualitySettings::shadowCascades = 2;
        QualitySettings::shadowResolution = ShadowResolution::High;
    }

    // Calling this is also a look at both stores: what changed since the previous call is settled
    // here, so a call matters even where its result is dropped.
    ShadowSettings Resolve() const { return ShadowSettings::For(*camera, sun.Get()); }

    KeepShadowValues kept;
    Ref<Camera> camera;
    Ref<Light> sun;
};

TEST_F(ShadowSettingsTest, WithoutAPipelineTheEngineSaysAndTheLightAndCameraBoundIt) {
    ShadowSettings s = Resolve();
    EXPECT_TRUE(s.drawn && s.soft);
    EXPECT_EQ(s.cascades, 2);
    EXPECT_EQ(s.distance, 50);
    EXPECT_EQ(s.resolution, 2048);

    struct Case {
        ShadowQuality quality;
        LightShadows light;
        float distance;
        bool drawn, soft;
    };
    // Each row departs in one respect from the drawn and soft state checked above. Hard edges on
    // either side, quality or light, are enough to rule out soft ones, and a distance of zero
    // turns shadows off altogether.
    for (const Case c : {Case{ShadowQuality::HardOnly, LightShadows::Soft, 50, true, false},
                         Case{ShadowQuality::All, LightShadows::Hard, 50, true, false},
                         Case{ShadowQuality::Disable, LightShadows::Soft, 50, false, false},
                         Case{ShadowQuality::All, LightShadows::None, 50, false, false},
                         Case{ShadowQuality::All, LightShadows::Soft, 0, false, false}}) {
        QualitySettings::shadows = c.quality;
        QualitySettings::shadowDistance = c.distance;
        sun->shadows = c.light;
        s = Resolve();
        EXPECT_EQ(s.drawn, c.drawn) << static_cast<int>(c.quality) << " " << static_cast<int>(c.light);
        EXPECT_EQ(s.soft, c.soft) << static_cast<int>(c.quality) << " " << static_cast<int>(c.light);
    }
    EXPECT_FALSE(ShadowSettings::For(*camera, nullptr).drawn) << "no main light";

    QualitySettings::shadows = ShadowQuality::All;
    QualitySettings::shadowDistance = 900;
    EXPECT_EQ(Resolve().distance, 200) << "no further than the camera sees";
    // Counts come down to the nearest of 1, 2 and 4: 3 gives 2 and 9 gives 4, while 0 is raised to
    // 1.
    for (const auto& [count, expected] : {std::pair{0, 1}, {1, 1}, {3, 2}, {4, 4}, {9, 4}}) {
        QualitySettings::shadowCascades = count;
        EXPECT_EQ(Resolve().cascades, expected) << count;
    }
}

TEST_F(ShadowSettingsTest, OfTwoStoresTheOneChangedLastHoldsSettingBySetting) {
    const auto pipeline = MakeRef<RenderPipelineAsset>();
    pipeline->m_ShadowDistance = 120;
    pipeline->m_ShadowCascadeCount = 4;
    pipeline->m_MainLightShadowmapResolution = ShadowResolutionSetting::_1024;
    pipeline->m_SoftShadowsSupported = true;
    RenderPipelineAsset::current = pipeline;
    // No look has been taken since the memory was cleared, so neither store counts as changed
    // later. The pipeline's 120, 4 and 1024 hold against the engine's 50, 2 and 2048.
    ShadowSettings s = Resolve();
    EXPECT_EQ(s.distance, 120) << "the pipeline's own values hold at first";
    EXPECT_EQ(s.cascades, 4);
    EXPECT_EQ(s.resolution, 1024);

    // The engine's quality turns shadows off later: off, however the pipeline's switch stands.
    QualitySettings::shadows = ShadowQuality::Disable;
    // Both engine values differ from the last look while the pipeline's are untouched, so the
    // engine decides these two settings from here on.
    QualitySettings::shadowDistance = 0;
    EXPECT_FALSE(Resolve().drawn);
    // A pipeline quality applied after that turns them on again at its distance.
    pipeline->m_MainLightShadowsSupported = false;
    // The look between the two assignments is needed for its effect, not its result: it records
    // the switch as off, so that turning it on afterwards is a change of its own.
    Resolve();
    pipeline->m_MainLightShadowsSupported = true;
    pipeline->m_ShadowDistance = 60;
    s = Resolve();
    EXPECT_TRUE(s.drawn);
    EXPECT_EQ(s.distance, 60);
    // The engine's step from All to Disable was the last change that concerns soft edges. The
    // pipeline's soft switch has not moved since, so turning its shadows on again does not bring
    // them back.
    EXPECT_FALSE(s.soft) << "soft edges were last forbidden by the engine";
    // A closer distance asked of the engine wins, the other settings stay the pipeline's.
    QualitySettings::shadowDistance = 8;
    s = Resolve();
    EXPECT_EQ(s.distance, 8);
    EXPECT_EQ(s.cascades, 4);
    EXPECT_EQ(s.resolution, 1024);
    // Settings are settled one by one: this moves the resolution to the engine, while the cascades
    // remain the pipeline's.
    QualitySettings::shadowResolution = ShadowResolution::VeryHigh;
    EXPECT_EQ(Resolve().resolution, 4096);

    // The pipeline's older three-way cascade field is a write of its cascades too.
    pipeline->m_ShadowCascades = ShadowCascadesOption::TwoCascades;
    EXPECT_EQ(Resolve().cascades, 2);
    // The two cascade fields compete by time as well: the option gave 2 over the earlier count of
    // 4, and the count written now gives 1.
    pipeline->m_ShadowCascadeCount = 1;
    EXPECT_EQ(Resolve().cascades, 1);
    // Changed together between two looks: the pipeline's.
    pipeline->m_ShadowDistance = 30;
    // Written last, yet it does not win: the order of writes between two looks is not seen, only
    // that both stores changed. The 90 is still kept and shows once the pipeline is gone.
    QualitySettings::shadowDistance = 90;
    EXPECT_EQ(Resolve().distance, 30);

    RenderPipelineAsset::current = nullptr;
    EXPECT_EQ(Resolve().distance, 90) << "without a pipeline, the engine's";
}

/// A white floor under a sun that shines almost straight down, seen from above at a slant. Hard edges, and no
/// pipeline: the engine's values say what is drawn.
class ShadowPictureTest : public PixelTest {
protected:
    ShadowPictureTest() : PixelTest(128) {
        RenderPipelineAsset::current = nullptr;
        QualitySettings::shadows = ShadowQuality::All;
        // Has to reach the farthest caster in these tests, the block at z 90, which is over 90
        // units from the camera.
        QualitySettings::shadowDistance = 120;
        QualitySettings::shadowCascades = 4;
        QualitySettings::shadowResolution = ShadowResolution::High;
        QualitySettings::shadowProjection = ShadowProjection::StableFit;
        Lighting::ambientMode = AmbientMode::Flat;
        // Flat and above zero, so shadowed floor is dark but not black. The tests therefore
        // compare a shadow with a fraction of the lit brightness and not with zero.
        Lighting::ambientColor = {0.2f, 0.2f, 0.2f, 1};

        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 6, -4});
        // Aims at the floor point (0, 0, 6), around which the near casters and their shadows are
        // placed.
        camera->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(0, 0, 6) - Vector3(0, 6, -4)));
        camera->clearMode = ClearMode::Color;
        camera->farClip = 300;
        camera->isMain = true;
        // What is on layer 5 casts shadows but is not seen.
        camera->cullingMask = ~(1u << 5);

        sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->shadows = LightShadows::Hard;
        sun->GetTransform()->SetRotation(Quaternion::LookRotation(SUN));

        const auto floor = SceneObject::Create("Floor")->AddComponent<MeshRenderer>();
        floor->mesh = Mesh::Quad();
        // The quad is turned to lie flat and reaches from z -50 to 250 and 150 to either side, so
        // the sampled points, near and far, fall on it.
        floor->GetTransform()->SetPosition({0, 0, 100});
        floor->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        floor->GetTransform()->SetLocalScale({300, 300, 1});
        floor->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
    }

    /// A caster on the hidden layer.
    Ref<MeshRenderer> AddCaster(const Ref<Mesh>& mesh, Vector3 position, Vector3 scale) {
        const auto caster = SceneObject::Create("Caster")->AddComponent<MeshRenderer>();
        // On this layer the caster never covers the floor in the picture, so a dark pixel there
        // means shadow and not the caster itself.
        caster->GetSceneObject()->SetLayer(5);
        caster->mesh = mesh;
        caster->GetTransform()->SetPosition(position);
        caster->GetTransform()->SetLocalScale(scale);
        // A material for each caster, so that a test can change its keywords or texture without
        // touching the floor.
        caster->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
        return caster;
    }

    /// Where a caster's point at `above` shadows the floor.
    static Vector3 OnFloor(Vector3 above) { return above + SUN.Normalized() * (-above.y / SUN.Normalized().y); }

    float At(const Bitmap& picture, Vector3 world) const {
        // Uses the camera as it stands now, so it must not have moved since the picture was drawn.
        // The point has to be in view, as the pixel is not clamped here.
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return Brightness(picture.PixelAt(Math::ToInt(screen.x), Math::ToInt(screen.y)).ToColor());
    }

    // Need not be of unit length, as OnFloor normalises it, but y must not be zero because OnFloor
    // divides by it. A caster's point at height 1 shadows the floor 0.05 further along x and 0.1
    // along z.
    static constexpr Vector3 SUN{0.05f, -1, 0.1f};

    KeepShadowValues kept;
    Ref<Camera> camera;
    Ref<Light> sun;
};

TEST_F(ShadowPictureTest, ACutOutCastsItsCutOutShape) {
    // A flat quad over the floor, its left half opaque and its right half cut away.
    const auto texture = MakeRef<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color::White());
    texture->SetPixel(1, 0, {1, 1, 1, 0});
    // With smoothing between the two texels the alpha would fade across the quad, and the cut at
    // 0.5 would no longer follow the texel edge exactly.
    texture->filterMode = FilterMode::Point;
    texture->Apply();
    const Vector3 center(0, 1.5f, 3);
    const auto quad = AddCaster(Mesh::Quad(), center, {2, 2, 1});
    // Laid flat to face the sun. Left upright, it would be almost edge-on to the light and cast
    // little more than a line.
    quad->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
    quad->SharedMaterial()->SetTexture("_MainTex", texture);
    quad->SharedMaterial()->SetFloat("_Cutoff", 0.5f);
    quad->shadowCastingMode = ShadowCastingMode::TwoSided;
    // From height 1.5 the shadow shifts by 0.075 along x and 0.15 along z, so the right point
    // (0.5, 1.5, 3) lands at (0.575, 0, 3.15).
    const Vector3 left = OnFloor(center - Vector3(0.5f, 0, 0)), right = OnFloor(center + Vector3(0.5f, 0, 0));

    // Drawn with the texture and the cutoff already set but the keyword off, so the keyword is the
    // one difference between the two frames.
    const Bitmap solid = DrawFrame();
    quad->SharedMaterial()->SetKeyword("_ALPHATEST_ON", true);
    const Bitmap cut = DrawFrame();
    // A point 3 to the side, well past the quad's half width of 1, gives the brightness of open
    // floor in the same frame.
    const float lit = At(cut, OnFloor(center + Vector3(3, 0, 0)));

    EXPECT_LT(At(solid, right), 0.5f * lit) << "without the cut-out, the whole square";
    EXPECT_LT(At(cut, left), 0.5f * lit);
    EXPECT_NEAR(At(cut, right), lit, 0.02f) << "the cut half lets the light through";
}

TEST_F(ShadowPictureTest, WithFourCascadesANearShadowStaysSharpAndAFarOneIsStillDrawn) {
    // A post near the camera, thin against the whole distance, and a block far off.
    const Vector3 post(0, 1, 2), block(0, 4, 90);
    AddCaster(SphereMesh(), post, {0.4f, 2, 0.4f});
    AddCaster(SphereMesh(), block, {12, 8, 12});
    // A small map makes the number of cascades tell: texels are scarce enough for the thin post to
    // suffer when one cascade covers all 120 units.
    QualitySettings::shadowResolution = ShadowResolution::Low;
    const Vector3 postShadow = OnFloor(post), blockShadow = OnFloor(block);
    // The post's shadow is centred at (0.05, 0, 2.1), which puts this point at (0.5, 0, 2.1),
    // beside the shadow if its edge is sharp and inside the blur if it is not.
    const Vector3 besidePost = postShadow + Vector3(0.45f, 0, 0);

    QualitySettings::shadowCascades = 1;
    const Bitmap one = DrawFrame();
    QualitySettings::shadowCascades = 4;
    const Bitmap four = DrawFrame();
    // Last, because it switches shadows off for good. It gives the unshadowed brightness of the
    // very same pixels, so differences in shading across the floor cancel out.
    QualitySettings::shadows = ShadowQuality::Disable;
    const Bitmap none = DrawFrame();

    EXPECT_LT(At(four, postShadow), 0.5f * At(none, postShadow));
    EXPECT_NEAR(At(four, besidePost), At(none, besidePost), 0.02f) << "the edge is within half a metre";
    EXPECT_LT(At(four, blockShadow), 0.5f * At(none, blockShadow)) << "the last cascade reaches the block";
    // One cascade spreads the same map over the whole distance: the post's shadow is lost or smeared.
    EXPECT_TRUE(At(one, postShadow) > 0.5f * At(none, postShadow) ||
                std::abs(At(one, besidePost) - At(none, besidePost)) > 0.02f);
}

TEST_F(ShadowPictureTest, ShadowsAreOffAtTheLowestShadowQualityAndOnAtTheHighest) {
    const Vector3 center(0, 1, 3);
    AddCaster(SphereMesh(), center, {1, 2, 1});
    const Vector3 shadow = OnFloor(center);
    // The pipeline as the shadow quality's lowest and highest rows leave it, after the engine's own default.
    const auto pipeline = MakeRef<RenderPipelineAsset>();
    RenderPipelineAsset::current = pipeline;
    const auto apply = [&](bool on, float distance, int cascades, ShadowResolutionSetting resolution) {
        pipeline->m_ShadowDistance = distance;
        pipeline->m_ShadowCascadeCount = cascades;
        pipeline->m_MainLightShadowsSupported = on;
        pipeline->m_MainLightShadowmapResolution = resolution;
    };
    // The engine's values still say All at 120 units, so an unshadowed frame here shows that the
    // pipeline's decide.
    apply(false, 0, 1, ShadowResolutionSetting::_256);
    const Bitmap lowest = DrawFrame();
    apply(true, 120, 4, ShadowResolutionSetting::_2048);
    const Bitmap highest = DrawFrame();
    EXPECT_LT(At(highest, shadow), 0.5f * At(lowest, shadow));
    // Open floor must not change with the quality, which rules out a frame that is darker as a
    // whole.
    EXPECT_NEAR(At(highest, shadow + Vector3(3, 0, 0)), At(lowest, shadow + Vector3(3, 0, 0)), 0.02f);
}

TEST_F(ShadowPictureTest, AnInstancedDrawCastsItsInstancesWhenItAsksTo) {
    // Two instanced batches of two posts each on the hidden layer, side by side; only the left one asks to cast.
    const auto material = MakeRef<Material>(Shader::Find("Standard"));
    const auto posts = [](float x) {
        return std::vector<Matrix4>{Matrix4::TRS({x, 1, 2}, {}, {0.6f, 2, 0.6f}),
                                    Matrix4::TRS({x, 1, 5}, {}, {0.6f, 2, 0.6f})};
    };
    const std::vector<Matrix4> casting = posts(-2), silent = posts(2);
    const auto draw = [&](bool cast) {
        // Both batches are handed over again for each frame, so the two frames differ in nothing
        // but the left batch's last argument. Layer 5 keeps the posts themselves out of the
        // picture.
        Rendering::DrawMeshInstanced(SphereMesh(), material, casting, {}, 5, cast);
        Rendering::DrawMeshInstanced(SphereMesh(), material, silent, {}, 5, false);
        return DrawFrame();
    };
    const Bitmap plain = draw(false), cast = draw(true);
    for (const Vector3 post : {Vector3(-2, 1, 2), Vector3(-2, 1, 5)})
        EXPECT_LT(At(cast, OnFloor(post)), 0.5f * At(plain, OnFloor(post))) << post.z;
    for (const Vector3 post : {Vector3(2, 1, 2), Vector3(2, 1, 5)})
        EXPECT_NEAR(At(cast, OnFloor(post)), At(plain, OnFloor(post)), 0.02f) << "asked for no shadow";
}

TEST_F(ShadowPictureTest, SoftEdgesFadeAcrossTheirMapsTexelsWhereHardOnesStep) {
    // One cascade of a small map over the whole distance: texels of about a metre, and a block casting across them.
    const Vector3 block(0, 1, 6);
    AddCaster(SphereMesh(), block, {3, 2, 3});
    QualitySettings::shadowCascades = 1;
    QualitySettings::shadowResolution = ShadowResolution::Low;
    // Counts samples, not distinct pixels: steps of 0.05 over 12 units make about 240, and
    // neighbours may read the same pixel. Counts are comparable because the camera and the path
    // stay the same.
    const auto edgePixels = [&](const Bitmap& picture, const Bitmap& unlit) {
        // Along the floor through the shadow's middle, the pixels that are neither lit nor shadowed.
        const Vector3 middle = OnFloor(block);
        const float dark = At(picture, middle), lit = At(unlit, middle);
        int between = 0;
        for (float x = -6; x <= 6; x += 0.05f) {
            const float seen = At(picture, middle + Vector3(x, 0, 0));
            // Adds one for a brightness strictly inside the middle 60 percent of the range. With
            // dark at 0.2 and lit at 1.0, that is between 0.36 and 0.84.
            between += seen > dark + 0.2f * (lit - dark) && seen < lit - 0.2f * (lit - dark);
        }
        return between;
    };
    const Bitmap hard = DrawFrame();
    sun->shadows = LightShadows::Soft;
    const Bitmap soft = DrawFrame();
    // The light still asks for soft edges here, so the quality alone has to bring the hard ones
    // back.
    QualitySettings::shadows = ShadowQuality::HardOnly;
    const Bitmap allowedHard = DrawFrame();
    sun->shadows = LightShadows::None;
    // The light casts nothing now, which gives the lit reference that the counts for the three
    // earlier frames need.
    const Bitmap none = DrawFrame();
    // The extra 10 keeps the check meaningful when the hard edge has next to no samples in
    // between, where twice its count would be easy to exceed.
    EXPECT_GT(edgePixels(soft, none), 2 * edgePixels(hard, none) + 10);
    EXPECT_EQ(edgePixels(allowedHard, none), edgePixels(hard, none)) << "soft edges not allowed: hard";
}

TEST_F(ShadowPictureTest, TheDistanceShadowMaskTradesTheBakedShadowForTheRealTimeOneWithinItsReach) {
    const Vector3 center(0, 1, 3);
    AddCaster(SphereMesh(), center, {1, 2, 1});
    // In the caster's real-time shadow, and in the open beside it, about 12 m from the camera.
    const Vector3 shadow = OnFloor(center), sunlit(4, 0, 6);
    // Probes over the floor that baked the sun as a quarter seen; with nothing occluded, the reference frame.
    std::vector<Vector3> probes;
    // Eight probes in a row along z, from -40 to 240, so that both sampled points lie between
    // probes.
    for (float z = -40; z <= 240; z += 40)
        probes.push_back({0, 1, z});
    LightProbes::scene = MakeRef<LightProbes>(probes);
    const Bitmap unbaked = DrawFrame();
    // One entry for each probe, with the same quarter in all four channels, so the result does not
    // depend on which channel the sun reads.
    LightProbes::scene->SetOcclusion(std::vector(probes.size(), Vector4(0.25f, 0.25f, 0.25f, 0.25f)));
    const auto frame = [&](ShadowmaskMode mode, ShadowQuality shadows, float distance) {
        QualitySettings::shadowmaskMode = mode;
        QualitySettings::shadows = shadows;
        QualitySettings::shadowDistance = distance;
        return DrawFrame();
    };
    const Bitmap masked = frame(ShadowmaskMode::Shadowmask, ShadowQuality::All, 120);
    const Bitmap distance = frame(ShadowmaskMode::DistanceShadowmask, ShadowQuality::All, 120);
    // The sunlit point is about 12.3 from the camera, so a distance of 8 leaves it outside the
    // real-time shadows' reach, where 120 above had it inside.
    const Bitmap beyond = frame(ShadowmaskMode::DistanceShadowmask, ShadowQuality::All, 8);
    const Bitmap off = frame(ShadowmaskMode::Shadowmask, ShadowQuality::Disable, 120);
    // The probes are not among the values that the fixture puts back, so they are cleared here,
    // once the last picture is drawn.
    LightProbes::scene = {};

    const float lit = At(unbaked, sunlit), baked = At(masked, sunlit);
    EXPECT_LT(baked, 0.6f * lit) << "the plain shadow mask darkens the light everywhere";
    EXPECT_NEAR(At(distance, sunlit), lit, 0.02f) << "within the shadow distance only the real-time shadow counts";
    EXPECT_LT(At(distance, shadow), 0.6f * lit) << "and it is still drawn";
    EXPECT_NEAR(At(beyond, sunlit), baked, 0.02f) << "beyond the shadow distance the baked one does";
    EXPECT_NEAR(At(off, sunlit), baked, 0.02f) << "without real-time shadows the baked one stays";
    // With real-time shadows off, the caster's spot is no darker than open floor, as the probes
    // hold the same occlusion everywhere.
    EXPECT_NEAR(At(off, shadow), At(off, sunlit), 0.02f);
}

}  // namespace
}  // namespace velk::test
