#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/math/color.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "engine/act/components/act_alive_token.h"
#include "engine/act/zoe_act_component.h"
#include "render/actor/effect_handle.h"

namespace velk::ZoEngine::Implement {

/// A danger area on the ground ahead of a blow: a sector (a fan or a ring) or a rectangle decal under the actor,
/// under each target or at the act's target position, perhaps following its anchor, filling up cycle by cycle.
class ZoEActWarning : public ZoEActComponent {
public:
    /// The decal's half size in its own units.
    static constexpr float StandardParam = 0.5f;
    static inline const std::string SectorEffectName = "WarningSector.prefab";
    static inline const std::string RectEffectName = "WarningRect.prefab";

    /// 0 sector, 1 rectangle; other kinds place nothing.
    int WarningType = 0;
    /// Degrees, used within 0 to 360.
    float CircleAngle = 0;
    float OuterRadius = 0;
    /// A ring when above 0; used within 0 to `OuterRadius`.
    float InnerRadius = 0;
    /// The fill runs up from 0; else down to 0.
    bool isIn2Out = false;
    /// Sectors: reversed colours and start fill.
    bool isRevert = false;
    /// 0 or less counts as 1.
    float Width = 0;
    float Height = 0;
    /// Rectangles: fill from the centre.
    bool IsFillCenter = false;
    float EdgeWidth = 0;
    /// World axes, metres.
    Vector3 WorldOffset;
    /// The anchor's axes: x right, y up, z forward.
    Vector3 LocalOffset;
    /// Euler angles after the anchor's rotation, entity anchors only.
    Vector3 LocalRotation;
    /// One area under each target; else one under the actor.
    bool IsAttachTarget = false;
    bool IsFollow = false;
    float FillDuration = 0;
    int MaxFillTimes = 0;
    Color FillEdgeColor{0, 0, 0, 0};
    Color OuterEdgeColor{0, 0, 0, 0};
    float WarningAlpha = 1;
    int Layer = 29;

    ActType GetActType() const override { return ActType::Warning; }
    void Start() override;
    void UpdateAct() override;
    void OnTrigger() override;
    void PreLoad() override;
    void GetResAsset(OrderedSet<std::string>& setRes) override;
    void OnDestroyAct(bool isForce) override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

    /// Placement on an entity: offsets along its axes, turned by `LocalRotation` after its rotation.
    void GetRealPosition(const Implement::Entity& entity, Vector3& pos, Quaternion& rot) const;
    /// Placement at a point: offsets along the axes of `rot`.
    void GetRealPosition(Vector3& pos, Quaternion& rot) const;
    /// Shape and colours of every held decal.
    void SetSector();
    void SetRect();

    float CurFillAmount() const { return mCurFillAmount; }
    float FillRange() const { return mFillRange; }
    int FillTimes() const { return mFillTimes; }
    const std::vector<std::pair<Quarv::EffectHandle, std::shared_ptr<Implement::Entity>>>& EffectHandles() const {
        return mEffectHandles;
    }

private:
    void Spawn(const std::shared_ptr<Implement::Entity>& shownOn, const std::shared_ptr<Implement::Entity>& anchor,
               Vector3 pos, Quaternion rot);
    void ResetAreas();
    void SetFill(float fill);

    std::string mEffectName;
    float mFillTimer = 0;
    int mFillTimes = 0;
    /// Each area with its anchor, in the order they were placed.
    std::vector<std::pair<Quarv::EffectHandle, std::shared_ptr<Implement::Entity>>> mEffectHandles;
    float mFillRange = 0;
    float mCurFillAmount = 0;
    ActAliveToken m_Alive;
};

}  // namespace velk::ZoEngine::Implement
