#pragma once

#include <string>
#include <vector>

#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {
class Animator;
}

namespace velk::ZoEngine {

class IZoEActorEntity;

/// Turns bones of an actor (head, neck, spine) towards a target after the animation has posed them, within angle
/// limits per animation state, with a delay, a speed and an ease back to rest. The actor sets it up with `Init` and
/// switches it with `EnableLookAtTarget`; the bones are configured on its template. The animator must pose the bones
/// every frame, or the turn piles up. Main thread only.
class LookAtController final : public Component {
public:
    /// The states in which a bone may look, and how far, in degrees.
    struct LookLimitedData {
        std::string m_StateName;
        float m_MaxRightBlendingAngleH = 85;
        float m_MaxLeftBlendingAngleH = 85;
        float m_MaxDownBlendingAngleV = 30;
        float m_MaxUpBlendingAngleV = 30;

        static LookLimitedData Default() { return {"Idle", 85, 85, 30, 30}; }
    };

    /// One turned bone.
    class LookData {
    public:
        /// Found by `m_RootBoneName` when empty.
        Ref<Transform> m_BoneRoot;
        /// Seconds to wait before following a change.
        float m_DelayTime = 0;
        /// Seconds of easing after a change.
        float m_FadeTime = 0.5f;
        /// The easing's rate: a frame lerps by frame time x speed.
        float m_RotationSpeed = 3;
        int m_TargetStateLayer = 0;
        std::vector<LookLimitedData> m_LookLimitedDataArray;
        /// Outside the limits: hold at them, or go back to rest.
        bool m_KeepLimitedState = false;
        std::string m_RootBoneName;

        void InitLookAt(bool enabled, const Ref<Animator>& animator, const Ref<Transform>& owner,
                        const Ref<Transform>& target);
        /// After the animation.
        void DoLateUpdate(float deltaTime);
        /// The component was disabled.
        void Forget();

        bool IsEnabled() const { return m_EnableLookAt; }
        float AngleH() const { return m_AngleH; }
        float AngleV() const { return m_AngleV; }

    private:
        bool Usable() const { return m_BoneRoot && !m_LookLimitedDataArray.empty(); }
        void TakeReferenceFrame();
        void ChooseLimits();
        void Turn(float deltaTime);

        bool m_EnableLookAt = false;
        bool m_FadeResetHeadLookAt = false;
        /// No state matched last frame: the ease back is armed once, not every frame.
        bool m_Unmatched = false;
        float m_AngleH = 0;
        float m_AngleV = 0;
        Vector3 m_LastTargetPos;
        Quaternion m_LookRotQua;
        Vector3 m_ForwardDirWorld = Vector3::Forward();
        Vector3 m_UpDirWorld = Vector3::Up();
        Vector3 m_RightDirWorld = Vector3::Right();
        LookLimitedData m_CurLimitedLookData;
        float m_FadeTicks = -1;
        float m_DelayTicks = -1;
        Ref<Animator> m_Animator;
        Ref<Transform> m_Owner;
        Ref<Transform> m_Target;
    };

    Ref<Animator> m_Animator;
    std::vector<LookData> m_AllLookData;

    /// Finds the bones that are given by bind-point name on `owner`.
    void Init(IZoEActorEntity& owner);
    /// Sets the target, and when it, the animator and a bone are there, starts or ends looking at it.
    void EnableLookAtTarget(const Ref<Transform>& target, bool enable);
    bool Ready() const { return m_LookAtTarget && m_Animator && !m_AllLookData.empty(); }

    static void Describe(TypeBuilder<LookAtController>& type);

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { m_LookAtTarget = nullptr; }

    Ref<Transform> m_LookAtTarget;
};

}  // namespace velk::ZoEngine
