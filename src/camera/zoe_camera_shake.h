#pragma once

#include <vector>

#include "app/support/reference_pool.h"
#include "base/delegate.h"
#include "base/math/quaternion.h"
#include "base/random.h"
#include "runtime/scene/component.h"

namespace velk {
class Camera;
}

namespace velk::ZoEngine {

/// Shakes a camera by overriding its view matrix with an oscillating offset, so that whatever places its transform
/// goes on undisturbed. The amplitude decays once per cycle; a shake ends after its cycles or when it has faded, and
/// the camera gets its own view back. A new shake replaces the running one. Main thread only.
class ZoECameraShake final : public Component {
public:
    static constexpr bool CHECK_FOR_MINIUM_VALUE = true;
    /// Amplitudes at or below which a shake ends.
    static constexpr float MIN_SHAKE_VALUE = 0.001f;
    static constexpr float MIN_ROTATION_VALUE = 0.001f;

    /// The offset of one running shake.
    class ShakeState final : public IReference {
    public:
        void Init(Vector3 position, Quaternion rotation) {
            m_ShakePosition = position;
            m_ShakeRotation = rotation;
        }
        void Clear() override {}

        Vector3 m_ShakePosition;
        Quaternion m_ShakeRotation;
    };

    /// Made on first use on an object of its own that is kept across scene loads.
    static ZoECameraShake& Instance();

    /// Without a camera, or while shakes are refused, `finishCallback` runs at once. The first step runs inside the
    /// call; so does the callback when `numberOfShakes` is 0. `speed` is in radians a second; `decay` counts from 0
    /// to 1.
    void DoShake(const Ref<Camera>& cam, int numberOfShakes, Vector3 shakeAmount, Vector3 rotationAmount,
                 float distance, float speed, float decay, bool multiplyByTimeScale, Action<> finishCallback = {});
    /// Stops every shake without calling back.
    void DoCancelShake();
    /// Pausing what started a shake doesn't pause the shake.
    void PauseShake(bool /*pause*/) {}
    bool NotReady() const { return m_Cancelling; }
    /// Gives the camera its own view back and pools the records.
    void ResetState();

    /// Minus the mean of the records' positions; zero for none.
    static Vector3 GetGeometricAvg(const std::vector<ShakeState*>& states);
    /// The records' rotations summed with their signs aligned, normalised; the first one when they cancel out.
    static Quaternion GetAvgRotation(const std::vector<ShakeState*>& states);
    static void NormalizeQuaternion(Quaternion& q);

    bool IsShaking() const { return m_Shaking; }
    int ShakeCount() const { return m_ShakeCount; }
    const std::vector<ShakeState*>& States() const { return m_States; }

    /// While true, new shakes are refused.
    bool m_Cancelling = false;
    /// Where the seeds come from.
    Random random;

private:
    struct Shake {
        Ref<Camera> camera;
        Vector3 seed;
        int numberOfShakes;
        Vector3 shakeAmount;
        Vector3 rotationAmount;
        float distance, speed, decay;
        bool multiplyByTimeScale;
        Action<> finishCallback;
    };

    void OnDestroy() override;

    Routine ShakeRoutine(Shake shake);
    void StopShakes();
    Vector3 InsideUnitSphere();

    std::vector<ShakeState*> m_States;
    int m_ShakeCount = 0;
    Ref<Camera> m_TargetCam;
    bool m_Shaking = false;

    static inline Ref<ZoECameraShake> m_Instance;
};

}  // namespace velk::ZoEngine
