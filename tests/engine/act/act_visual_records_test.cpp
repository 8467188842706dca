/*
 * Checks how visual act components are written into act files and read back. Changed builds one
 * component of each kind that has a record, with the wire tags expected in it; RecordOf cuts the
 * record out of a whole file, TagsOf lists its tags, and ReadBack parses the file into a new
 * component. The round trip compares bytes and not members, so a value that the reader drops shows
 * up as a different record. Other kinds have no record: for them the tests check that nothing is
 * written and that their members can be set by class name.
 */
#include <gmock/gmock.h>

#include "base/wire/coded_stream.h"
#include "engine/act/act_file_writer.h"
#include "engine/act/components/zoe_act_actor_albedo_fade_effect.h"
#include "engine/act/components/zoe_act_actor_blend_effect.h"
#include "engine/act/components/zoe_act_actor_cross_fade_effect.h"
#include "engine/act/components/zoe_act_actor_dissolve_effect.h"
#include "engine/act/components/zoe_act_actor_motion_shadow.h"
#include "engine/act/components/zoe_act_actor_rim_effect.h"
#include "engine/act/components/zoe_act_camera_blur.h"
#include "engine/act/components/zoe_act_camera_curve.h"
#include "engine/act/components/zoe_act_camera_effect.h"
#include "engine/act/components/zoe_act_camera_shake.h"
#include "engine/act/components/zoe_act_link_effect_to_target.h"
#include "engine/act/components/zoe_act_propert_fade_effect.h"
#include "engine/act/components/zoe_act_scene_effect.h"
#include "engine/act/components/zoe_act_timeline.h"
#include "engine/act/components/zoe_act_vignette.h"
#include "engine/act/zoe_entity_act.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::ElementsAreArray;

// The first 20 bytes come before the component's own fields. With a single component in the file
// the record is all the rest, and it is empty for a kind that writes none.
Bytes RecordOf(ZoEActComponent& component) {
    const Bytes file = ActFileWriter(1, 0).Add(component).Finish();
    return {file.begin() + 20, file.end()};
}

// A tag holds the field number times 8 plus the wire type: 24 is field 3 as a varint, 34 is field
// 4 with a length in front. ReadTag gives 0 at the end of the input, which ends the loop; each
// value must be skipped to reach the next tag.
std::vector<std::uint32_t> TagsOf(const Bytes& record) {
    std::vector<std::uint32_t> tags;
    CodedInputStream input{ByteView(record)};
    while (const std::uint32_t tag = input.ReadTag()) {
        tags.push_back(tag);
        input.SkipField(tag);
    }
    return tags;
}

// The act is gone when this returns; the shared pointer alone keeps the component alive.
std::shared_ptr<ZoEActComponent> ReadBack(ZoEActComponent& component) {
    auto act = std::make_shared<ZoEEntityAct>();
    act->ParseAct(ActFileWriter(1, 0).Add(component).Finish());
    EXPECT_EQ(act->GetComponentCount(), 1);
    return act->GetComponent(0);
}

// The tags stand in the order in which the record writes them, which is also the order of field
// numbers.
struct Kind {
    std::shared_ptr<ZoEActComponent> component;
    std::vector<std::uint32_t> tags;
};

/// Each kind with a record, with every member changed from its default, and the tags its record must carry.
std::vector<Kind> Changed() {
    auto rim = std::make_shared<ZoEActActorRimEffect>();
    // FadeOutTime is left alone here because the rim record has no field for it: four own members
    // and three common ones make its seven tags.
    rim->TargetColor = {0.5f, 0.25f, 1, 0.75f};
    rim->Intensity = 2;
    rim->FadeInTime = 0.5f;
    rim->IsTarget = true;
    auto dissolve = std::make_shared<ZoEActActorDissolveEffect>();
    // The two characters outside ASCII take three bytes each in UTF-8, so the name is 10 bytes
    // long though it has 6 characters, and a length counted in characters would break the record.
    dissolve->DissolveTextureName = "噪波.png";
    dissolve->DissolveTillingOffset = {2, 3, 0.5f, -1};
    dissolve->InEdgeColor = {1, 0, 0, 1};
    dissolve->OutEdgeColor = {0, 1, 0, 0};
    dissolve->FadeTime = 3;
    dissolve->InverseDissolve = dissolve->IsKeepDissolve = true;
    dissolve->InverseDelayTime = -1;
    auto blend = std::make_shared<ZoEActActorBlendEffect>();
    blend->FadeTime = 0.5f;
    blend->MaterialName = "glow.mat";
    blend->Height = 2;
    blend->BottomOffset = -0.5f;
    blend->IsVerticalFade = true;
    auto shadow = std::make_shared<ZoEActActorMotionShadow>();
    shadow->MotionShaderName = "Other.shader";
    // A negative number in a varint field, as with the scene effect's layer below, checks that the
    // computed size and the written bytes agree on its length.
    shadow->ShadowNum = -5;
    shadow->DisappearTime = shadow->IntervalTime = shadow->ShadowEdgeRange = 0.1f;
    shadow->ShadowColor = shadow->ShadowEdgeColor = {0.1f, 0.2f, 0.3f, 0.4f};
    shadow->ShadowEdgeIntensity = shadow->ShadowAlpha = shadow->MaxTime = 4;
    shadow->HeroOnly = true;
    auto fade = std::make_shared<ZoEActPropertFadeEffect>();
    fade->FadeInTime = 1;
    fade->FadeOutTime = 2;
    auto scene = std::make_shared<ZoEActSceneEffect>();
    scene->EffectName = "spark.prefab";
    scene->Offset = {1, 2, 3};
    scene->Scale = {2, 2, 2};
    // This member starts out true, so false is the changed value. Its tag is still expected: nine
    // members set here and the three common ones give the twelve tags listed.
    scene->OffsetFollow = false;
    scene->Rot = {0, 90, 0};
    scene->RotFollow = scene->IsTargetPosition = true;
    scene->Layer = -3;
    scene->MaxTime = 2;
    auto camera = std::make_shared<ZoEActCameraEffect>();
    camera->EffectName = "flash.prefab";
    camera->MaxTime = 3;
    camera->IsFadeOut = true;
    auto link = std::make_shared<ZoEActLinkEffectToTarget>();
    link->EffectName = "chain.mat";
    link->SenderAttachNode = "hand";
    link->TargetAttachNode = "chest";
    link->ScrollSpeedX = link->TilingX = link->OffsetX = link->Width = 3;
    link->ScrollSpeedY = link->TilingY = link->OffsetY = -2;
    link->Layer = 9;
    auto shake = std::make_shared<ZoEActCameraShake>();
    shake->MaxNumberOfShakes = 5;
    shake->ShakePositionAmount = {0, 1, 2};
    shake->ShakeRotationAmount = {3, 4, 5};
    shake->ShakeInitalDistance = shake->ShakeSpeed = shake->Decay = 0.5f;
    shake->MultiplyByTimeScale = false;
    auto blur = std::make_shared<ZoEActCameraBlur>();
    blur->MaxStrength = 0.5f;
    blur->FocusPoint = {0.25f, 0.75f};
    blur->FadeInTime = blur->KeepTime = blur->FadeOutTime = 0.125f;
    blur->IsOnlyHero = false;
    blur->TargetType = blur->PosType = 1;
    blur->BindPointName = "head";
    auto vignette = std::make_shared<ZoEActVignette>();
    vignette->VignetteColor = {0, 0, 0, 1};
    vignette->Instensity = vignette->Smoothnes = 0.5f;
    vignette->Rounded = true;
    vignette->FadeInTime = 1;
    vignette->FadeOutTime = 2;
    vignette->KeepTime = 3;
    auto timeline = std::make_shared<ZoEActTimeline>();
    timeline->TimelineResName = "Pan.prefab";
    timeline->Layer = 5;
    timeline->IsHideAllUI = timeline->IsShowHUD = true;
    std::vector<Kind> kinds{
        {rim, {13, 21, 24, 34, 45, 53, 56}},
        {dissolve, {13, 21, 24, 34, 42, 50, 58, 69, 72, 85, 88}},
        {blend, {13, 21, 24, 37, 42, 53, 61, 64}},
        {shadow, {13, 21, 24, 34, 40, 53, 61, 66, 74, 85, 93, 101, 109, 112}},
        {fade, {13, 21, 24, 37, 45}},
        {scene, {13, 21, 24, 34, 42, 50, 56, 66, 72, 80, 88, 101}},
        {camera, {13, 21, 24, 34, 45, 48}},
        {link, {13, 21, 24, 34, 42, 50, 61, 69, 77, 85, 93, 101, 109, 112}},
        {shake, {13, 21, 24, 32, 42, 50, 61, 69, 77, 80}},
        {blur, {13, 21, 24, 37, 42, 53, 61, 69, 72, 80, 88, 98}},
        {vignette, {13, 21, 24, 34, 45, 53, 56, 69, 77, 85}},
        {timeline, {13, 21, 24, 34, 40, 48, 56}},
    };
    // These common members are the first three fields of each kind, which is why each list opens
    // with 13, 21 and 24: two 32-bit values and a varint.
    for (const Kind& kind : kinds) {
        kind.component->TriggerTime = 0.75f;
        kind.component->LocalLifeTime = 4;
        kind.component->EditorOnly = true;
    }
    return kinds;
}

TEST(ActVisualRecords, WriteEveryFieldInOrderAndReadBackWhatIsWritten) {
    for (const Kind& kind : Changed()) {
        SCOPED_TRACE(ActTypeName(kind.component->GetActType()));
        const Bytes record = RecordOf(*kind.component);
        EXPECT_THAT(TagsOf(record), ElementsAreArray(kind.tags));
        // The size is computed apart from the writing, so a member added to one of them and not to
        // the other fails here.
        EXPECT_EQ(kind.component->SerializedSize(), static_cast<int>(record.size()));
        const auto read = ReadBack(*kind.component);
        EXPECT_EQ(read->GetActType(), kind.component->GetActType());
        // Writing the read component again must give the same bytes, which covers all its recorded
        // members without naming them.
        EXPECT_EQ(RecordOf(*read), record);
        // The file's act lives for 1, yet the component keeps its 4: reading does not cut it to
        // the act's life.
        EXPECT_FLOAT_EQ(read->LocalLifeTime, 4);
    }
}

TEST(ActVisualRecords, DefaultsAreThoseOfANewComponent) {
    // This one goes through a file, so it shows that writing and reading leave default values as
    // they were; the components below are looked at directly.
    const auto dissolve =
        std::static_pointer_cast<ZoEActActorDissolveEffect>(ReadBack(*std::make_shared<ZoEActActorDissolveEffect>()));
    EXPECT_EQ(dissolve->DissolveTextureName, "DissolveNoise.png");
    EXPECT_EQ(dissolve->InEdgeColor, Color(0.93f, 0.05f, 0.05f, 1));
    ZoEActLinkEffectToTarget link;
    EXPECT_EQ(link.EffectName, "LinkEffect.mat");
    EXPECT_FLOAT_EQ(link.ScrollSpeedY, -0.8f);
    EXPECT_FLOAT_EQ(link.TilingY, 0.1f);
    EXPECT_EQ(link.Layer, 0) << "where the other effects draw on 29";
    EXPECT_EQ(ZoEActSceneEffect().Layer, 29);
    EXPECT_TRUE(ZoEActSceneEffect().OffsetFollow);
    EXPECT_EQ(ZoEActActorMotionShadow().MotionShaderName, "MotionShadow.shader");
    EXPECT_EQ(ZoEActCameraBlur().FocusPoint, Vector2(0.5f, 0.5f));
    EXPECT_EQ(ZoEActCameraBlur().BindPointName, "self");
    EXPECT_EQ(ZoEActCameraShake().MaxNumberOfShakes, 2);
    EXPECT_EQ(ZoEActVignette().VignetteColor, Color::White());
}

TEST(ActVisualRecords, KindsWithoutRecordsWriteNothingAndKeepTheirDefaults) {
    // Members are set to values that would be seen if anything were written.
    ZoEActActorAlbedoFadeEffect albedo;
    albedo.TriggerTime = 2;
    albedo.FadeTime = 3;
    ZoEActActorCrossFadeEffect crossFade;
    crossFade.DitherMaskName = "mask.png";
    ZoEActCameraCurve curve;
    curve.CurveName = "zoom";
    for (ZoEActComponent* component : std::initializer_list<ZoEActComponent*>{&albedo, &crossFade, &curve}) {
        SCOPED_TRACE(ActTypeName(component->GetActType()));
        EXPECT_TRUE(RecordOf(*component).empty());
        const auto read = ReadBack(*component);
        // The file still names the component's kind, so the right type is made even with an empty
        // record.
        EXPECT_EQ(read->GetActType(), component->GetActType());
        // The albedo effect was written with a trigger time of 2; reading 0 shows that not even
        // the common members are carried.
        EXPECT_EQ(read->TriggerTime, 0);
    }
    EXPECT_EQ(ZoEActActorAlbedoFadeEffect().GlossRange, Vector2(0, 1));
    EXPECT_TRUE(ZoEActActorCrossFadeEffect().FadeMode);
}

TEST(ActVisualRecords, ActsBuiltByClassNameSetTheMembersThatNoFileCarries) {
    auto act = std::make_shared<ZoEEntityAct>();
    // Each call adds one component at the next index, without a file. The casts below are
    // unchecked and rely on this order.
    act->LoadAct("ZoEngine.Implement.ZoEActActorAlbedoFadeEffect",
                 {{"FadeTime", Value(2.0f)}, {"AlbedoTextureName", Value(std::string("a.png"))}});
    act->LoadAct("ZoEngine.Implement.ZoEActActorCrossFadeEffect", {{"DitherMaskName", Value(std::string("m.png"))}});
    act->LoadAct("ZoEngine.Implement.ZoEActCameraCurve", {{"CurveName", Value(std::string("zoom"))}});
    // The rim effect has a record, but this member is not in it, so building by class name is how
    // it gets a value here.
    act->LoadAct("ZoEngine.Implement.ZoEActActorRimEffect", {{"FadeOutTime", Value(0.5f)}});
    // Stops the test on a wrong count, as the lines below use all four indexes.
    ASSERT_EQ(act->GetComponentCount(), 4);
    EXPECT_EQ(std::static_pointer_cast<ZoEActActorAlbedoFadeEffect>(act->GetComponent(0))->AlbedoTextureName, "a.png");
    EXPECT_FLOAT_EQ(std::static_pointer_cast<ZoEActActorAlbedoFadeEffect>(act->GetComponent(0))->FadeTime, 2);
    EXPECT_EQ(std::static_pointer_cast<ZoEActActorCrossFadeEffect>(act->GetComponent(1))->DitherMaskName, "m.png");
    EXPECT_EQ(std::static_pointer_cast<ZoEActCameraCurve>(act->GetComponent(2))->CurveName, "zoom");
    EXPECT_FLOAT_EQ(std::static_pointer_cast<ZoEActActorRimEffect>(act->GetComponent(3))->FadeOutTime, 0.5f);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
