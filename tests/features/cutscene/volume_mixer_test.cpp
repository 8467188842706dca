/*
 * Checks how a volume mixer turns clip weights into post-processing values, one frame at a time. A
 * rig holds the mixer and its clip inputs; a Frame call binds a volume, gives one weight per input
 * and lets the mixer write to the effects in that volume's profile. What an effect held before it
 * was driven is recorded, partial weights blend from it, and the effect is put back when its clips
 * lose their weight, the volume changes or the graph goes. Frames within a test build on the ones
 * before, so their order matters. Most expected numbers are recorded + (clip - recorded) * weight.
 */
#include <type_traits>

#include "features/cutscene/volume/volume_clip_assets.h"
#include "features/cutscene/volume/volume_mixer_behaviour.h"
#include "features/cutscene/volume/volume_track.h"
#include "render/lighting/post_processing/open_eye.h"
#include "render/lighting/post_processing/screen_transition.h"
#include "render/lighting/post_processing/water_wave_effect.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "tests/features/cutscene/mixer_rig.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEGame {
namespace {

using test::MixerRig;

// A copy's groups would point into the first mixer's storage, and both would put back the same captures.
static_assert(!std::is_copy_constructible_v<VolumeMixerBehaviour> && !std::is_copy_assignable_v<VolumeMixerBehaviour>);

// Gives each test a fresh volume whose profile starts empty, so an effect is there only if the
// test or the mixer added it.
class VolumeMix : public test::RuntimeTest {
protected:
    static Ref<Volume> NewVolume(const char* name) {
        const auto volume = SceneObject::Create(name)->AddComponent<Volume>();
        volume->profile = MakeRef<VolumeProfile>();
        return volume;
    }

    // Built after the RuntimeTest base and released before it, so the scene object never exists
    // without the base's set-up.
    Ref<Volume> volume = NewVolume("Cut-scene Volume");
};

// Clips of one effect do not add up: the first with weight drives alone, so clip 1's full weight
// counts for nothing beside clip 0's half in the opening frame.
TEST_F(VolumeMix, TheFirstBlurWithWeightDrivesFromTheRecordedValuesAndTheRestGoesBackOnce) {
    Blurs& blurs = volume->profile->Add<Blurs>();
    blurs.strength.SetValue(0.1f);
    // Off before the mixer runs, so that both the switching on and the later return to off can be
    // seen.
    blurs.active = false;
    MixerRig<VolumeMixerBehaviour> rig(2);
    rig.Clip<BlurBehaviour>(0, {.BlurType = Blurs::BlurType::RadialBlur, .Strength = 1, .MaxRadius = 0.4f});
    rig.Clip<BlurBehaviour>(1, {.BlurType = Blurs::BlurType::DirectionalBlur, .Strength = 0.5f, .MaxRadius = 0.2f});

    // Halfway from the recorded 0.1 to the clip's 1: 0.1 + 0.9 * 0.5 = 0.55. The radius is not
    // blended: it takes the clip's 0.4 whole, even at half weight, and has its flag set.
    rig.Frame(volume, {0.5f, 1});
    EXPECT_TRUE(blurs.active);
    EXPECT_EQ(blurs.blurType.Value(), Blurs::BlurType::RadialBlur) << "the first clip with weight drives";
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.55f);
    EXPECT_FALSE(blurs.strength.overrideState) << "a blend leaves the flag alone";
    EXPECT_TRUE(blurs.maxRadius.overrideState);
    EXPECT_FLOAT_EQ(blurs.maxRadius.Value(), 0.4f);

    // Inputs are handled in order within the frame. Clip 0 puts the blur back first and clip 1
    // then writes over it, which is why the blur ends the frame active. The other way round, the
    // restore would wipe out the driven values.
    rig.Frame(volume, {0, 1});
    EXPECT_EQ(blurs.blurType.Value(), Blurs::BlurType::DirectionalBlur) << "a weightless clip ahead restores, then";
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.5f);
    EXPECT_TRUE(blurs.active);

    // 0.1 + 0.9 * 0.2 = 0.28. The blend starts from the recorded 0.1, not from the 0.5 shown in
    // the frame before; otherwise the result would drift from frame to frame.
    rig.Frame(volume, {0.2f, 0});
    EXPECT_EQ(blurs.blurType.Value(), Blurs::BlurType::RadialBlur) << "a fading clip keeps its type";
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.28f);

    rig.Frame(volume, {0, 0});
    EXPECT_FALSE(blurs.active);
    EXPECT_EQ(blurs.blurType.Value(), Blurs::BlurType::Blur);
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.1f);
    EXPECT_FLOAT_EQ(blurs.radialBlurOffsetPercent.Value(), blurs.radialBlurOffsetPercent.max)
        << "restored as 1, which the blur keeps within its limit, not as recorded";
    // A value set by hand after the restore must survive. The mixer puts back once and then leaves
    // the effect alone until a clip drives it again, so other code may change it between clips.
    blurs.strength.SetValue(0.9f);
    rig.Frame(volume, {0, 0});
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.9f) << "a second restore changes nothing";
}

// The rule that the first clip with weight drives holds per effect, not per track: eye, blur and
// exposure clips mixed in one track do not block each other.
TEST_F(VolumeMix, ClipsOfSeveralEffectsInOneTrackEachDriveTheirOwnAndMissingOnesAreAddedInClipOrder) {
    MixerRig<VolumeMixerBehaviour> rig(5);
    rig.Clip<OpenEyeBehaviour>(0, {.Percent = 0.2f});
    rig.Clip<BlurBehaviour>(1, {.Strength = 1});
    rig.Clip<ExposureBehaviour>(2, {.open = true});
    rig.Clip<OpenEyeBehaviour>(3, {.Percent = 0.6f});
    rig.Clip<BlurBehaviour>(4, {.Strength = 0.5f});

    // The profile starts empty, so the mixer adds what the clips need. Five clips make three
    // components, because the second eye and blur clips share the effect of the first, and the
    // weightless clips 0 and 1 still settle the order.
    rig.Frame(volume, {0, 0, 1, 1, 1});
    const auto& components = volume->profile->Components();
    ASSERT_EQ(components.size(), 3u);
    EXPECT_NE(dynamic_cast<OpenEye*>(components[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Blurs*>(components[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<AutoExposure*>(components[2].get()), nullptr);
    OpenEye& eye = *volume->profile->TryGet<OpenEye>();
    Blurs& blurs = *volume->profile->TryGet<Blurs>();
    EXPECT_FLOAT_EQ(eye.openPercent.Value(), 0.6f) << "the later eye clip drives past the weightless one";
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.5f);
    EXPECT_TRUE(volume->profile->TryGet<AutoExposure>()->active);

    // The earlier clips now have weight and take over, although clips 3 and 4 stay at 1. The eye
    // gets 1 + (0.2 - 1) * 0.5 = 0.6 and the blur 0 + 1 * 0.5 = 0.5.
    rig.Frame(volume, {0.5f, 0.5f, 0, 1, 1});
    EXPECT_FLOAT_EQ(eye.openPercent.Value(), 0.6f) << "blended halfway from the recorded 1 to the first clip's 0.2";
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.5f);
    EXPECT_FALSE(volume->profile->TryGet<AutoExposure>()->active) << "put back";

    rig.Frame(volume, {0, 0, 0, 0, 0});
    EXPECT_FALSE(eye.active);
    EXPECT_FALSE(blurs.active);
    EXPECT_FLOAT_EQ(eye.openPercent.Value(), 1);
}

// Four effects with two clips each, weighted in turn. The override flags depend on whether a
// restore ran ahead of the write in the same frame, not on the blended values.
TEST_F(VolumeMix, AWeightlessClipAheadLeavesTheFlagsOfItsRestoreUnderTheNextClipsWrite) {
    MixerRig<VolumeMixerBehaviour> rig(8);
    rig.Clip<BlurBehaviour>(0, {.Strength = 1});
    rig.Clip<BlurBehaviour>(1, {.Strength = 0.5f});
    rig.Clip<ColorAdjustmentsBehaviour>(2, {.saturation = -10});
    rig.Clip<ColorAdjustmentsBehaviour>(3, {.saturation = -40});
    rig.Clip<DOFBehaviour>(4, {.strength = 0.2f});
    rig.Clip<DOFBehaviour>(5, {.strength = 0.7f});
    rig.Clip<VignetteBehaviour>(6, {.intensity = 0.1f});
    rig.Clip<VignetteBehaviour>(7, {.intensity = 0.6f});

    rig.Frame(volume, {1, 0, 1, 0, 1, 0, 1, 0});
    Blurs& blurs = *volume->profile->TryGet<Blurs>();
    ColorAdjustments& ca = *volume->profile->TryGet<ColorAdjustments>();
    FastDepthOfField& dof = *volume->profile->TryGet<FastDepthOfField>();
    Vignette& vignette = *volume->profile->TryGet<Vignette>();
    // Reads the flags afresh at each call, through references to the effects, so one list serves
    // both frames.
    const auto blended = [&] {
        return std::vector<bool>{blurs.strength.overrideState,     blurs.radialBlurCenterPos.overrideState,
                                 ca.saturation.overrideState,      ca.postExposure.overrideState,
                                 ca.colorFilter.overrideState,     dof.strength.overrideState,
                                 vignette.color.overrideState,     vignette.center.overrideState,
                                 vignette.intensity.overrideState, vignette.smoothness.overrideState};
    };
    EXPECT_EQ(blended(), std::vector<bool>(10, false)) << "blends leave the flags alone";
    EXPECT_TRUE(VolumeMixerBehaviour::_setDefaultDofActive);

    // The first clip of each pair is now weightless, so its restore sets the flags before the
    // second clip writes its values. The writes leave them set. The static depth of field flag
    // likewise stays cleared, though clip 5 goes on to drive that effect.
    rig.Frame(volume, {0, 1, 0, 1, 0, 1, 0, 1});
    EXPECT_EQ(blended(), std::vector<bool>(10, true)) << "each restore ahead set them";
    EXPECT_FALSE(VolumeMixerBehaviour::_setDefaultDofActive) << "the depth of field's restore cleared it";
    EXPECT_TRUE(blurs.active && ca.active && dof.active && vignette.active);
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.5f);
    EXPECT_FLOAT_EQ(ca.saturation.Value(), -40);
    EXPECT_FLOAT_EQ(dof.strength.Value(), 0.7f);
    EXPECT_FLOAT_EQ(vignette.intensity.Value(), 0.6f);

    rig.Frame(volume, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(blurs.active || ca.active || vignette.active) << "put back as recorded";
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0);
    EXPECT_FLOAT_EQ(ca.saturation.Value(), 0);
}

// Covers clips made from an asset and the restore that comes with the end of the graph, without a
// closing frame of zero weights.
TEST_F(VolumeMix, AVignetteClipOpensTheEyeAndEveryEffectGoesBackWithTheGraph) {
    VignettePlayableAsset vignette;
    vignette.clipTemplate.Percent = 0.25f;
    vignette.clipTemplate.Strength = 1;
    // Already on before anything is recorded, unlike the effects the mixer adds, so it must still
    // be on at the end.
    volume->profile->Add<ColorAdjustments>().active = true;
    {
        MixerRig<VolumeMixerBehaviour> rig(5);
        // Input 0 is connected by hand because this clip must come from the asset's own
        // CreatePlayable, which is what is being checked.
        rig.Graph().Connect(vignette.CreatePlayable(rig.Graph(), {}), rig.Mix(), 0);
        rig.Clip<ColorAdjustmentsBehaviour>(1, {.postExposure = 2, .colorFilter = {1, 0, 0, 1}, .saturation = -50});
        rig.Clip<WaterWaveBehaviour>(2, {.Progress = 0.8f});
        rig.Clip<ExposureBehaviour>(3, {.open = true});
        rig.Clip<DOFBehaviour>(4, {.strength = 1, .start = 3});
        // Half weights give 1 + (0.25 - 1) * 0.5 = 0.625 for the eye, 2 * 0.5 = 1 for the
        // exposure, -50 * 0.5 = -25 for the saturation, and 0.5 for green, which falls from
        // white's 1 towards 0. The last two clips have full weight, so the depth of field starts
        // at the clip's own 3.
        rig.Frame(volume, {0.5f, 0.5f, 0.5f, 1, 1});
        const OpenEye& eye = *volume->profile->TryGet<OpenEye>();
        EXPECT_TRUE(eye.active) << "added to the profile and switched on";
        EXPECT_FLOAT_EQ(eye.openPercent.Value(), 0.625f);
        EXPECT_FLOAT_EQ(eye.strength.Value(), 1);
        const ColorAdjustments& ca = *volume->profile->TryGet<ColorAdjustments>();
        EXPECT_FLOAT_EQ(ca.postExposure.Value(), 1);
        EXPECT_FLOAT_EQ(ca.saturation.Value(), -25);
        EXPECT_FLOAT_EQ(ca.colorFilter.Value().g, 0.5f);
        EXPECT_FLOAT_EQ(volume->profile->TryGet<WaterWaveEffect>()->m_Progress.Value(), 0.4f);
        EXPECT_TRUE(volume->profile->TryGet<AutoExposure>()->active);
        EXPECT_FLOAT_EQ(volume->profile->TryGet<FastDepthOfField>()->start.Value(), 3);
        EXPECT_TRUE(VolumeMixerBehaviour::_setDefaultDofActive);
    }
    // The rig and its graph went at the end of the block, and that alone has put the effects back.
    // The added components stay in the profile, switched off.
    const VolumeProfile& profile = *volume->profile;
    EXPECT_FALSE(profile.TryGet<OpenEye>()->active);
    EXPECT_FLOAT_EQ(profile.TryGet<OpenEye>()->openPercent.Value(), 1);
    EXPECT_TRUE(profile.TryGet<ColorAdjustments>()->active) << "it was on before the cut-scene";
    EXPECT_FLOAT_EQ(profile.TryGet<ColorAdjustments>()->postExposure.Value(), 0);
    EXPECT_FALSE(profile.TryGet<AutoExposure>()->active) << "added, and so recorded as off";
    EXPECT_FALSE(profile.TryGet<WaterWaveEffect>()->active);
    EXPECT_FLOAT_EQ(profile.TryGet<FastDepthOfField>()->start.Value(), 10);
    EXPECT_FALSE(VolumeMixerBehaviour::_setDefaultDofActive);
}

// Recorded values belong to the bound volume. With the same clip at the same weight, the first
// volume gives 0.1 + 0.9 * 0.5 = 0.55 and the second 0.3 + 0.7 * 0.5 = 0.65.
TEST_F(VolumeMix, AnotherBoundVolumeIsDrivenFromItsOwnValuesAndTheFirstGoesBack) {
    const Ref<Volume> other = NewVolume("Other Volume");
    volume->profile->Add<Blurs>().strength.SetValue(0.1f);
    other->profile->Add<Blurs>().strength.SetValue(0.3f);
    MixerRig<VolumeMixerBehaviour> rig(1);
    rig.Clip<BlurBehaviour>(0, {.Strength = 1});
    rig.Frame(volume, {0.5f});
    EXPECT_FLOAT_EQ(volume->profile->TryGet<Blurs>()->strength.Value(), 0.55f);
    rig.Frame(other, {0.5f});
    EXPECT_FALSE(volume->profile->TryGet<Blurs>()->active);
    EXPECT_FLOAT_EQ(volume->profile->TryGet<Blurs>()->strength.Value(), 0.1f);
    EXPECT_TRUE(other->profile->TryGet<Blurs>()->active) << "the new volume is driven";
    EXPECT_FLOAT_EQ(other->profile->TryGet<Blurs>()->strength.Value(), 0.65f) << "from its own recorded value";
    // No volume is bound here, so the clip's full weight has nothing to drive and the last volume
    // is put back.
    rig.Frame({}, {1});
    EXPECT_FLOAT_EQ(other->profile->TryGet<Blurs>()->strength.Value(), 0.3f) << "unbinding restores too";
}

TEST_F(VolumeMix, AClipPluggedInOverAnotherDrivesItsOwnEffectFromTheNextFrame) {
    Blurs& blurs = volume->profile->Add<Blurs>();
    MixerRig<VolumeMixerBehaviour> rig(2);
    rig.Clip<BlurBehaviour>(0, {.Strength = 1});
    rig.Clip<BlurBehaviour>(1, {.Strength = 0.5f});
    rig.Frame(volume, {1, 1});
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 1);

    // Replaces the blur at input 0 while the mixer is running. Any grouping of inputs by effect
    // has to be renewed, or input 0 would still count as a blur and keep clip 1 from driving.
    rig.Clip<DOFBehaviour>(0, {.strength = 0.4f});
    rig.Frame(volume, {1, 1});
    const FastDepthOfField* dof = volume->profile->TryGet<FastDepthOfField>();
    ASSERT_NE(dof, nullptr) << "the new clip's effect is added";
    EXPECT_FLOAT_EQ(dof->strength.Value(), 0.4f);
    EXPECT_FLOAT_EQ(blurs.strength.Value(), 0.5f) << "the blur left in the track drives the blur";
}

// Unlike the other effects, two weighted transitions do blend with each other, by the later clip's
// weight.
TEST_F(VolumeMix, TwoTransitionsBlendFromTheEarlierToTheLaterAndKeepItsLayers) {
    ScreenTransition& st = volume->profile->Add<ScreenTransition>();
    const auto wipe = MakeRef<Texture2D>(4, 4);
    MixerRig<VolumeMixerBehaviour> rig(2);
    ScreenTransitionBehaviour& first = rig.Clip<ScreenTransitionBehaviour>(0, {.Strength = 0.2f,
                                                                               .HasColor1 = true,
                                                                               .Color1 = {1, 0, 0, 1},
                                                                               .HasTexture3 = true,
                                                                               .Texture3 = wipe,
                                                                               .Texture3ScaleOffset = {2, 2, 0, 0}});
    ScreenTransitionBehaviour& second = rig.Clip<ScreenTransitionBehaviour>(
        1, {.Strength = 1, .HasColor1 = true, .Color1 = {0, 0, 1, 1}, .Texture3ScaleOffset = {4, 4, 0, 0}});
    // The first clip runs alone so that its texture is already in the layer when the blend begins.
    rig.Frame(volume, {1, 0});
    EXPECT_EQ(st.texture3.Value(), wipe);
    // Strength is 0.2 + (1 - 0.2) * 0.5 = 0.6 and the scale goes from 2 to 4, giving 3. Blending
    // writes into the later clip's live behaviour, which is why `second` gains a third layer it
    // was not given.
    rig.Frame(volume, {1, 0.5f});
    EXPECT_TRUE(st.active);
    EXPECT_FLOAT_EQ(st.strength.Value(), 0.6f) << "from the first clip's strength to the second's";
    EXPECT_TRUE(second.HasTexture3) << "the earlier clip's layers are carried into the later one";
    EXPECT_EQ(st.texture3.Value(), wipe) << "a layer that holds a texture keeps it";
    EXPECT_FLOAT_EQ(st.texture3ScaleOffset.Value().x, 3);
    // Blue halfway between the two clips would be 0.5. A value of 1 with the flag off shows that
    // the colour was not blended.
    EXPECT_EQ(st.color1.Value().b, 1);
    EXPECT_FALSE(st.color1.overrideState) << "a layer without a texture has no colour either";
    // Layers count from 0 here, so 2 is the third. It shows the clip's own texture and needs no
    // capture.
    EXPECT_FALSE(rig.Behaviour().HoldsCapture(2));
    EXPECT_TRUE(first.HasColor1);

    rig.Frame(volume, {0, 0});
    EXPECT_FALSE(st.active);
    EXPECT_FALSE(st.texture3.Value());
    EXPECT_EQ(st.strength.Value(), 0);
    EXPECT_EQ(st.color1.Value(), Color::White());
    EXPECT_FLOAT_EQ(st.texture3ScaleOffset.Value().x, 3) << "scale and offset keep their last values";
}

// The clip asks for a texture but gives none, which calls for a capture. The effect still switches
// on, with the layer left empty.
TEST_F(VolumeMix, ATextureLayerWaitsForAMainCameraToCapture) {
    MixerRig<VolumeMixerBehaviour> rig(1);
    rig.Clip<ScreenTransitionBehaviour>(0, {.HasTexture1 = true});
    rig.Frame(volume, {1});
    const ScreenTransition& st = *volume->profile->TryGet<ScreenTransition>();
    EXPECT_TRUE(st.active);
    EXPECT_FALSE(st.texture1.Value()) << "nothing to capture without a main camera";
    EXPECT_FALSE(rig.Behaviour().HoldsCapture(0));
}

TEST_F(VolumeMix, ATrackMakesTheMixerAndClipsCarryCopiesOfTheirTemplates) {
    VolumeTrack track;
    SequenceGraph graph{{}};
    Playable& mixer = track.CreateMixer(graph, {}, 3);
    EXPECT_EQ(mixer.InputCount(), 3);
    EXPECT_TRUE(mixer.GetBehaviour<VolumeMixerBehaviour>());
    BlurPlayableAsset asset;
    asset.clipTemplate.Strength = 0.7f;
    Playable& clip = asset.CreatePlayable(graph, {});
    // Writes to the playable's copy. If the asset shared its template, playing a clip would alter
    // the asset for every later use.
    clip.GetBehaviour<BlurBehaviour>()->Strength = 0;
    EXPECT_FLOAT_EQ(asset.clipTemplate.Strength, 0.7f);
    EXPECT_TRUE(HasCaps(asset.Capabilities(), ClipCaps::Blending));
}

}  // namespace
}  // namespace velk::ZoEGame
