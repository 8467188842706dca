/*
 * Times a thousand cut-scene frames in which a mixer playable blends clips of seven effects into a
 * volume's profile, against DirectWrites putting the same kinds of values straight into the
 * components of a second profile. The clip weights are worked out once, ahead of the timing, and
 * both sides read that one table. The mixer gets them through its inputs, numbered effect by
 * effect, while DirectWrites takes the whole table of a frame. Neither side shares a profile with
 * the other, so what one writes cannot change what the other starts from.
 */
#include <array>
#include <cmath>
#include <vector>

#include "base/text/format.h"
#include "bench/support/comparison.h"
#include "features/cutscene/volume/volume_clip_data.h"
#include "features/cutscene/volume/volume_mixer_behaviour.h"
#include "render/lighting/post_processing/open_eye.h"
#include "render/lighting/post_processing/screen_transition.h"
#include "render/lighting/post_processing/water_wave_effect.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/scene_object.h"
#include "runtime/sequencer/playable.h"

namespace velk::bench {
namespace {

using namespace ZoEGame;

// The effects are told apart by position alone: 0 blur, 1 water wave, 2 open eye, 3 colour
// adjustments, 4 depth of field, 5 exposure, 6 screen transition. Frame and the order of the add
// calls must both keep to it.
constexpr int EFFECTS = 7, CLIPS = 3, FRAMES = 1000;

/// Three clips of each effect fading into one another over the frames, the first ones weightless at times.
float WeightAt(int clip, int frame) {
    // Clips lie 2.1 radians apart, about a third of a turn, and the negative half of the sine is
    // cut to zero. At frame 0 clips 0, 1 and 2 get 0, 0.86 and 0; by frame 150 clip 0 is at nearly
    // 1 and the other two are at 0.
    const float phase = static_cast<float>(frame) / 100 + static_cast<float>(clip) * 2.1f;
    return std::max(0.0f, std::sin(phase));
}

template <class T>
T Blend(const T& from, const T& to, float w) {
    return detail::BlendVolumeValue(from, to, w);
}

/// What a competent hand-written mixer does: for each effect the first clip with weight, written straight into the
/// components from the values they had. A weightless clip ahead of it leaves the blended values marked as set, as
/// its restore would; two screen transitions blend from the earlier to the later, which shows what either shows.
struct DirectWrites {
    // Each effect is added first, and then the starting values are read through the new
    // references. They are read just this once: a blend that started from the component's current
    // value would start from the result of the frame before and creep towards the clip.
    explicit DirectWrites(VolumeProfile& profile)
        : blurs(profile.Add<Blurs>()),
          wave(profile.Add<WaterWaveEffect>()),
          eye(profile.Add<OpenEye>()),
          ca(profile.Add<ColorAdjustments>()),
          dof(profile.Add<FastDepthOfField>()),
          exposure(profile.Add<AutoExposure>()),
          st(profile.Add<ScreenTransition>()),
          blurStrength(blurs.strength.Value()),
          eyeOpen(eye.openPercent.Value()),
          caExposure(ca.postExposure.Value()),
          dofStrength(dof.strength.Value()) {}

    // The weights are indexed by effect and then clip, and each pointer must lead to CLIPS
    // elements. An effect whose clips all weigh nothing is skipped, so its component keeps what
    // the last weighted frame wrote, its active flag included.
    void Frame(const std::array<std::array<float, CLIPS>, EFFECTS>& w, const BlurBehaviour* blur,
               const WaterWaveBehaviour* waves, const OpenEyeBehaviour* eyes, const ColorAdjustmentsBehaviour* cas,
               const DOFBehaviour* dofs, const ExposureBehaviour* exposures, ScreenTransitionBehaviour* sts) {
        if (const int c = First(w[0]); c >= 0) {
            blurs.active = true;
            blurs.blurType.Override(blur[c].BlurType);
            blurs.strength.SetValue(Blend(blurStrength, blur[c].Strength, w[0][c]));
            blurs.maxRadius.Override(blur[c].MaxRadius);
            blurs.blurDirectionAngle.Override(blur[c].BlurDirectionAngle);
            blurs.radialBlurCenterPos.SetValue(Blend(Vector2{0.5f, 0.5f}, blur[c].RadialBlurCenterPos, w[0][c]));
            blurs.radialBlurClearRadius.Override(blur[c].RadialBlurClearRadius);
            blurs.radialBlurTransitionRadius.Override(blur[c].RadialBlurTransitionRadius);
            blurs.radialBlurOffsetPercent.Override(blur[c].RadialBlurOffsetPercent);
            // First returns the lowest weighted index, so c > 0 means that clip 0 weighs nothing.
            // Weights of 0, 0.9 and 0.2 give c = 1 and raise the flags. Nothing here lowers them
            // again, so they stay up in later frames.
            if (c > 0)
                blurs.strength.overrideState = blurs.radialBlurCenterPos.overrideState = true;
        }
        if (const int c = First(w[1]); c >= 0) {
            wave.active = true;
            wave.m_Progress.Override(Blend(0.0f, waves[c].Progress, w[1][c]));
            wave.m_CenterPos.Override(waves[c].CenterPos);
            wave.m_DistanceFactor.Override(waves[c].DistanceFactor);
            wave.m_TimeFactor.Override(waves[c].TimeFactor);
            wave.m_TotalFactor.Override(waves[c].TotalFactor);
            wave.m_WaveSpeed.Override(waves[c].WaveSpeed);
            wave.m_WaveWidth.Override(waves[c].WaveWidth);
        }
        if (const int c = First(w[2]); c >= 0) {
            eye.active = true;
            eye.openPercent.Override(Blend(eyeOpen, eyes[c].Percent, w[2][c]));
            eye.fadeDistance.Override(eyes[c].FadeDistance);
            eye.borderColor.Override(eyes[c].BorderColor);
            eye.strength.Override(eyes[c].Strength);
        }
        if (const int c = First(w[3]); c >= 0) {
            ca.active = true;
            // Saturation and colour filter blend from the fixed values 0 and white; only the
            // exposure blends from a value captured at construction.
            ca.saturation.SetValue(Blend(0.0f, cas[c].saturation, w[3][c]));
            ca.postExposure.SetValue(Blend(caExposure, cas[c].postExposure, w[3][c]));
            ca.colorFilter.SetValue(Blend(Color::White(), cas[c].colorFilter, w[3][c]));
            if (c > 0)
                ca.saturation.overrideState = ca.postExposure.overrideState = ca.colorFilter.overrideState = true;
        }
        if (const int c = First(w[4]); c >= 0) {
            dof.active = true;
            dof.strength.SetValue(Blend(dofStrength, dofs[c].strength, w[4][c]));
            dof.start.Override(dofs[c].start);
            dof.end.Override(dofs[c].end);
            dof.maxRadius.Override(dofs[c].maxRadius);
            if (c > 0)
                dof.strength.overrideState = true;
        }
        // A flag cannot be blended, so the weight merely picks the clip whose open flag is copied.
        if (const int c = First(w[5]); c >= 0)
            exposure.active = exposures[c].open;
        // Ends with the last weighted clip in to and the weighted one before it in from. Weights
        // of 0.4, 0.8 and 0.1 give to = 2 and from = 1, and clip 0 plays no part. A single
        // weighted clip leaves from at -1.
        int to = -1, from = -1;
        for (int c = 0; c < CLIPS; ++c)
            if (w[6][c] > 0) {
                from = to >= 0 ? to : from;
                to = c;
            }
        if (to >= 0) {
            ScreenTransitionBehaviour& target = sts[to];
            ScreenTransitionBehaviour* source = from >= 0 ? &sts[from] : nullptr;
            // Only the later clip's weight steers the blend; the earlier one's serves just to
            // select it as the source.
            const float weight = w[6][to];
            st.active = true;
            if (target.Template) {
                st.templateMap.Override(target.Template);
                st.templateMapScaleOffset.Override(Blend(source ? source->TemplateScaleOffset : Vector4{1, 1, 0, 0},
                                                         target.TemplateScaleOffset, weight));
                st.templateMapKeepAspect.Override(target.TemplateKeepAspect);
            } else {
                st.templateMapScaleOffset.overrideState = false;
            }
            ColorParameter* colors[] = {&st.color1, &st.color2, &st.color3};
            ObjectParameter<Texture>* textures[] = {&st.texture1, &st.texture2, &st.texture3};
            VectorParameter* scaleOffsets[] = {&st.texture1ScaleOffset, &st.texture2ScaleOffset,
                                               &st.texture3ScaleOffset};
            BoolParameter* keepAspects[] = {&st.texture1KeepAspect, &st.texture2KeepAspect, &st.texture3KeepAspect};
            for (int layer = 0; layer < 3; ++layer) {
                // Hides the index of the same name for the rest of the loop body. The object is
                // const and yet its flags are assigned below, which works only if they can be
                // written through a const Layer, as reference members can.
                const ScreenTransitionBehaviour::Layer to = target.LayerAt(layer);
                Vector4 sourceScaleOffset{1, 1, 0, 0};
                if (source) {
                    const ScreenTransitionBehaviour::Layer before = source->LayerAt(layer);
                    sourceScaleOffset = before.scaleOffset;
                    // A colour or texture in either clip makes the layer count as having one, but
                    // the colour and texture written below are still the later clip's.
                    to.hasColor = to.hasColor || before.hasColor;
                    to.hasTexture = to.hasTexture || before.hasTexture;
                }
                if (to.hasColor)
                    colors[layer]->Override(to.color);
                else
                    colors[layer]->overrideState = false;
                // Has to follow the colour step, because it takes back a colour override just
                // made: a layer with no texture shows no colour either. Its scale, offset and
                // aspect settings are left as they were.
                if (!to.hasTexture) {
                    colors[layer]->overrideState = false;
                    textures[layer]->overrideState = false;
                    continue;
                }
                scaleOffsets[layer]->Override(Blend(sourceScaleOffset, to.scaleOffset, weight));
                keepAspects[layer]->Override(to.keepAspect);
                // Fills an empty slot only, so a texture set in an earlier frame stays when
                // another clip becomes the target.
                if (!textures[layer]->Value())
                    textures[layer]->Override(to.texture);
            }
            st.strength.Override(Blend(source ? source->Strength : 0.0f, target.Strength, weight));
        }
    }

    static int First(const std::array<float, CLIPS>& weights) {
        for (int c = 0; c < CLIPS; ++c)
            if (weights[c] > 0)
                return c;
        return -1;
    }

    // The references must stay declared ahead of the floats: members are initialised in
    // declaration order, and the floats are read through them. The profile has to outlive this
    // object.
    Blurs& blurs;
    WaterWaveEffect& wave;
    OpenEye& eye;
    ColorAdjustments& ca;
    FastDepthOfField& dof;
    AutoExposure& exposure;
    ScreenTransition& st;
    float blurStrength, eyeOpen, caExposure, dofStrength;
};

}  // namespace

VELK_BENCHMARK(CutsceneFrame) {
    const auto ours = SceneObject::Create("Cut-scene Volume")->AddComponent<Volume>();
    ours->profile = MakeRef<VolumeProfile>();
    VolumeProfile plainProfile;

    SequenceGraph graph{{}};
    // Has 21 inputs. The reference is used long after the clips' playables are created, so it
    // relies on the graph keeping its playables in place.
    Playable& mixer = graph.CreatePlayable<VolumeMixerBehaviour>(EFFECTS * CLIPS);
    BlurBehaviour blurs[CLIPS];
    WaterWaveBehaviour waves[CLIPS];
    OpenEyeBehaviour eyes[CLIPS];
    ColorAdjustmentsBehaviour cas[CLIPS];
    DOFBehaviour dofs[CLIPS];
    ExposureBehaviour exposures[CLIPS];
    ScreenTransitionBehaviour sts[CLIPS];
    for (int c = 0; c < CLIPS; ++c) {
        blurs[c].Strength = 0.3f * static_cast<float>(c + 1);
        waves[c].Progress = 0.5f;
        eyes[c].Percent = 0.2f * static_cast<float>(c);
        cas[c].saturation = -20.0f * static_cast<float>(c);
        dofs[c].strength = 0.5f;
        exposures[c].open = c % 2 == 0;
        sts[c].Strength = 0.4f + 0.2f * static_cast<float>(c);
    }
    // In port order: each effect's three clips together.
    int port = 0;
    // The element type of the array picks the playable to create. The port counter runs on across
    // calls, so clip c of effect e lands on input e * CLIPS + c, the number used to set its
    // weight.
    const auto add = [&](auto* clips) {
        for (int c = 0; c < CLIPS; ++c)
            graph.Connect(graph.CreatePlayable<std::remove_cvref_t<decltype(clips[0])>>(0, clips[c]), mixer, port++);
    };
    add(blurs);
    add(waves);
    add(eyes);
    add(cas);
    add(dofs);
    add(exposures);
    add(sts);

    // Filled beforehand to keep the sines out of the timing. Adding e to the clip shifts the
    // pattern by one for each effect: clip 0 of the water wave weighs the same as clip 1 of the
    // blur.
    std::vector<std::array<std::array<float, CLIPS>, EFFECTS>> weights(FRAMES);
    for (int frame = 0; frame < FRAMES; ++frame)
        for (int e = 0; e < EFFECTS; ++e)
            for (int c = 0; c < CLIPS; ++c)
                weights[frame][e][c] = WeightAt(c + e, frame);

    VolumeMixerBehaviour& mix = *mixer.GetBehaviour<VolumeMixerBehaviour>();
    // As a director holds the object that a track is bound to.
    const Ref<Object> bound = ours;
    DirectWrites direct(plainProfile);
    const Times times = Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            for (int frame = 0; frame < FRAMES; ++frame) {
                // Handing over the 21 weights counts towards our time; the baseline reads them
                // from the table directly.
                for (int e = 0; e < EFFECTS; ++e)
                    for (int c = 0; c < CLIPS; ++c)
                        mixer.SetInputWeight(e * CLIPS + c, weights[frame][e][c]);
                mix.ProcessFrame(mixer, {}, bound);
            }
        },
        [&] {
            for (int frame = 0; frame < FRAMES; ++frame)
                direct.Frame(weights[frame], blurs, waves, eyes, cas, dofs, exposures, sts);
        });
    // The times are seconds for a whole run of FRAMES frames, so 0.0005 s is reported as 500 ns a
    // frame.
    Report(Format("a frame: {0:F0} ns ours, {1:F0} ns baseline", times.velk * 1e9 / FRAMES,
                  times.baseline * 1e9 / FRAMES));
}

}  // namespace velk::bench
