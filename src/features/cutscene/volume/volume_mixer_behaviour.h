#pragma once

#include <array>
#include <vector>

#include "features/cutscene/volume/volume_clip_data.h"
#include "runtime/scene/ref.h"

namespace velk {
class AutoExposure;
class ColorAdjustments;
class FastDepthOfField;
class OpenEye;
class Playable;
class ScreenTransition;
class Texture2D;
class Vignette;
class Volume;
class VolumeProfile;
class WaterWaveEffect;
struct FrameInfo;
}  // namespace velk

namespace velk::ZoEGame {

/// Mixes a volume track's clips into the effect components of the bound volume's profile. For each effect the first
/// clip with weight drives it, blended from the values the component had before the cut-scene first touched it; in a
/// frame where no clip of an effect has weight those values go back, once. Two screen transitions blend from the
/// earlier to the later. Everything goes back when the sequence ends or another volume is bound. A missing component
/// is added to the profile, with nothing overridden. Allocates nothing per frame.
class VolumeMixerBehaviour {
public:
    VolumeMixerBehaviour() = default;
    /// Not copied: its groups point into its own storage, and the captures it holds are its own to release. It is
    /// made where it lives, in its playable.
    VolumeMixerBehaviour(const VolumeMixerBehaviour&) = delete;
    VolumeMixerBehaviour& operator=(const VolumeMixerBehaviour&) = delete;

    void ProcessFrame(Playable& playable, const FrameInfo& info, const Ref<Object>& bound);
    void OnPlayableDestroy(Playable& playable);

    /// Puts back every effect's recorded values, in the order blur, water wave, open eye, colour adjustments,
    /// vignette, depth of field, screen transition, exposure. Nothing without a volume.
    void RestoreDefaults();

    /// Whether the screen transition's layer (0 to 2) holds a capture that the mixer made and owns.
    bool HoldsCapture(int layer) const { return m_captured[layer]; }

    /// Shared by every mixer: the depth of field's values have been recorded and not yet put back.
    static inline bool _setDefaultDofActive = false;

private:
    /// The kinds of clip data, for the per-frame weights.
    enum Kind {
        BLUR,
        WATER_WAVE,
        OPEN_EYE,
        COLOR_ADJUSTMENTS,
        DOF,
        EXPOSURE,
        SCREEN_TRANSITION,
        VIGNETTE,
        KINDS,
        OTHER
    };

    /// What an input carries: a graph's clips keep their data for its life, so it is looked at again only when a
    /// source is plugged in.
    struct Input {
        Kind kind;
        void* data;
    };
    /// An input of a group: its port and its clip's data.
    struct GroupPort {
        int port;
        void* data;
    };
    /// The ports of one kind, in port order, never none; the groups go in the order of their first ports.
    struct Group {
        Kind kind;
        const GroupPort* begin;
        const GroupPort* end;
    };
    void ReadInputs(const Playable& playable);
    static Input InputOf(const Playable& input);
    /// Whether a weightless input of this kind has nothing to put back.
    bool Restored(Kind kind) const {
        switch (kind) {
            case BLUR: return _blurs && _resetBlursDefault;
            case WATER_WAVE: return _waterWaveEffect && _resetWaterwaveDefault;
            case OPEN_EYE: return _openEye && _resetOpenEyeDefaults;
            case COLOR_ADJUSTMENTS: return _colorAdjustments && _resetCADefault;
            case EXPOSURE: return _autoExposure && _resetExposure;
            case VIGNETTE: return _vignette && _resetVignetteDefault;
            // The depth of field's restore may run again by design, and the transition's runs after the walk.
            default: return false;
        }
    }
    /// What a restore of the kind leaves behind when an update with weight follows it in the same frame: the same
    /// state as the two in turn, without writing each value twice.
    void RestoreBeforeWrite(Kind kind);
    /// Records the kind's defaults when needed, then applies the input's data with weight `w`.
    template <Kind K>
    [[gnu::always_inline]] inline void Apply(void* data, float w);

    struct BlurDefaults {
        Blurs::BlurType blurType;
        float strength, maxRadius, blurDirectionAngle, radialBlurClearRadius, radialBlurTransitionRadius;
        Vector2 radialBlurCenterPos;
    };
    struct WaterWaveDefaults {
        Vector2 centerPos;
        float distanceFactor, timeFactor, totalFactor, waveSpeed, waveWidth;
    };
    struct OpenEyeDefaults {
        float strength, fadeDistance, openPercent;
        Color borderColor;
    };
    struct ColorAdjustmentsDefaults {
        bool active;
        float postExposure, saturation;
        Color colorFilter;
    };
    struct DofDefaults {
        bool active = false;
        float strength = 0, start = 0, end = 0, maxRadius = 0;
    };
    struct VignetteDefaults {
        bool active;
        Color color;
        Vector2 center;
        float intensity, smoothness;
    };

    void Forget();
    /// Looks the component up in the profile, adding it when missing, and records its values; once per volume.
    void SetDefaultBlur();
    void SetDefaultWaterWaveEffect();
    void SetDefaultOpenEye();
    void SetDefaultColorAdjustments();
    void SetDefaultDOF();
    void SetDefaultExposure();
    void SetDefaultScreenTransition();
    void SetDefaultVignette();

    // Written out in the frame's walk: the source file, their only caller, defines them.
    [[gnu::always_inline]] inline void UpdateBlurs(const BlurBehaviour& clip, float w);
    [[gnu::always_inline]] inline void UpdateWaterWaveEffect(const WaterWaveBehaviour& clip, float w);
    [[gnu::always_inline]] inline void UpdateOpenEye(const OpenEyeBehaviour& clip, float w);
    [[gnu::always_inline]] inline void UpdateColorAdjustments(const ColorAdjustmentsBehaviour& clip, float w);
    [[gnu::always_inline]] inline void UpdateDOF(const DOFBehaviour& clip, float w);
    [[gnu::always_inline]] inline void UpdateExposure(const ExposureBehaviour& clip, float w);
    [[gnu::always_inline]] inline void UpdateVignette(const VignetteBehaviour& clip, float w);
    void UpdateScreenTransition(const ScreenTransitionBehaviour* from, ScreenTransitionBehaviour* to, float w);

    void RestoreBlursDefaults();
    void RestoreWaterWaveEffectDefaults();
    void RestoreOpenEyeDefaults();
    void RestoreColorAdjustmentsDefaults();
    void RestoreDOFDefaults();
    void RestoreScreenTransitionDefaults();
    void RestoreExposureDefaults();
    void RestoreVignetteDefaults();

    Ref<Volume> _volume;
    /// Kept so that the components below stay where they are.
    Ref<VolumeProfile> m_profile;
    Blurs* _blurs = nullptr;
    WaterWaveEffect* _waterWaveEffect = nullptr;
    OpenEye* _openEye = nullptr;
    ColorAdjustments* _colorAdjustments = nullptr;
    FastDepthOfField* _dof = nullptr;
    ScreenTransition* _screenTransition = nullptr;
    AutoExposure* _autoExposure = nullptr;
    Vignette* _vignette = nullptr;

    BlurDefaults m_blur{};
    WaterWaveDefaults m_waterWave{};
    OpenEyeDefaults m_openEye{};
    ColorAdjustmentsDefaults m_colorAdjustments{};
    DofDefaults m_dof{};
    bool m_exposureActive = false;
    VignetteDefaults m_vignette{};

    bool _resetBlursDefault = false;
    bool _resetWaterwaveDefault = false;
    bool _resetOpenEyeDefaults = false;
    bool _resetCADefault = false;
    bool _resetDofDefault = false;
    bool _resetSTDefault = false;
    bool _resetExposure = false;
    bool _resetVignetteDefault = false;

    /// The weight seen for each kind this frame; 0 until an input of the kind is seen.
    std::array<float, KINDS> _weights{};
    /// Per texture layer: `_cameraCapture1` to `_cameraCapture3`.
    std::array<bool, 3> m_captured{};
    std::vector<Input> m_inputs;
    /// The playable's `InputsPlugged()` when its inputs were last read; none to begin with.
    unsigned m_inputsRead = ~0u;
    /// The inputs by kind, so that a frame walks each effect's inputs only up to the one that drives it.
    std::vector<Group> m_groups;
    /// The groups' ports one group after another, which the groups point into.
    std::vector<GroupPort> m_groupPorts;
    static constexpr Vector4 _defaultScaleOffset{1, 1, 0, 0};
};

}  // namespace velk::ZoEGame
