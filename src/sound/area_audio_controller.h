#pragma once

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class Collider;

/// Publishes on the audio manager the type of the area in which the tracked object stands: inside an outer box,
/// and, when the area has a ground collider, only while a ray straight down meets that collider (inside the inner
/// box the answer is kept without casting). The boxes are placed once, where the object is when it starts. Main
/// thread only.
class AreaAudioController final : public Component {
public:
    enum class AreaType { Grass = 0, Rain = 1, Snow = 2, Stone = 3 };
    enum class AreaState { None = 0, IN = 1, OUT = 2 };

    /// The object that every controller follows.
    static void InitController(const Ref<Transform>& target) { m_TargetTrans = target; }
    void CalculateRange();
    /// Publishes this area's type, or clears it.
    void PlayAudio();
    void StopAudio();

    AreaType m_AreaType = AreaType::Grass;
    Vector3 m_AreaCenterOffset;
    Vector3 m_AreaOutSize{2, 2, 2};
    Vector3 m_AreaInSize;
    Ref<Collider> m_Collider;
    float m_RayCastDistnce = 10;
    /// A layer number; the ray sees that layer alone.
    int m_ColliderLayerMask = 15;
    static inline Ref<Transform> m_TargetTrans;
    Vector3 m_LastPos;
    Vector2 m_RangeOutVecX, m_RangeOutVecY, m_RangeOutVecZ;
    Vector2 m_RangeInVecX, m_RangeInVecY, m_RangeInVecZ;
    AreaState m_RangeState = AreaState::None;
    bool m_AudioPlayed = false;

private:
    void OnStart() override { CalculateRange(); }
    void OnUpdate() override;
    bool InsideOuter(Vector3 position) const;
    bool InsideInner(Vector3 position) const;
    void SetPublished(bool published);
};

}  // namespace velk
