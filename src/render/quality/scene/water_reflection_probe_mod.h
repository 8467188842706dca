#pragma once

#include <limits>
#include <vector>

#include "app/modules/module.h"
#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {
class ReflectionProbe;
class Texture;
}  // namespace velk

namespace velk::ZoEGame {

/// Chooses which reflection probe of the scene the water reflects, and cross-fades to a new choice over 2 s through
/// global shader values: set 1 is the probe in force, set 2 the one fading in. Updates only in the game state
/// `NORMAL`. Main thread only.
class WaterReflectionProbeMod final : public ZoEModule {
public:
    /// Probes wider than this along x or z are big.
    static constexpr float BIG_PROBE_SIZE = 300;

    static WaterReflectionProbeMod& Inst();

    void Start() override;
    void Update() override { GetReflectionProbe(); }
    void Dispose() override;
    void Clear() override {}

    void OnEnterScene();
    void OnLeaveScene();
    void GetReflectionProbe();

    std::vector<Ref<ReflectionProbe>> normalProbes;
    std::vector<Ref<ReflectionProbe>> bigProbes;
    Ref<Texture> NextTexture;
    Vector3 NextCenter;
    Vector3 NextBoxMin;
    Vector3 NextBoxMax;
    Ref<ReflectionProbe> CurProbe;
    bool IsChange = false;
    float ChangeStartTime = std::numeric_limits<float>::max();
    float LastFindChangeTime = std::numeric_limits<float>::lowest();

private:
    Ref<ReflectionProbe> FindProbe(Vector3 position, Vector3 forward) const;
    void StartChange(const Ref<ReflectionProbe>& probe, float now);
    void StepChange(float now);
};

}  // namespace velk::ZoEGame
