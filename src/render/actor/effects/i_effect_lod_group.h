#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "render/actor/effects/lod_common_transform_param.h"

namespace velk {
class SceneObject;
enum class ParticleScalingMode;
}  // namespace velk

namespace velk::Quarv {

/// The level-of-detail object of one effect instance: it loads the effect at the level that its distance and its
/// limits allow and drives what it loaded. Its controller reuses it for every instance. It must be an `Object`, so
/// that a `Ref` tells when it has been destroyed (with the actor it was parented to, say).
class IEffectLodGroup {
public:
    /// The low bits of `EffectCtrlBase::Flag`; a struct, since an enumerator `IsLoop` would clash with `IsLoop()`.
    struct Flag {
        /// The level keeps following the distance.
        static constexpr std::uint32_t IsLoop = 0x1;
        /// `rotation` is a world rotation, applied again each frame while there is a parent.
        static constexpr std::uint32_t FixedRotation = 0x4;
    };

    struct Param {
        std::string pathBase;
        std::uint32_t flag = 0;
        int layer = 0;
        float speed = 1;
        /// Switch distance of each level.
        std::array<float, 4> lodDistance{};
        int lodCount = 0;
        int minLod = 0;
        float lodBias = 1;
        LodCommonTransformParam transform;
    };

    virtual bool IsLoop() const = 0;
    /// The level shown now.
    virtual int CurLod() const = 0;
    /// The level it is moving to show; the level count when culled.
    virtual int TargetLodShow() const = 0;
    /// Takes the parameters and starts loading.
    virtual bool Init(const Param& param) = 0;
    /// Gives back what it loaded and is no longer alive; it stays for the next `Init`.
    virtual void Destroy() = 0;
    virtual void UpdateLodParams(int minLod, float lodBias) = 0;
    virtual void UpdateTransformParams(const LodCommonTransformParam& transform) = 0;
    virtual LodCommonTransformParam GetTransformParams() const = 0;
    /// The placement's position alone, for a caller that moves the effect every frame.
    virtual Vector3 GetPosition() const { return GetTransformParams().pos; }
    /// Moves the placement to `position` and keeps the rest of it.
    virtual void UpdatePosition(Vector3 position) {
        LodCommonTransformParam placement = GetTransformParams();
        placement.pos = position;
        UpdateTransformParams(placement);
    }
    /// `UpdatePosition`, unless the placement stands there already (closer than 1e-5): one call for a caller that
    /// works a new position out every frame.
    virtual void UpdatePositionIfMoved(Vector3 position) = 0;
    /// The frame's step; it destroys itself when finished.
    virtual void UpdateEffect() = 0;
    /// The shown level's object, or empty.
    virtual Ref<SceneObject> GetCurGameObject() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual void SetParticleScaleMode(ParticleScalingMode mode) = 0;
    virtual bool IsAlive() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;

protected:
    ~IEffectLodGroup() = default;
};

}  // namespace velk::Quarv
