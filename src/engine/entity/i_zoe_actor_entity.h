#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/containers/ordered_set.h"
#include "base/delegate.h"
#include "base/math/color.h"
#include "base/math/curve.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "engine/entity/e_actor_type.h"
#include "engine/entity/e_avatar_type.h"
#include "engine/entity/e_shadow_type.h"
#include "engine/entity/e_weapon_bind_state.h"
#include "render/actor/effect_handle.h"
#include "render/actor/render_effects/e_render_effect.h"
#include "runtime/scene/ref.h"

namespace velk {
class Material;
class Shader;
class Transform;
class Value;
struct ControllerColliderHit;
}  // namespace velk

namespace velk::ZoEngine {

class IEntity;
class IZoEEntityAct;
enum class ActType : std::int32_t;

namespace Implement {
class ZoEActorEntity;
}

/// A time window of a light-foot segment, in seconds of segment time: (start, end), an end below 0 being open. None
/// means no window.
using QingGongWindow = std::optional<std::pair<float, float>>;

/// An actor of the game scene, as the game logic drives it: its kind, movement, light-foot traversal, jump points,
/// acts, animator, parts, render effects, clock and effects, and the callbacks through which it reports back. The
/// entity side of the same object is its `IEntity`. Held by `shared_ptr`; main thread only.
///
/// Callbacks are plain slots: setting one replaces it, an empty one is skipped, and what a callback throws reaches
/// the code that fired it (but `OnQingGongFall`, whose faults are logged). A callback may delete the actor, stop or
/// restart its move, or replace the slot that is running.
class IZoEActorEntity {
public:
    using MoveToCallback = Action<Vector3, Vector3, Vector3, Vector3, int>;
    using SkillModifyData = Delegate<float(std::string, std::int32_t, std::string)>;

    virtual ~IZoEActorEntity() = default;

    // Identity and movement settings.
    virtual std::int64_t Id() const = 0;
    virtual void SetId(std::int64_t id) = 0;
    virtual std::int32_t SpwanSN() const = 0;
    virtual void SetSpwanSN(std::int32_t sn) = 0;
    virtual Implement::EActorType ActorType() const = 0;
    virtual void SetActorType(Implement::EActorType type) = 0;
    virtual void SetMoveSpeed(float speed) = 0;
    virtual float MoveSpeed() const = 0;
    /// Shown in a preview (a UI model); act sounds stay quiet there.
    virtual bool IsPreview() const = 0;
    virtual void SetIsPreview(bool preview) = 0;
    /// Degrees per second.
    virtual float RotationSpeed() const = 0;
    virtual void SetRotationSpeed(float speed) = 0;
    /// Positions are put on the ground and tested for water.
    virtual bool IsAdjustHeight() const = 0;
    virtual void SetIsAdjustHeight(bool adjust) = 0;
    /// Joystick moves keep to the navigation mesh.
    virtual bool IsNavMove() const = 0;
    virtual void SetIsNavMove(bool navMove) = 0;
    virtual bool IsFollowMove() const = 0;
    virtual void SetIsFollowMove(bool followMove) = 0;
    virtual bool HasMount() const = 0;
    virtual void SetHasMount(bool hasMount) = 0;
    /// Kept for the logic; nothing here reads it.
    virtual float DeepWaterThreshold() const = 0;
    virtual void SetDeepWaterThreshold(float threshold) = 0;

    /// Whether the ground under the actor is water, stored as the actor's state without a callback. Deep is
    /// always false.
    virtual void CheckInWater(bool& isInWater, bool& isInDeepWater) = 0;

    virtual EShadowType ShadowType() const = 0;
    /// The `ShadowType` property's setter: `SetShadowType(value)` (C++ gives two virtuals one signature no two
    /// names).
    virtual void ShadowTypeSet(EShadowType value) = 0;

    /// One joystick step along (x, z) = `dir`; false when the actor can't move this frame.
    virtual bool MoveDir(Vector2 dir) = 0;
    /// Turns the offered facing towards (x, z) = `dir` at `rotateSpeed` degrees a second.
    virtual void RotateDir(Vector2 dir, float rotateSpeed) = 0;
    /// A path move to `pos` over the navigation mesh; false when there is no path or the actor is there already.
    virtual bool MoveTo(Vector3 pos, float reachDistance, float targetActDistance, bool isOpenRoad) = 0;

    /// Starts or chains one leap of the hero. False without the light-foot component. `OnQingGongAct` is required.
    virtual bool QingGongTo(int index, float hmoveSpeed, float vmoveSpeed, QingGongWindow hMoveSpeedTime,
                            float simulateHMoveSpeed, float simulateHMoveSpeedLimit, float forbidenDirTime,
                            float gravity, QingGongWindow gravityTime, float defaultGravity, float duration,
                            float maxSpeed, float defaultHMoveSpeed, float playNextSFTime, Action<float> finishAct,
                            Action<int> OnQingGongAct, Action<> HMoveSpeedChanged) = 0;
    /// Replays another player's leap from a reported position and direction. False without the component.
    virtual bool QingGongSyncTo(int qinggongIndex, Vector3 pos, Vector3 dir, Action<float> finishAct,
                                Action<int> OnQingGongAct) = 0;
    virtual void QingGongSyncStop(float landSpeed, Vector3 pos, Vector3 dir) = 0;
    virtual void QingGongSyncMoveDir(int qinggongIndex, Vector3 pos, Vector3 dir, Action<int> OnQingGongAct) = 0;
    /// Ends the leap at `pos` facing `dir`, with the finish callback and no stop report.
    virtual void QingGongForceStop(Vector3 pos, Vector3 dir) = 0;
    /// Ends the leap on the ground here, with the finish callback and the stop report.
    virtual void ClentQingGongForceStop() = 0;
    virtual void QingGongMoveDir(Vector2 dir) = 0;
    /// `OnFall` is required.
    virtual void QingGongFall(Action<int> OnFall, Action<float> OnLand) = 0;

    /// (in water, deep).
    virtual const Action<bool, bool>& OnInWater() const = 0;
    virtual void SetOnInWater(Action<bool, bool> callback) = 0;
    virtual const Delegate<bool()>& OnInBattle() const = 0;
    virtual void SetOnInBattle(Delegate<bool()> callback) = 0;

    /// Flies through `points`, reaching `points[i]` at `times[i]` seconds, along straight lines or the given height
    /// curves, and faces yaw `toards` at the end (along the last segment when 0 or less). Bad data is logged and
    /// ends at once through `OnFinish`, which is required.
    virtual void StartJumpPointMontion(int jumpPointSN, const std::optional<std::vector<Vector3>>& points,
                                       const std::optional<std::vector<float>>& times, float toards, Action<> OnFinish,
                                       Action<int, int> OnJumpPoints,
                                       const std::optional<std::vector<Curve>>& curves) = 0;
    virtual void StopJumpPointMontion() = 0;

    /// (segment, position, direction).
    virtual const Action<int, Vector3, Vector3>& OnUserQingGongDirSync() const = 0;
    virtual void SetOnUserQingGongDirSync(Action<int, Vector3, Vector3> callback) = 0;
    /// Held for the logic; never fired here.
    virtual const Action<int, Vector3, Vector3, float, float, float>& OnUserGingGongSync() const = 0;
    virtual void SetOnUserGingGongSync(Action<int, Vector3, Vector3, float, float, float> callback) = 0;
    /// (vertical speed, landing position, facing).
    virtual const Action<float, Vector3, Vector3>& OnUserGingGongStop() const = 0;
    virtual void SetOnUserGingGongStop(Action<float, Vector3, Vector3> callback) = 0;
    /// (segment, position, facing).
    virtual const Action<int, Vector3, Vector3>& OnUserQingGongStart() const = 0;
    virtual void SetOnUserQingGongStart(Action<int, Vector3, Vector3> callback) = 0;
    /// (jump point number, position, direction).
    virtual const Action<int, Vector3, Vector3>& OnUserJumpPointStart() const = 0;
    virtual void SetOnUserJumpPointStart(Action<int, Vector3, Vector3> callback) = 0;
    virtual const Action<int, Vector3, Vector3>& OnUserJumpPointStop() const = 0;
    virtual void SetOnUserJumpPointStop(Action<int, Vector3, Vector3> callback) = 0;
    virtual const Action<>& OnQingGongFall() const = 0;
    virtual void SetOnQingGongFall(Action<> callback) = 0;
    /// (skill, level, key) to a value, for act selectors.
    virtual const SkillModifyData& OnGetSkillModifyData() const = 0;
    virtual void SetOnGetSkillModifyData(SkillModifyData callback) = 0;

    /// A jump-point motion holds its number.
    virtual bool IsJumpPoint() const = 0;

    /// Multiplies the path speed by `ratio` for `time` seconds of unscaled time.
    virtual void SetMoveSpeedRatio(float ratio, float time) = 0;
    virtual bool IsUseRotateRadius() const = 0;
    virtual void SetIsUseRotateRadius(bool use) = 0;
    virtual float RotateRadius() const = 0;
    virtual void SetRotateRadius(float radius) = 0;
    /// Places the actor without ground or water check.
    virtual void DirectSetPos(Vector3 pos) = 0;
    /// The live path of the move; null without a move component.
    virtual const std::vector<Vector3>* GetPath() const = 0;
    /// Walks the given corners, facing `faceDir[i]` where given and not zero; always true with a move component.
    virtual bool MoveTo(const std::vector<Vector3>& path, const std::vector<Vector3>& faceDir, float heightOffset) = 0;
    /// Walks along `moveDir` through the character controller.
    virtual bool MoveToDirection(Vector3 moveDir, Vector3 faceDir) = 0;
    /// Walks to `end` at `speed` (the actor's own when 0 or less), reporting only the stop.
    virtual bool MoveStraight(Vector3 end, float speed) = 0;
    virtual bool MoveStraightByTime(Vector3 end, float time) = 0;

    /// `mask` lists the kinds of component that the act skips.
    virtual std::shared_ptr<IZoEEntityAct> PlayAct(const std::string& name,
                                                   const std::optional<std::vector<ActType>>& mask, bool isIgnoreBlock,
                                                   std::uint32_t effectFlag, float speed, float autoModelSize) = 0;
    virtual std::shared_ptr<IZoEEntityAct> PlayAct(const std::string& name, const std::shared_ptr<IEntity>& target,
                                                   Vector3 targetPos, const std::optional<std::vector<ActType>>& mask,
                                                   bool isHeroSource, bool isHitperformance, float hitEfffectScale,
                                                   std::uint32_t effectFlag, float speed, float autoModelSize) = 0;
    /// An act of one component of the class `type`, with its members set from `param`.
    virtual void PlayAct(const std::string& type, const std::string& name,
                         const std::optional<std::vector<ActType>>& mask, float speed, float autoModelSize,
                         float lifeTime, const std::vector<std::pair<std::string, Value>>& param) = 0;
    virtual std::shared_ptr<IZoEEntityAct> PreLoadAct(const std::string& name) = 0;

    /// (from, to) of an act's dash step.
    virtual const Action<Vector3, Vector3>& OnClientMagicMove() const = 0;
    virtual void SetOnClientMagicMove(Action<Vector3, Vector3> callback) = 0;

    /// Of the movement that runs; zero when none.
    virtual Vector3 MoveDirection() const = 0;
    /// Of the movement that runs, or the turn; else the actor's orientation.
    virtual Vector3 FaceDirection() const = 0;

    virtual void StopAct(const std::string& name) = 0;
    /// Every act whose name is not in `exclude`; all when it is null.
    virtual void StopAct(const OrderedSet<std::string>* exclude) = 0;
    virtual void StopActSound(const OrderedSet<std::string>* exclude) = 0;
    virtual void BreakAllAct() = 0;
    virtual void BreakAct(const std::string& name) = 0;
    virtual void BreakAct(const std::string& name, ActType type) = 0;

    /// A manual stop: `OnUserStopMove(false)`.
    virtual void StopMove() = 0;
    virtual void StopUserRotate() = 0;

    /// (position, target, move direction, face direction, move type).
    virtual void SetOnUserMoveTo(MoveToCallback callback) = 0;
    virtual const MoveToCallback& OnUserMoveTo() const = 0;
    /// (position), every 0.25 s of a reported move.
    virtual void SetOnUserMoveSync(Action<Vector3> callback) = 0;
    virtual const Action<Vector3>& OnUserMoveSync() const = 0;
    /// (reached).
    virtual void SetOnUserStopMove(Action<bool> callback) = 0;
    virtual const Action<bool>& OnUserStopMove() const = 0;
    /// Held for the logic; never fired here.
    virtual const Action<>& OnUserColliderMoveStuck() const = 0;
    virtual void SetOnUserColliderMoveStuck(Action<> callback) = 0;
    virtual const Action<const ControllerColliderHit&>& OnCCColliderHit() const = 0;
    virtual void SetOnCCColliderHit(Action<const ControllerColliderHit&> callback) = 0;
    /// (hit point, hit normal) of the air wall ahead.
    virtual const Action<Vector3, Vector3>& OnHitMargin() const = 0;
    virtual void SetOnHitMargin(Action<Vector3, Vector3> callback) = 0;
    /// Held for the logic; never fired here.
    virtual const Action<bool>& OnUserSwim() const = 0;
    virtual void SetOnUserSwim(Action<bool> callback) = 0;
    /// Every frame, after the actor's components.
    virtual const Action<>& OnUpdate() const = 0;
    virtual void SetOnUpdate(Action<> callback) = 0;
    /// (distance from the path's start).
    virtual const Action<float>& OnUseRide() const = 0;
    virtual void SetOnUseRide(Action<float> callback) = 0;
    /// (facing) of a user turn.
    virtual const Action<Vector3>& OnUserRotate() const = 0;
    virtual void SetOnUserRotate(Action<Vector3> callback) = 0;

    virtual void SetActSpeed(float speed) = 0;

    /// Once per path move, near its target.
    virtual const Action<>& OnMoveFromTargetDistance() const = 0;
    virtual void SetOnMoveFromTargetDistance(Action<> callback) = 0;

    virtual void PauseAct() = 0;
    virtual void ResumeAct() = 0;
    virtual bool IsPlayingAct() = 0;

    /// Freezes the move in place, and lets it go on.
    virtual void PauseMove() = 0;
    virtual void RestartMove() = 0;

    /// The navigation polygons the actor may use (`SamplePolyFlags`).
    virtual void AddMontionAilityFlag(int flag) = 0;
    virtual void RemoveMontionAilityFlag(int flag) = 0;
    virtual void SetDefaultMontionAilityFlag() = 0;
    virtual void SetMontionAilityFlag(int flag) = 0;

    /// A fake shadow is placed at `offset` below the root, at `scale`. A value outside the enumeration throws
    /// `ArgumentOutOfRangeException` and changes nothing.
    virtual void SetShadowType(EShadowType shadowType, Vector3 offset, Vector3 scale) = 0;
    virtual void SetShadowType(EShadowType shadowType) = 0;

    /// When false, acts show no effects on this actor.
    virtual bool IsShowEffect() const = 0;
    virtual void SetIsShowEffect(bool show) = 0;

    // The animator, through the template animator; nothing without a usable one.
    virtual void Reset2Motion() = 0;
    virtual void SetTrigger(const std::string& name) = 0;
    virtual void SetBool(const std::string& name, bool val) = 0;
    virtual void SetFloat(const std::string& name, float val) = 0;
    virtual void SetInteger(const std::string& name, int val) = 0;
    /// Also on attached actors.
    virtual void SetAnimatorSpeed(float speed) = 0;
    virtual void SetLayerWeight(int layerIndex, float weight) = 0;
    virtual float GetLayerWeight(int layerIndex) = 0;

    // Avatar parts.
    virtual void AddPart(const OrderedMap<EAvatarType, std::string>& partNameArray, Action<> allLoadedCallback,
                         bool realCombine) = 0;
    virtual void CombineAllParts() = 0;
    virtual void BindPartEffect(EAvatarType avatarType, const std::string& partName, const std::string& effectName,
                                const std::string& effectBindPoint) = 0;
    virtual void ReleaseAllPartLoadEndCallBack() = 0;
    virtual EWeaponBindState WeaponState() = 0;
    virtual void SetWeaponState(EWeaponBindState state) = 0;

    // Blend shapes and look-at.
    virtual void SetBlendShapeWeight(int blendShapeIndex, float weight, EAvatarType avatarType) = 0;
    /// -1 when no renderer of that part has blend shapes.
    virtual float GetBlendShapeWeight(int blendShapeIndex, EAvatarType avatarType) = 0;
    virtual void ClearBlendShape(EAvatarType avatarType) = 0;
    virtual void EnableLookAtTarget(const Ref<Transform>& lookAtTarget, bool enable) = 0;

    // Render effects.
    virtual void StartEffect(EAvatarType avatarType, ERenderEffect effectType, Action<> callback, bool onlyMount,
                             std::span<const Value> data) = 0;
    virtual void StopEffect(ERenderEffect effectType, EAvatarType avatarType) = 0;
    virtual bool CheckEffect(ERenderEffect effect) = 0;
    virtual const Action<ERenderEffect>& OnRenderEffectStop() const = 0;
    virtual void SetOnRenderEffectStop(Action<ERenderEffect> callback) = 0;
    /// The four colour regions with their smoothness.
    virtual void SetMaterialColors(EAvatarType avatarType, Color color1, float smoothness1, Color color2,
                                   float smoothness2, Color color3, float smoothness3, Color color4, float smoothness4,
                                   int materialPartIndex, bool onlyMount, Action<> callback) = 0;
    virtual void SetMaterialColors(EAvatarType avatarType, Color color1, float smoothness1, Color color2,
                                   float smoothness2, Color color3, float smoothness3, Color color4, float smoothness4,
                                   int materialIndex, Color transmission, bool onlyMount, Action<> callback) = 0;
    /// Does nothing.
    virtual void ResetMaterialColors(bool onlyMount) = 0;
    /// One colour region.
    virtual void SetMaterialColors(EAvatarType avatarType, int materialIndex, Color color, float smoothness,
                                   int materialPartIndex, Color transmission, bool onlyMount, Action<> callback) = 0;
    virtual void SetMaterialColors(EAvatarType avatarType, int materialIndex, Color color, float smoothness,
                                   int materialPartIndex, bool onlyMount, Action<> callback) = 0;

    // After-images.
    virtual void StartMotionShadow(const Ref<Shader>& motionShader, float lifeTime, float fadeClearTime,
                                   float intervalTime, int shadowNum, Color shadowMainColor, Color shadowRimColor,
                                   float shadowRimRange, float shadowRimIntensity, float alpha, Action<> callback) = 0;
    virtual void BreakMotionShadow() = 0;
    virtual void PauseMotionShadow(bool pause) = 0;
    virtual void SetAvatarTypeVisible(EAvatarType avatarType, bool isVisible) = 0;

    // The actor's clock: a local scale on top of the global one.
    virtual float DeltaTime() const = 0;
    virtual float UnScaledDeltaTime() const = 0;
    virtual float TimeScale() const = 0;
    virtual void SetTimeScale(float localTimeScale) = 0;
    virtual void ResetTimeScale() = 0;

    /// Keeps the animator's states across a re-binding of the skeleton.
    virtual void DoRecordAnimator() = 0;
    virtual void DoPlayRecord() = 0;

    /// The actor that moves in this one's place (the mount it rides); none for anything but an actor.
    virtual void SetMoveProxyActor(const std::shared_ptr<IZoEActorEntity>& actorEntity) = 0;
    /// The proxy, or this actor.
    virtual std::shared_ptr<Implement::ZoEActorEntity> GetMoveProxyActor() = 0;

    /// A managed effect below the bind point (none for an empty name). Note that `time` comes before `flag`.
    virtual Quarv::EffectHandle AddEffect(const std::string& name, const std::string& BindPoint, float time,
                                          std::uint32_t flag) = 0;
    virtual Quarv::EffectHandle AddEffect(const std::string& name, const Ref<Transform>& parent, float time,
                                          std::uint32_t flag) = 0;
    virtual Quarv::EffectHandle AddEffect(const std::string& name, const std::string& BindPoint, Vector3 pos,
                                          Quaternion rot, Vector3 scale, float time, std::uint32_t flag) = 0;

    /// Shows `specialList` on the chosen renderers next to their own materials (instead of them with `replace`):
    /// with `partType` -1 every renderer, mount parts only when `onlyMount`; else the first renderer of that part.
    virtual void AddSpecialMaterials(std::span<const Ref<Material>> specialList, int partType, bool onlyMount,
                                     bool replace) = 0;
    /// Takes them away again from the renderers chosen in the same way.
    virtual void RemoveSpecialMaterials(int partType, bool onlyMount) = 0;
};

}  // namespace velk::ZoEngine
