/*
 * Checks how fog, sky, grass, light and simple environment parameters combine, interpolate and
 * turn into shader values. The tests build sets by hand, apply them to a CommandBuffer or to
 * materials and read the results back, without comparing any image. A set with m_Queue 0 is a
 * base; the tests use queue 1 for overlays, which have a meaning only relative to a base. Many
 * expected numbers rest on the defaults of a newly built set, such as white tints and fog that is
 * on, so changing a default changes them too.
 */
#include "app/events/common.h"
#include "base/math/scalar.h"
#include "render/environment/params/com_envir.h"
#include "render/environment/params/grass_color.h"
#include "render/environment/params/simple_env_params.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/render/environment/recorded_globals.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using ES::ComEnvir;
using ES::EnvColor;
using ES::Fog;
using ES::LightColor;
using ES::SkyBox;

// Leaves m_Enabled, m_Queue and the colours at their defaults. The callers rely on that: the fog
// is on, and it is a base until a test sets its queue.
Fog FogOn(float start, float ev, bool height = false, float heightBase = 0, float heightEv = 0) {
    Fog fog;
    fog.m_Start = start;
    fog.m_DistanceEV = ev;
    fog.m_HeightEnabled = height;
    fog.m_HeightBase = heightBase;
    fog.m_HeightDistanceEV = heightEv;
    return fog;
}

class ParameterSets : public RuntimeTest {};

TEST_F(ParameterSets, FogGlobalsFollowTheDistanceAndHeightRates) {
    struct Case {
        Fog fog;
        Vector4 params;
    };
    // x is minus the fog rate and z is the rate times the start: 0.004 and 0.004 * 20 = 0.08 at 0
    // stops, both halved by one stop. y and w belong to the height fog and stay 0 without it.
    const Case cases[] = {
        {Fog::DefaultDisable(), {0, 0, 0, 0}},
        {FogOn(20, 0), {-0.004f, 0, 0.08f, 0}},
        {FogOn(20, 1), {-0.002f, 0, 0.04f, 0}},
        // Stops are limited to 9.
        {FogOn(20, 12), {-0.004f / 512, 0, 0.08f / 512, 0}},
        {FogOn(20, 0, true, 40, 0), {-0.004f, 0.02f, 0.08f, -0.928766f}},
    };
    for (const Case& c : cases) {
        // A new buffer for each case, so that a global which a case fails to write is missing
        // instead of left over from the case before.
        CommandBuffer buffer;
        c.fog.ApplyParams(buffer);
        // The tolerance must be below the default 1e-5: at 9 stops x is only 0.004 / 512, about
        // 7.8e-6, and would otherwise pass as 0.
        ExpectVector(GlobalIn(buffer, "_GlobalFogParams"), c.params, 1e-6f);
        const bool on = c.fog.m_Enabled;
        ExpectVector(GlobalIn(buffer, "_GlobalFogColor"), on ? Vector4(0.6f, 0.85f, 1, 1) : Vector4());
        ExpectVector(GlobalIn(buffer, "_GlobalFarFogParams"), on ? Vector4(-8, 8, 0.02f, 0) : Vector4(0, 1, 0, 0));
    }
    // Checked before the overlay below, which logs an error on purpose.
    EXPECT_THAT(log.errors, testing::IsEmpty());

    // An overlay reaching the camera is logged and drawn combined onto the base defaults.
    Fog overlay = FogOn(5, 1);
    overlay.m_Queue = 1;
    CommandBuffer buffer;
    overlay.ApplyParams(buffer);
    EXPECT_THAT(log.errors, testing::ElementsAre("Apply fog by not base data!"));
    // The overlay has no height fog of its own, so it takes the base's.
    ExpectVector(GlobalIn(buffer, "_GlobalFogParams"), {-0.002f, 0.02f, 0.002f * 45, -0.528766f}, 1e-6f);
}

TEST_F(ParameterSets, AnOverlayCombinesOntoItsBase) {
    EnvColor grey = EnvColor::DefaultQueue(1);
    grey.m_SceneColor = {0.5f, 0.5f, 0.5f, 1};
    // The default base is white, so the tint survives unchanged, and the result takes the base's
    // queue.
    grey.CombineWith(EnvColor::DefaultBase());
    EXPECT_EQ(grey.m_SceneColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(grey.m_Queue, 0);

    Fog overlay = FogOn(5, 1, true, 3, 1);
    overlay.m_Queue = 1;
    Fog combined = overlay;
    // The overlay's one stop doubles the base's start before its own is added: 20 * 2 + 5 = 45.
    // The stops add up, 0 + 1 and 2 + 1, and so do the height bases, 10 + 3.
    combined.CombineWith(FogOn(20, 0, true, 10, 2));
    EXPECT_FLOAT_EQ(combined.m_Start, 45);
    EXPECT_FLOAT_EQ(combined.m_DistanceEV, 1);
    EXPECT_FLOAT_EQ(combined.m_HeightBase, 13);
    EXPECT_FLOAT_EQ(combined.m_HeightDistanceEV, 3);
    combined = overlay;
    // Height fog needs a base that has it: the overlay's own height fog is dropped here.
    combined.CombineWith(FogOn(20, 0, false));
    EXPECT_FALSE(combined.m_HeightEnabled);

    // An overlay that is off leaves the base as it is; a base that is off turns the result off.
    Fog off = Fog::DefaultQueue(1);
    off.CombineWith(FogOn(20, 0, true, 7, 0));
    EXPECT_TRUE(off.m_Enabled);
    EXPECT_FLOAT_EQ(off.m_Start, 20);
    EXPECT_FLOAT_EQ(off.m_HeightBase, 7);
    // CombineWith changes the object it is called on, so `combined` starts again from the
    // untouched overlay.
    combined = overlay;
    combined.CombineWith(Fog::DefaultDisable());
    EXPECT_FALSE(combined.m_Enabled);

    const auto skyTexture = MakeRef<Texture2D>(1, 1), ownTexture = MakeRef<Texture2D>(1, 1);
    SkyBox base;
    base.m_SkyTex = skyTexture;
    base.m_SkyColor = {0.5f, 1, 1, 1};
    SkyBox plain = SkyBox::DefaultQueue(1);
    plain.m_SkyColor = {0.5f, 0.5f, 0.5f, 1};
    plain.m_VolumeLightStrength = 0.5f;
    // Copied before either is combined, so the two differ in nothing but the texture.
    SkyBox own = plain;
    own.m_SkyTex = ownTexture;
    plain.CombineWith(base);
    own.CombineWith(base);
    // Without a texture an overlay keeps the base's and tints it, 0.5 * 0.5 = 0.25 in red. With
    // its own texture it replaces the base's sky, so its colour stays unmultiplied.
    EXPECT_EQ(plain.m_SkyTex, skyTexture);
    EXPECT_EQ(plain.m_SkyColor, (Color{0.25f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(own.m_SkyTex, ownTexture);
    EXPECT_EQ(own.m_SkyColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(own.m_VolumeLightStrength, 0.5f);
}

TEST_F(ParameterSets, InterpolationBringsBothToOneQueueFirst) {
    // A fog that is off counts as pushed 512 times away; the other side lends its start.
    const Fog lerped = Fog::Lerp(Fog::DefaultDisable(), FogOn(30, -1), 0.5f);
    EXPECT_TRUE(lerped.m_Enabled);
    // The side that is off counts as 9 stops, which gives (9 + -1) / 2 = 4.
    EXPECT_FLOAT_EQ(lerped.m_DistanceEV, 4);
    EXPECT_FLOAT_EQ(lerped.m_Start, 30);
    EXPECT_FLOAT_EQ(Fog::DefaultDisable().DistanceEV(), 9);
    // An overlay that is off counts as 0 stops instead, which adds nothing to its base.
    EXPECT_FLOAT_EQ(Fog::DefaultQueue(1).DistanceEV(), 0);

    const auto first = MakeRef<Texture2D>(1, 1), second = MakeRef<Texture2D>(1, 1);
    SkyBox a, b;
    a.m_SkyTex = first;
    a.m_SkyColor = {1, 0, 0, 1};
    a.m_VolumeLightStrength = 0;
    b.m_SkyTex = second;
    b.m_SkyColor = {0, 1, 0, 1};
    b.m_CloudColor = {0, 0, 0, 1};
    // Textures cannot be mixed in a single set, so the sky texture switches: the first is still
    // used at 0.5 and the second at 0.6. The sky colour goes with its texture, while the cloud
    // colour and light strength are interpolated.
    const SkyBox half = SkyBox::Lerp(a, b, 0.5f), later = SkyBox::Lerp(a, b, 0.6f);
    EXPECT_EQ(half.m_SkyTex, first);
    EXPECT_EQ(half.m_SkyColor, a.m_SkyColor);
    EXPECT_EQ(half.m_CloudColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(half.m_VolumeLightStrength, 0.5f);
    EXPECT_EQ(later.m_SkyTex, second);

    // At t = 0 an overlay given first comes back combined onto the other set.
    ComEnvir overlay = ComEnvir::DefaultQueue(1);
    overlay.m_EnvColor.m_SceneColor = {0.5f, 0.5f, 0.5f, 1};
    ComEnvir base;
    base.m_EnvColor.m_SceneColor = {0.5f, 1, 1, 1};
    // The weight of -1 is limited to 0. The overlay's tint is multiplied by the base's, 0.5 * 0.5
    // = 0.25 in red, and the result is a base.
    const ComEnvir atStart = ComEnvir::Lerp(overlay, base, -1);
    EXPECT_EQ(atStart.m_EnvColor.m_Queue, 0);
    EXPECT_EQ(atStart.m_EnvColor.m_SceneColor, (Color{0.25f, 0.5f, 0.5f, 1}));
}

TEST_F(ParameterSets, TwoSkySetsBlendOnlyTheLayersWhoseTexturesDiffer) {
    const auto texture = [] { return MakeRef<Texture2D>(1, 1); };
    SkyBox a, b;
    // The cloud and sun textures are shared by both sets and the hill textures differ. b gets no
    // sky texture, which also counts as different from a's.
    a.m_SkyTex = a.m_CloudTex = b.m_CloudTex = texture();
    a.m_SunTex = b.m_SunTex = texture();
    a.m_HillTex = texture();
    b.m_HillTex = texture();
    a.m_SunColor = {1, 0, 0, 1};
    b.m_SunColor = {0, 0, 1, 1};
    b.m_SunSize = 2;
    const auto layer = Shader::Find("Environment/SkyLayer");
    struct Case {
        SkyBox second;
        float weight;
        bool skyBlends, hillBlends;
    };
    SkyBox sameSky = b;
    sameSky.m_SkyTex = a.m_SkyTex;
    // The middle weight blends a layer only where its textures differ. At 0 and 1 just one set is
    // visible, so no layer blends even though the textures differ.
    const Case cases[] = {
        {b, 0.3f, true, true}, {sameSky, 0.3f, false, true}, {b, 0, false, false}, {b, 1, false, false}};
    for (const Case& c : cases) {
        // New materials for each case, since a keyword switched on by one case would stay on for
        // the next.
        const auto sky = MakeRef<Material>(Shader::Find("Skybox/Environment"));
        const auto sun = MakeRef<Material>(layer), hill = MakeRef<Material>(layer);
        SkyBox::ApplyParams(sky, sun, hill, {}, a, c.second, c.weight);
        // "_Tex" holds the first set's texture while blending, and the second set's only once the
        // weight reaches 1.
        const SkyBox& shown = c.weight >= 1 ? c.second : a;
        EXPECT_EQ(sky->IsKeywordEnabled("_BLEND_2_SKY"), c.skyBlends) << c.weight;
        EXPECT_EQ(sky->GetTexture("_Tex"), shown.m_SkyTex) << c.weight;
        EXPECT_EQ(hill->IsKeywordEnabled("_BLEND_2_SKY"), c.hillBlends) << c.weight;
        EXPECT_EQ(hill->GetTexture("_Tex"), shown.m_HillTex) << c.weight;
        if (c.hillBlends) {
            EXPECT_EQ(hill->GetTexture("_Tex1"), c.second.m_HillTex);
            EXPECT_FLOAT_EQ(hill->GetFloat("_SkyBlendRate"), c.weight);
        }
        // The sun's texture agrees in every case: one set, tint and size interpolated.
        EXPECT_FALSE(sun->IsKeywordEnabled("_BLEND_2_SKY")) << c.weight;
        const float t = Math::Clamp01(c.weight);
        // At 0.3 the tint is 0.7 red and 0.3 blue, and the size is 1.3.
        EXPECT_TRUE(sun->GetColor("_Tint").NearlyEquals(Math::Lerp(a.m_SunColor, b.m_SunColor, t))) << c.weight;
        EXPECT_FLOAT_EQ(sun->GetFloat("_Size"), Math::Lerp(1.0f, 2.0f, t)) << c.weight;
    }
}

TEST_F(ParameterSets, GrassColoursOfTheArgumentsStayAsTheyWere) {
    ES::GrassColor a, b;
    // Makes b an overlay, so Lerp has to combine it onto a before it interpolates.
    b.m_Queue = 1;
    for (Color& noise : *b.m_GrassNoiseColor)
        noise = {1, 1, 1, 1};
    (*a.m_GrassNoiseColor)[0] = {0.5f, 0.5f, 0.5f, 1};
    const ES::GrassColor before = a, beforeB = b;
    const ES::GrassColor half = ES::GrassColor::Lerp(a, b, 0.5f);
    EXPECT_EQ(*a.m_GrassNoiseColor, *before.m_GrassNoiseColor);
    EXPECT_EQ(*b.m_GrassNoiseColor, *beforeB.m_GrassNoiseColor);
    // b's white leaves a's grey as it is, 0.5 * 1, and halfway between 0.5 and 0.5 is 0.5.
    // Interpolating b uncombined would give 0.75.
    EXPECT_EQ((*half.m_GrassNoiseColor)[0], (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ParameterSets, LightGlobalsFollowTheLightsThatThereAre) {
    const ES::EnvColor colors;
    const LightColor lighting;
    CommandBuffer none;
    // Both lights are absent. The fill direction still gets a usable default, and the fill colour
    // is black.
    lighting.ApplyParams(none, {}, {}, colors);
    ExpectVector(GlobalIn(none, "_GlobalCharacterFillLightDir"), {0, 0, -1, 0});
    ExpectVector(GlobalIn(none, "_GlobalCharacterFillLightColor"), {0, 0, 0, 1});
    ExpectVector(GlobalIn(none, "_GlobalCharacterMainLightColor"), {1, 1, 1, 0});
    ExpectVector(GlobalIn(none, "_GlobalSceneGISpecAdjust"), {0.375f, 0.625f, 0, 0});
    ExpectVector(GlobalIn(none, "_GlobalCharacterGISpecAdjust"), {0.375f, 0.875f, 0, 0});

    // A black character colour without a fill light has no share in shadow, rather than 0 / 0.
    ES::EnvColor black;
    black.m_SceneColor = {0, 0, 0, 1};
    CommandBuffer dark;
    lighting.ApplyParams(dark, {}, {}, black);
    ExpectVector(GlobalIn(dark, "_GlobalCharacterMainLightColor"), {0, 0, 0, 0});
    ExpectVector(GlobalIn(dark, "_GlobalSkinMainLightColor"), {0, 0, 0, 0});

    const auto main = SceneObject::Create("Sun")->AddComponent<Light>();
    main->color = {1, 0.5f, 0.5f, 1};
    main->intensity = 2;
    // A light that exists but is disabled has to count as black, whatever its colour and
    // intensity.
    main->SetEnabled(false);
    CommandBuffer off;
    lighting.ApplyParams(off, main, {}, colors);
    ExpectVector(GlobalIn(off, "_GlobalSceneMainLightColor"), {0, 0, 0, 1});

    main->SetEnabled(true);
    const auto fill = SceneObject::Create("Fill")->AddComponent<Light>();
    // A quarter turn about y points the light along +x. The global holds the opposite direction,
    // towards the light, hence -1 in x below.
    fill->GetTransform()->SetRotation(Quaternion::Euler({0, 90, 0}));
    CommandBuffer lit;
    lighting.ApplyParams(lit, main, fill, colors);
    ExpectVector(GlobalIn(lit, "_GlobalSceneMainLightColor"), {2, 1, 1, 1});
    // A white fill of 1 on a white scene: half tinted, half white; 0.8 of its grey stays in shadow.
    ExpectVector(GlobalIn(lit, "_GlobalCharacterFillLightColor"), {1, 1, 1, 1});
    // w is the fill's grey left in shadow divided by the grey of the character's main light
    // colour, so it falls as the main light gets brighter.
    const float characterGrey = Color{2, 1, 1, 1}.Grayscale();
    ExpectVector(GlobalIn(lit, "_GlobalCharacterMainLightColor"), {2, 1, 1, 0.8f / characterGrey});
    ExpectVector(GlobalIn(lit, "_GlobalCharacterFillLightDir"), {-1, 0, 0, 0});
}

TEST_F(ParameterSets, SimpleParametersWriteNeutralValuesAndTheirOwnFog) {
    CommandBuffer neutral;
    ES::SimpleEnvParams::ApplyDefault(neutral);
    ExpectVector(GlobalIn(neutral, "_GlobalSceneColor"), {1, 1, 1, 1});
    ExpectVector(GlobalIn(neutral, "_GlobalSkinMainLightColor"), {1, 1, 1, 0});
    ExpectVector(GlobalIn(neutral, "_GlobalFogParams"), {0, 0, 0, 0});
    ExpectVector(GlobalIn(neutral, "_GlobalFarFogParams"), {0, 1, 0, 0});
    ExpectVector(GlobalIn(neutral, "_GlobalSkyParams"), {5000, 500, 0, 0});
    // KeywordIn gives an empty optional for a keyword that was not set, so this passes only if the
    // keyword is switched off explicitly.
    EXPECT_EQ(KeywordIn(neutral, "WEATHER_RAIN_ON"), false);
    EXPECT_EQ(KeywordIn(neutral, "WEATHER_SNOW_ON"), false);

    // The fog hook reaches an enabled component only.
    const auto params = SceneObject::Create("Simple")->AddComponent<ES::SimpleEnvParams>();
    ZoEGame::Events::Common::IsOpenFog.SafeInvoke(true);
    CommandBuffer foggy;
    params->OnApply(foggy);
    ExpectVector(GlobalIn(foggy, "_GlobalFogParams"), {-0.004f, 0.02f, 0.08f, -0.528766f}, 1e-6f);
    ExpectVector(GlobalIn(foggy, "_GlobalFogColor"), {0.6f, 0.85f, 1, 1});
    // Disabled before the event is sent: the component must no longer react, so the fog stays on
    // from the first event.
    params->SetEnabled(false);
    ZoEGame::Events::Common::IsOpenFog.SafeInvoke(false);
    EXPECT_TRUE(params->m_fog.m_Enabled);

    // An overlay fog is logged and drawn as none.
    params->m_fog.m_Queue = 1;
    CommandBuffer overlay;
    // The fog is still enabled, so the zeros below come from its queue alone. Fog::ApplyParams
    // would combine such an overlay onto the base defaults instead.
    params->OnApply(overlay);
    EXPECT_THAT(log.errors, testing::ElementsAre("Apply fog by not base data!"));
    ExpectVector(GlobalIn(overlay, "_GlobalFogParams"), {0, 0, 0, 0});
}

}  // namespace
}  // namespace velk::test
