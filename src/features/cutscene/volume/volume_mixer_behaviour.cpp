/*
 * Mixes the clips of a volume track into the post-processing components of the bound volume's
 * profile. `ProcessFrame` follows the binding, groups the input ports by effect and lets the first
 * weighted clip drive each effect, while the screen transition fades between its last two weighted
 * clips. Each effect has three steps: its `SetDefault` method finds or adds the component, its
 * `Update` method writes the clip, and its `Restore` method puts the component back once, guarded
 * by a latch. `SetDefault` must precede `Update`, which uses the component pointer unchecked.
 * Pointers, recorded values and latches belong to one volume and are dropped by `Forget`.
 */
#include "features/cutscene/volume/volume_mixer_behaviour.h"

#include <algorithm>

#include "app/photo/screenshot_mod.h"
#include "render/lighting/post_processing/open_eye.h"
#include "render/lighting/post_processing/screen_transition.h"
#include "render/lighting/post_processing/water_wave_effect.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/sequencer/playable.h"

namespace velk::ZoEGame {
namespace {

// Both ends must have the same type, since `T` is deduced from each of them. `from` is the
// recorded value or the earlier clip's, `to` the value of the clip blending in.
template <class T>
T Blend(const T& from, const T& to, float w) {
    return detail::BlendVolumeValue(from, to, w);
}

/// The component of the profile, added with nothing overridden when missing; whether it was added.
template <class T>
T* FindOrAdd(VolumeProfile& profile, bool& added) {
    T* present = profile.TryGet<T>();
    added = !present;
    // Callers that record the active state read `added` to count a component that was missing as
    // off, so a restore switches it off again.
    return present ? present : &profile.Add<T>(false);
}

// One layer's parameters by reference: writing through them changes the component itself, so they
// must not outlive it.
struct LayerParameters {
    ColorParameter& color;
    ObjectParameter<Texture>& texture;
    VectorParameter& scaleOffset;
    BoolParameter& keepAspect;
};

// Index 0 stands for the parameters numbered 1, in step with `LayerAt` on the clip's side; an
// index other than 0 and 1 gives the third layer.
LayerParameters LayerOf(ScreenTransition& st, int index) {
    switch (index) {
        case 0: return {st.color1, st.texture1, st.texture1ScaleOffset, st.texture1KeepAspect};
        case 1: return {st.color2, st.texture2, st.texture2ScaleOffset, st.texture2KeepAspect};
        default: return {st.color3, st.texture3, st.texture3ScaleOffset, st.texture3KeepAspect};
    }
}

}  // namespace

// Runs in three stages: follow the binding, let each group of inputs act on its effect, then apply
// the screen transition, which needs all its inputs seen first.
void VolumeMixerBehaviour::ProcessFrame(Playable& playable, const FrameInfo&, const Ref<Object>& bound) {
    // The same object as last frame needs neither a cast nor a count of its own.
    if (bound != _volume) {
        // An object that is no `Volume` casts to null, which restores the old volume, if there was
        // one, and ends the frame at the check below.
        const Ref<Volume> volume = bound.As<Volume>();
        if (volume != _volume) {
            // Has to run before `Forget` and before `_volume` changes: it writes through the
            // component pointers and returns at once without a volume.
            RestoreDefaults();
            // The components and their values belong to the old volume: the new one is looked up and recorded
            // afresh.
            Forget();
            _volume = volume;
            // The profile is taken here, at binding, and kept for the frames that follow.
            m_profile = volume ? volume->profile : Ref<VolumeProfile>();
        }
    }
    if (!_volume || !m_profile)
        return;

    // An effect without inputs in this frame thus reads 0, since only the groups below write their
    // entries.
    _weights.fill(0);
    const ScreenTransitionBehaviour* stFrom = nullptr;
    ScreenTransitionBehaviour* stTo = nullptr;
    float stWeight = 0;
    // The groups hold pointers into the inputs' data, so they are read again as soon as the
    // playable's value differs from the one stored by the last reading.
    if (m_inputsRead != playable.InputsPlugged())
        ReadInputs(playable);
    // The ports were read from these inputs, so each one has its weight here.
    const float* const weights = playable.InputWeights().data();
    // The first input with weight drives the effect. Ahead of it, the first weightless input puts the effect back
    // unless it is already, and the others find it put back; a restore that a write follows in the same frame makes
    // only what that write leaves standing. Without one, the effect is put back.
    const auto drive = [&](auto effect, const Group& group) {
        // The kind travels in the argument's type, so `Apply` is picked at compile time.
        constexpr Kind kind = decltype(effect)::value;
        const GroupPort* const first = group.begin;
        const GroupPort* const last = group.end;
        // A group has at least one port, the one that made `ReadInputs` open it, so `first` can be
        // read without a check.
        const GroupPort* driver = first;
        float w = weights[driver->port];
        // With weights 0, 0.4 and 0.6 the loop stops at the second port with `w` at 0.4, and the
        // third is not looked at.
        while (!(w > 0) && ++driver != last)
            w = weights[driver->port];
        _weights[kind] = w;
        if (driver == last) {
            // Here `w` is the last port's weight and not above 0, so the update inside `Apply`
            // turns into a restore. On a new volume the same call also looks the component up and
            // records its values before a clip has written to it.
            if (!Restored(kind))
                Apply<kind>(first->data, w);
            return;
        }
        if (driver != first && !Restored(kind))
            RestoreBeforeWrite(kind);
        Apply<kind>(driver->data, w);
    };
    // Each effect's inputs in port order, up to and including the first with weight, which drives it; the later ones
    // wait. The effects go in the order of their first inputs, so components missing from the profile are added in
    // port order.
    for (const Group& group : m_groups) {
        switch (group.kind) {
            case SCREEN_TRANSITION:
                // Done even when no transition has weight; `UpdateScreenTransition` relies on the
                // component being there whenever it is given a clip.
                SetDefaultScreenTransition();
                for (const GroupPort* input = group.begin; input != group.end; ++input) {
                    const float w = weights[input->port];
                    if (w > 0) {
                        // Moves the previous weighted clip to the source side. Weights 0.7, 0 and
                        // 0.3 end with port 0 as `stFrom`, port 2 as `stTo` and `stWeight` at 0.3;
                        // a single weighted clip leaves `stFrom` null.
                        stFrom = stTo ? stTo : stFrom;
                        stTo = static_cast<ScreenTransitionBehaviour*>(input->data);
                        stWeight = w;
                    }
                    // Keeps the first weight above 0, unlike `stWeight`, which keeps the last: 0.7
                    // in the example above.
                    if (!(_weights[SCREEN_TRANSITION] > 0))
                        _weights[SCREEN_TRANSITION] = w;
                }
                break;
            case BLUR: drive(std::integral_constant<Kind, BLUR>{}, group); break;
            case WATER_WAVE: drive(std::integral_constant<Kind, WATER_WAVE>{}, group); break;
            case OPEN_EYE: drive(std::integral_constant<Kind, OPEN_EYE>{}, group); break;
            case COLOR_ADJUSTMENTS: drive(std::integral_constant<Kind, COLOR_ADJUSTMENTS>{}, group); break;
            case DOF: drive(std::integral_constant<Kind, DOF>{}, group); break;
            case EXPOSURE: drive(std::integral_constant<Kind, EXPOSURE>{}, group); break;
            case VIGNETTE: drive(std::integral_constant<Kind, VIGNETTE>{}, group); break;
            default: break;
        }
    }
    // Called in frames without a weighted transition too, since a null `stTo` is what puts the
    // effect back.
    UpdateScreenTransition(stFrom, stTo, stWeight);
}

// `data` must point to the settings struct that belongs to `K`, because the casts check nothing;
// `InputOf` pairs the two. The `SetDefault` call comes first so that the profile's own values are
// recorded before the update overwrites them.
template <VolumeMixerBehaviour::Kind K>
inline void VolumeMixerBehaviour::Apply(void* data, float w) {
    if constexpr (K == BLUR) {
        SetDefaultBlur();
        UpdateBlurs(*static_cast<const BlurBehaviour*>(data), w);
    } else if constexpr (K == WATER_WAVE) {
        SetDefaultWaterWaveEffect();
        UpdateWaterWaveEffect(*static_cast<const WaterWaveBehaviour*>(data), w);
    } else if constexpr (K == OPEN_EYE) {
        SetDefaultOpenEye();
        UpdateOpenEye(*static_cast<const OpenEyeBehaviour*>(data), w);
    } else if constexpr (K == COLOR_ADJUSTMENTS) {
        SetDefaultColorAdjustments();
        UpdateColorAdjustments(*static_cast<const ColorAdjustmentsBehaviour*>(data), w);
    } else if constexpr (K == DOF) {
        SetDefaultDOF();
        UpdateDOF(*static_cast<const DOFBehaviour*>(data), w);
    } else if constexpr (K == EXPOSURE) {
        SetDefaultExposure();
        UpdateExposure(*static_cast<const ExposureBehaviour*>(data), w);
    } else if constexpr (K == VIGNETTE) {
        SetDefaultVignette();
        UpdateVignette(*static_cast<const VignetteBehaviour*>(data), w);
    }
}

// Stands in for the full restore when a weightless input comes ahead of the driving one, so that
// the values are not written twice in one frame. An update that starts to set a parameter without
// its override flag needs that flag added here.
void VolumeMixerBehaviour::RestoreBeforeWrite(Kind kind) {
    // The restore's values and its latch are all written again by the update that follows; what stays of it is the
    // override flags of the parameters that the update blends, and the depth of field's class-wide flag.
    switch (kind) {
        case BLUR:
            SetDefaultBlur();
            // The type's flag is missing here because `UpdateBlurs` sets it itself, and the
            // remaining parameters go through `Override` there.
            _blurs->strength.overrideState = true;
            _blurs->radialBlurCenterPos.overrideState = true;
            break;
        case COLOR_ADJUSTMENTS:
            SetDefaultColorAdjustments();
            _colorAdjustments->saturation.overrideState = true;
            _colorAdjustments->postExposure.overrideState = true;
            _colorAdjustments->colorFilter.overrideState = true;
            break;
        case DOF:
            SetDefaultDOF();
            // Mirrors the early return of `RestoreDOFDefaults`: a restore that would do nothing
            // leaves no flags behind either.
            if (_resetDofDefault)
                break;
            // The flag matters at the next look-up of the component, as `SetDefaultDOF` returns
            // early while `_dof` is set.
            _setDefaultDofActive = false;
            _dof->strength.overrideState = true;
            break;
        case VIGNETTE:
            SetDefaultVignette();
            _vignette->color.overrideState = true;
            _vignette->center.overrideState = true;
            _vignette->intensity.overrideState = true;
            _vignette->smoothness.overrideState = true;
            break;
        // The water wave's, the open eye's and the exposure's updates write everything that their restores do.
        default: break;
    }
}

// Sorts the ports by effect into one flat list and cuts it into groups. Ports of kinds blur, depth
// of field, blur give the list 0, 2, 1 and two groups: blur with ports 0 and 2, depth of field
// with port 1.
void VolumeMixerBehaviour::ReadInputs(const Playable& playable) {
    // The groups go first, so that an empty port, which throws, leaves none that could outlive their inputs.
    m_groups.clear();
    m_groupPorts.clear();
    m_inputs.clear();
    // One entry for each port, unknown kinds included, so that an index into `m_inputs` is the
    // port number.
    for (int port = 0; port < playable.InputCount(); ++port)
        m_inputs.push_back(InputOf(playable.GetInput(port)));
    std::vector<Kind> kinds;
    for (int port = 0; port < static_cast<int>(m_inputs.size()); ++port) {
        const Kind kind = m_inputs[port].kind;
        // A kind already listed had its later ports collected when its first port was met.
        if (kind == OTHER || std::ranges::find(kinds, kind) != kinds.end())
            continue;
        kinds.push_back(kind);
        for (int later = port; later < static_cast<int>(m_inputs.size()); ++later)
            if (m_inputs[later].kind == kind)
                m_groupPorts.push_back({later, m_inputs[later].data});
    }
    // Each group's ports follow the previous group's, and no port moves from here on.
    const GroupPort* begin = m_groupPorts.data();
    for (const Kind kind : kinds) {
        const GroupPort* end = begin;
        // Neighbouring groups differ in kind, so the first port of another kind marks the end of
        // this group.
        while (end != m_groupPorts.data() + m_groupPorts.size() && m_inputs[end->port].kind == kind)
            ++end;
        m_groups.push_back({kind, begin, end});
        begin = end;
    }
    // Stored last: if reading an input throws, the old value stays and the next frame reads the
    // inputs again.
    m_inputsRead = playable.InputsPlugged();
}

// Tells an input's kind by the settings type it carries. The pointer leads to the input's own
// data, not a copy, and is not const because the screen transition writes to it.
VolumeMixerBehaviour::Input VolumeMixerBehaviour::InputOf(const Playable& input) {
    if (auto* data = input.GetBehaviour<ScreenTransitionBehaviour>())
        return {SCREEN_TRANSITION, data};
    if (auto* data = input.GetBehaviour<BlurBehaviour>())
        return {BLUR, data};
    if (auto* data = input.GetBehaviour<WaterWaveBehaviour>())
        return {WATER_WAVE, data};
    if (auto* data = input.GetBehaviour<OpenEyeBehaviour>())
        return {OPEN_EYE, data};
    if (auto* data = input.GetBehaviour<ColorAdjustmentsBehaviour>())
        return {COLOR_ADJUSTMENTS, data};
    if (auto* data = input.GetBehaviour<DOFBehaviour>())
        return {DOF, data};
    if (auto* data = input.GetBehaviour<ExposureBehaviour>())
        return {EXPOSURE, data};
    if (auto* data = input.GetBehaviour<VignetteBehaviour>())
        return {VIGNETTE, data};
    // `ReadInputs` leaves this kind out of the groups, so its null pointer is not passed on.
    return {OTHER, nullptr};
}

void VolumeMixerBehaviour::OnPlayableDestroy(Playable&) {
    RestoreDefaults();
}

// Drops the state tied to the old volume without writing to it, which is why `RestoreDefaults`
// goes first. The latches open again because a new volume's components have not been restored yet;
// `_volume` is left to the caller.
void VolumeMixerBehaviour::Forget() {
    m_profile = {};
    _blurs = nullptr;
    _waterWaveEffect = nullptr;
    _openEye = nullptr;
    _colorAdjustments = nullptr;
    _dof = nullptr;
    _screenTransition = nullptr;
    _autoExposure = nullptr;
    _vignette = nullptr;
    _resetBlursDefault = _resetWaterwaveDefault = _resetOpenEyeDefaults = _resetCADefault = _resetDofDefault =
        _resetSTDefault = _resetExposure = _resetVignetteDefault = false;
    m_captured.fill(false);
}

// The pointer doubles as the mark that the values are recorded, so this happens once per binding.
// Recording again after a clip has written would take the clip's values for the profile's own.
void VolumeMixerBehaviour::SetDefaultBlur() {
    if (_blurs)
        return;
    bool added = false;
    _blurs = FindOrAdd<Blurs>(*m_profile, added);
    // Filled by position: the centre comes last, after the two radii, and swapping two of the
    // floats would still compile.
    m_blur = {_blurs->blurType.Value(),
              _blurs->strength.Value(),
              _blurs->maxRadius.Value(),
              _blurs->blurDirectionAngle.Value(),
              _blurs->radialBlurClearRadius.Value(),
              _blurs->radialBlurTransitionRadius.Value(),
              _blurs->radialBlurCenterPos.Value()};
}

void VolumeMixerBehaviour::SetDefaultWaterWaveEffect() {
    if (_waterWaveEffect)
        return;
    bool added = false;
    WaterWaveEffect& wave = *(_waterWaveEffect = FindOrAdd<WaterWaveEffect>(*m_profile, added));
    // Speed stands before width here, the reverse of their order in `WaterWaveBehaviour`. The
    // progress is not recorded, as it blends from 0 and is restored to 0.
    m_waterWave = {wave.m_CenterPos.Value(),   wave.m_DistanceFactor.Value(), wave.m_TimeFactor.Value(),
                   wave.m_TotalFactor.Value(), wave.m_WaveSpeed.Value(),      wave.m_WaveWidth.Value()};
}

void VolumeMixerBehaviour::SetDefaultOpenEye() {
    if (_openEye)
        return;
    bool added = false;
    OpenEye& eye = *(_openEye = FindOrAdd<OpenEye>(*m_profile, added));
    m_openEye = {eye.strength.Value(), eye.fadeDistance.Value(), eye.openPercent.Value(), eye.borderColor.Value()};
}

void VolumeMixerBehaviour::SetDefaultColorAdjustments() {
    if (_colorAdjustments)
        return;
    bool added = false;
    ColorAdjustments& ca = *(_colorAdjustments = FindOrAdd<ColorAdjustments>(*m_profile, added));
    // A component added just now counts as inactive whatever its flag says, so the restore leaves
    // it without effect.
    m_colorAdjustments = {!added && ca.active, ca.postExposure.Value(), ca.saturation.Value(), ca.colorFilter.Value()};
}

void VolumeMixerBehaviour::SetDefaultDOF() {
    if (_dof)
        return;
    bool added = false;
    FastDepthOfField& dof = *(_dof = FindOrAdd<FastDepthOfField>(*m_profile, added));
    // While the flag is set, a look-up takes the component but keeps the values already in
    // `m_dof`.
    if (!_setDefaultDofActive) {
        m_dof = {!added && dof.active, dof.strength.Value(), dof.start.Value(), dof.end.Value(), dof.maxRadius.Value()};
        _setDefaultDofActive = true;
    }
}

void VolumeMixerBehaviour::SetDefaultExposure() {
    if (_autoExposure)
        return;
    bool added = false;
    _autoExposure = FindOrAdd<AutoExposure>(*m_profile, added);
    // The active state is all that `UpdateExposure` changes, so it is all that is recorded.
    m_exposureActive = !added && _autoExposure->active;
}

// Records no values: the restore of this effect writes fixed ones, such as white colours, strength
// 0 and empty textures.
void VolumeMixerBehaviour::SetDefaultScreenTransition() {
    if (!_screenTransition) {
        bool added = false;
        _screenTransition = FindOrAdd<ScreenTransition>(*m_profile, added);
    }
}

void VolumeMixerBehaviour::SetDefaultVignette() {
    if (_vignette)
        return;
    bool added = false;
    Vignette& vignette = *(_vignette = FindOrAdd<Vignette>(*m_profile, added));
    m_vignette = {!added && vignette.active, vignette.color.Value(), vignette.center.Value(),
                  vignette.intensity.Value(), vignette.smoothness.Value()};
}

// The strength and the centre move with the weight, while the radii, the angle and the offset take
// the clip's value in full as soon as it has weight.
inline void VolumeMixerBehaviour::UpdateBlurs(const BlurBehaviour& clip, float w) {
    if (w <= 0)
        return RestoreBlursDefaults();
    // Opens the latch, so that the next restore writes again; each update does the same for its
    // own effect.
    _resetBlursDefault = false;
    Blurs& blurs = *_blurs;
    blurs.active = true;
    blurs.blurType.overrideState = true;
    // Blends from the recorded value and not from the current one, which already holds last
    // frame's result and would make the blend pile up.
    blurs.blurType.SetValue(Blend(m_blur.blurType, clip.BlurType, w));
    blurs.strength.SetValue(Blend(m_blur.strength, clip.Strength, w));
    blurs.maxRadius.Override(clip.MaxRadius);
    blurs.blurDirectionAngle.Override(clip.BlurDirectionAngle);
    blurs.radialBlurCenterPos.SetValue(Blend(m_blur.radialBlurCenterPos, clip.RadialBlurCenterPos, w));
    blurs.radialBlurClearRadius.Override(clip.RadialBlurClearRadius);
    blurs.radialBlurTransitionRadius.Override(clip.RadialBlurTransitionRadius);
    blurs.radialBlurOffsetPercent.Override(clip.RadialBlurOffsetPercent);
}

inline void VolumeMixerBehaviour::UpdateWaterWaveEffect(const WaterWaveBehaviour& clip, float w) {
    if (w <= 0)
        return RestoreWaterWaveEffectDefaults();
    _resetWaterwaveDefault = false;
    WaterWaveEffect& wave = *_waterWaveEffect;
    wave.active = true;
    wave.m_Progress.overrideState = true;
    // Written as `0.0f` because `Blend` deduces one type from both ends, and an integer 0 would
    // not match the clip's float.
    wave.m_Progress.SetValue(Blend(0.0f, clip.Progress, w));
    wave.m_CenterPos.Override(clip.CenterPos);
    wave.m_DistanceFactor.Override(clip.DistanceFactor);
    wave.m_TimeFactor.Override(clip.TimeFactor);
    wave.m_TotalFactor.Override(clip.TotalFactor);
    wave.m_WaveSpeed.Override(clip.WaveSpeed);
    wave.m_WaveWidth.Override(clip.WaveWidth);
}

inline void VolumeMixerBehaviour::UpdateOpenEye(const OpenEyeBehaviour& clip, float w) {
    if (w <= 0)
        return RestoreOpenEyeDefaults();
    _resetOpenEyeDefaults = false;
    OpenEye& eye = *_openEye;
    eye.active = true;
    eye.openPercent.overrideState = true;
    // The opening alone follows the weight; the strength applies in full from the first weighted
    // frame.
    eye.openPercent.SetValue(Blend(m_openEye.openPercent, clip.Percent, w));
    eye.fadeDistance.Override(clip.FadeDistance);
    eye.borderColor.Override(clip.BorderColor);
    eye.strength.Override(clip.Strength);
}

// Writes values but no override flags; those come from `RestoreBeforeWrite`, from an earlier
// restore or from the profile itself.
inline void VolumeMixerBehaviour::UpdateColorAdjustments(const ColorAdjustmentsBehaviour& clip, float w) {
    if (w <= 0)
        return RestoreColorAdjustmentsDefaults();
    _resetCADefault = false;
    ColorAdjustments& ca = *_colorAdjustments;
    ca.active = true;
    ca.saturation.SetValue(Blend(m_colorAdjustments.saturation, clip.saturation, w));
    ca.postExposure.SetValue(Blend(m_colorAdjustments.postExposure, clip.postExposure, w));
    ca.colorFilter.SetValue(Blend(m_colorAdjustments.colorFilter, clip.colorFilter, w));
}

inline void VolumeMixerBehaviour::UpdateDOF(const DOFBehaviour& clip, float w) {
    if (w <= 0)
        return RestoreDOFDefaults();
    _resetDofDefault = false;
    FastDepthOfField& dof = *_dof;
    dof.active = true;
    // Of the four settings the strength alone is blended, so the range and the radius stand at the
    // clip's values while the effect fades.
    dof.strength.SetValue(Blend(m_dof.strength, clip.strength, w));
    dof.start.Override(clip.start);
    dof.end.Override(clip.end);
    dof.maxRadius.Override(clip.maxRadius);
}

inline void VolumeMixerBehaviour::UpdateExposure(const ExposureBehaviour& clip, float w) {
    if (w <= 0)
        return RestoreExposureDefaults();
    _resetExposure = false;
    // A switch cannot be blended: any weight above 0 applies it whole, and a clip with `open`
    // false turns the component off.
    _autoExposure->active = clip.open;
}

inline void VolumeMixerBehaviour::UpdateVignette(const VignetteBehaviour& clip, float w) {
    if (w <= 0)
        return RestoreVignetteDefaults();
    _resetVignetteDefault = false;
    Vignette& vignette = *_vignette;
    vignette.active = true;
    // As with the colour adjustments, the four override flags are not touched here, and
    // `RestoreBeforeWrite` sets them where a restore is skipped.
    vignette.color.SetValue(Blend(m_vignette.color, clip.color, w));
    vignette.center.SetValue(Blend(m_vignette.center, clip.center, w));
    vignette.intensity.SetValue(Blend(m_vignette.intensity, clip.intensity, w));
    vignette.smoothness.SetValue(Blend(m_vignette.smoothness, clip.smoothness, w));
}

// Fades from the earlier clip to the later one by the later one's weight. Without an earlier clip
// it starts from strength 0 and the default scale and offset.
void VolumeMixerBehaviour::UpdateScreenTransition(const ScreenTransitionBehaviour* from, ScreenTransitionBehaviour* to,
                                                  float w) {
    if (w <= 0 || !to)
        return RestoreScreenTransitionDefaults();
    ScreenTransition& st = *_screenTransition;
    st.active = true;
    const Vector4 sourceTemplate = from ? from->TemplateScaleOffset : _defaultScaleOffset;
    const float sourceStrength = from ? from->Strength : 0;
    if (to->Template) {
        st.templateMapScaleOffset.overrideState = true;
        st.templateMap.Override(to->Template);
        st.templateMapScaleOffset.SetValue(Blend(sourceTemplate, to->TemplateScaleOffset, w));
        st.templateMapKeepAspect.Override(to->TemplateKeepAspect);
    } else {
        st.templateMapScaleOffset.overrideState = false;
    }
    // Each layer on its own, so that each knows its fields without looking them up.
    const auto update = [&](auto layerIndex) {
        constexpr int index = decltype(layerIndex)::value;
        // Holds references into the clip's data, so the assignments to its flags below change the
        // clip itself.
        ScreenTransitionBehaviour::Layer target = to->LayerAt(index);
        const Vector4* sourceScaleOffset = &_defaultScaleOffset;
        if (from) {
            // What the earlier clip showed stays shown while the later one blends in; the change stays in its data.
            const ScreenTransitionBehaviour::Layer source =
                const_cast<ScreenTransitionBehaviour*>(from)->LayerAt(index);
            // Points into the earlier clip's data and not into the local `source`, so it stays
            // valid after this block.
            sourceScaleOffset = &source.scaleOffset;
            // If the earlier clip has a texture in this layer and the later one has none, the
            // later one has `hasTexture` set from here on.
            target.hasColor = target.hasColor || source.hasColor;
            target.hasTexture = target.hasTexture || source.hasTexture;
        }
        const LayerParameters layer = LayerOf(st, index);
        if (target.hasColor)
            layer.color.Override(target.color);
        else
            layer.color.overrideState = false;
        // Without a texture the layer overrides neither picture nor colour, so the colour override
        // set just above is taken back.
        if (!target.hasTexture) {
            layer.color.overrideState = false;
            layer.texture.overrideState = false;
            return;
        }
        layer.scaleOffset.overrideState = true;
        layer.scaleOffset.SetValue(Blend(*sourceScaleOffset, target.scaleOffset, w));
        layer.keepAspect.Override(target.keepAspect);
        // The texture is filled only while empty, so the camera is captured once and not in each
        // frame; the restore empties it for the next transition.
        if (!layer.texture.Value()) {
            if (target.texture) {
                layer.texture.Override(target.texture);
            } else if (const Ref<Camera> camera = Camera::Main()) {
                // Without a main camera there is nothing to capture, and the layer waits for one.
                layer.texture.Override(ScreenshotMod::CameraCapture(camera));
                // Marks the texture as made here. The restore destroys marked textures only, since
                // the others come from the clips.
                m_captured[index] = true;
            }
        }
    };
    update(std::integral_constant<int, 0>{});
    update(std::integral_constant<int, 1>{});
    update(std::integral_constant<int, 2>{});
    _resetSTDefault = false;
    st.strength.overrideState = true;
    st.strength.SetValue(Blend(sourceStrength, to->Strength, w));
}

// Safe to call at any time in the mixer's life: without a volume it returns, and each restore
// skips a component that was not looked up or whose latch is closed.
void VolumeMixerBehaviour::RestoreDefaults() {
    if (!_volume)
        return;
    RestoreBlursDefaults();
    RestoreWaterWaveEffectDefaults();
    RestoreOpenEyeDefaults();
    RestoreColorAdjustmentsDefaults();
    RestoreVignetteDefaults();
    RestoreDOFDefaults();
    RestoreScreenTransitionDefaults();
    RestoreExposureDefaults();
}

void VolumeMixerBehaviour::RestoreBlursDefaults() {
    if (!_blurs || _resetBlursDefault)
        return;
    // Closed before the writes, so that further weightless frames return at once until an update
    // opens it again.
    _resetBlursDefault = true;
    Blurs& blurs = *_blurs;
    blurs.active = false;
    blurs.blurType.Override(m_blur.blurType);
    blurs.strength.Override(m_blur.strength);
    blurs.maxRadius.Override(m_blur.maxRadius);
    blurs.blurDirectionAngle.Override(m_blur.blurDirectionAngle);
    blurs.radialBlurCenterPos.Override(m_blur.radialBlurCenterPos);
    blurs.radialBlurClearRadius.Override(m_blur.radialBlurClearRadius);
    blurs.radialBlurTransitionRadius.Override(m_blur.radialBlurTransitionRadius);
    // This value is fixed, as `SetDefaultBlur` does not record the offset; the active state above
    // is fixed to off in the same way.
    blurs.radialBlurOffsetPercent.Override(1);
}

void VolumeMixerBehaviour::RestoreWaterWaveEffectDefaults() {
    if (!_waterWaveEffect || _resetWaterwaveDefault)
        return;
    _resetWaterwaveDefault = true;
    WaterWaveEffect& wave = *_waterWaveEffect;
    wave.active = false;
    wave.m_CenterPos.Override(m_waterWave.centerPos);
    wave.m_DistanceFactor.Override(m_waterWave.distanceFactor);
    wave.m_TimeFactor.Override(m_waterWave.timeFactor);
    wave.m_TotalFactor.Override(m_waterWave.totalFactor);
    wave.m_WaveSpeed.Override(m_waterWave.waveSpeed);
    wave.m_WaveWidth.Override(m_waterWave.waveWidth);
    // Matches the 0 that `UpdateWaterWaveEffect` blends from, so a fade-in starts where the
    // restore left the wave.
    wave.m_Progress.Override(0);
}

void VolumeMixerBehaviour::RestoreOpenEyeDefaults() {
    if (!_openEye || _resetOpenEyeDefaults)
        return;
    _resetOpenEyeDefaults = true;
    OpenEye& eye = *_openEye;
    eye.active = false;
    eye.strength.Override(m_openEye.strength);
    eye.borderColor.Override(m_openEye.borderColor);
    eye.fadeDistance.Override(m_openEye.fadeDistance);
    eye.openPercent.Override(m_openEye.openPercent);
}

void VolumeMixerBehaviour::RestoreColorAdjustmentsDefaults() {
    if (!_colorAdjustments || _resetCADefault)
        return;
    _resetCADefault = true;
    ColorAdjustments& ca = *_colorAdjustments;
    // Goes back to the recorded state and not simply to off, so an effect that the profile had
    // switched on stays on after the clips.
    ca.active = m_colorAdjustments.active;
    ca.postExposure.Override(m_colorAdjustments.postExposure);
    ca.colorFilter.Override(m_colorAdjustments.colorFilter);
    ca.saturation.Override(m_colorAdjustments.saturation);
}

void VolumeMixerBehaviour::RestoreDOFDefaults() {
    if (!_dof || _resetDofDefault)
        return;
    _setDefaultDofActive = false;
    // Kept as written: while the recorded state is off, the latch stays open and this runs at every call.
    _resetDofDefault = m_dof.active;
    FastDepthOfField& dof = *_dof;
    dof.active = m_dof.active;
    dof.strength.Override(m_dof.strength);
    dof.start.Override(m_dof.start);
    dof.end.Override(m_dof.end);
    dof.maxRadius.Override(m_dof.maxRadius);
}

void VolumeMixerBehaviour::RestoreScreenTransitionDefaults() {
    if (!_screenTransition || _resetSTDefault)
        return;
    _resetSTDefault = true;
    ScreenTransition& st = *_screenTransition;
    st.active = false;
    // Takes in `color4`, which belongs to none of the three layers and is not written by the
    // update.
    for (ColorParameter* color : {&st.color1, &st.color2, &st.color3, &st.color4}) {
        color->overrideState = false;
        color->SetValue(Color::White());
    }
    st.strength.SetValue(0);
    st.strength.overrideState = false;
    for (int index = 0; index < 3; ++index) {
        const LayerParameters layer = LayerOf(st, index);
        // Destroys a captured picture while the parameter still refers to it; the lines below then
        // empty the parameter. A clip's own texture is only let go.
        if (m_captured[index] && layer.texture.Value()) {
            m_captured[index] = false;
            Destroy(layer.texture.Value());
        }
        layer.texture.SetValue({});
        layer.texture.overrideState = false;
    }
    st.templateMap.SetValue({});
    st.templateMap.overrideState = false;
}

void VolumeMixerBehaviour::RestoreExposureDefaults() {
    if (!_autoExposure || _resetExposure)
        return;
    _resetExposure = true;
    // Undoes a clip in either direction: the exposure returns to its recorded state whether the
    // clip had opened or closed it.
    _autoExposure->active = m_exposureActive;
}

void VolumeMixerBehaviour::RestoreVignetteDefaults() {
    if (!_vignette || _resetVignetteDefault)
        return;
    _resetVignetteDefault = true;
    Vignette& vignette = *_vignette;
    // Like the colour adjustments, the vignette gets its recorded active state back, which is off
    // if the mixer added the component.
    vignette.active = m_vignette.active;
    vignette.color.Override(m_vignette.color);
    vignette.center.Override(m_vignette.center);
    vignette.intensity.Override(m_vignette.intensity);
    vignette.smoothness.Override(m_vignette.smoothness);
}

}  // namespace velk::ZoEGame
