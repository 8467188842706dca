/*
 * Declares the scene entity that stands between the game logic and the components that move, turn
 * and animate an actor. Calls arrive through the interface: the inline ones read or replace a
 * field, and the others reach the components, acts, avatar and effects. Events travel back through
 * stored callbacks, one slot per event. Motion flags, water state and the component pointers are
 * the state shared with the components. A component pointer can be null, depending on the actor
 * kind, so code that uses one has to test it first.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/entity/entity.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "engine/entity/navigation/i_detour_sender.h"

namespace velk {
// Forward declarations are enough because these types appear here only inside Ref and delegate
// signatures. Code that calls into them needs their full definitions.
class Animator;
class Renderer;
class SceneObject;
}  // namespace velk

namespace velk::ZoEngine {
// The three controllers are held through Ref and the loader through a raw pointer, so this header
// needs no full definition of them.
class IResLoader;
class LookAtController;
class MotionShadowController;
class RenderEffectController;
}  // namespace velk::ZoEngine

namespace velk::ZoEngine::Implement {

// These can stay incomplete types because std::shared_ptr fixes its deleter when the object is
// created, not where the member is declared. Converting one of these pointers to a base class does
// need the full definition.
class ActorAvatar;
class ZoEEntityAnimatorRecorder;
class ZoEEntityCharacterController;
class ZoEEntityJumpPoint;
class ZoEEntityMoveTo;
class ZoEEntityQingGong;
class ZoEEntityQingGongSync;
class ZoEEntityRotateTo;
class ZoEEntityTemplateAC;
class ZoEEntityTimeClock;

/// The entity kind of everything in a scene that acts: the hero, other players, monsters, mounts, bullets... Its
/// `EActorType`, fixed at construction, decides which components it carries (movement, light-foot, turning,
/// character controller, clock, animator, jump points); it forwards the game logic's calls to them and reports back
/// through its callbacks (see `IZoEActorEntity`). It has its own clock, puts its positions on the ground with a
/// water check, keeps a shadow kind, and may be moved through a proxy (the mount it rides).
///
/// Made by the game scene (`AddActor`) and held by `shared_ptr`; run by the scene's container. Main thread only.
class ZoEActorEntity : public Entity, public IZoEActorEntity, public IDetourSender {
public:
    /// Marks the animator triggers of the additive layer, which are never remembered as the last trigger.
    static inline const std::string additiveLayerFlag = "Wink_";

    /// An `NPC`.
    ZoEActorEntity();
    /// Throws `ArgumentOutOfRangeException` ("actorType") for a value that is no actor kind.
    explicit ZoEActorEntity(EActorType actorType);
    ~ZoEActorEntity() override;

    using Entity::AddEffect;

    // Of the bases.
    void Update() override;
    void OnDestroy() override;
    void Destroy() override;
    // The spelling is that of the virtual function in a base. Changing it only here would make
    // override fail to compile, so a rename has to cover the base and its callers together.
    void DestoryObject() override;
    void OnChangeRes() override;
    void OnColliderSet() override;
    void Pause() override;
    void Restart() override;
    Ref<Transform> GetBindPoint(const std::string& name) override;
    bool GetIsHaveBindPoint(const std::string& name) override;
    /// Onto the ground for this actor's motion flags when `IsAdjustHeight`, then the water check.
    void SetPos(Vector3 pos) override;
    void OnLoadPost() override;
    void ActorComponentHide() override;
    void ActorComponentShow() override;
    // Returns the current mask, not the default one. It is the set of flags SetPos uses to find
    // the ground, so a flag changed before SetPos affects where the actor is put, and one changed
    // afterwards does not move it.
    int GetMotionAilityFlags() const override { return mMotionAilityFlags; }

    // IZoEActorEntity
    std::int64_t Id() const override { return m_Id; }
    // A plain store: nothing is checked for uniqueness and nobody is told. Anything that has
    // already filed the actor under its old id has to be updated by the caller.
    void SetId(std::int64_t id) override { m_Id = id; }
    std::int32_t SpwanSN() const override { return m_SpwanSN; }
    void SetSpwanSN(std::int32_t sn) override { m_SpwanSN = sn; }
    EActorType ActorType() const override { return m_ActorType; }
    // Replaces only the stored kind and leaves the component pointers as they are. After such a
    // change, test the pointers themselves to learn which components exist, rather than deducing
    // it from the kind.
    void SetActorType(EActorType type) override { m_ActorType = type; }
    // Stores the value without calling the movement component. Outside this class the new speed is
    // seen by whoever next reads MoveSpeed().
    void SetMoveSpeed(float speed) override { m_MoveSpeed = speed; }
    float MoveSpeed() const override { return m_MoveSpeed; }
    bool IsPreview() const override { return m_IsPreview; }
    void SetIsPreview(bool preview) override { m_IsPreview = preview; }
    float RotationSpeed() const override { return m_RotationSpeed; }
    void SetRotationSpeed(float speed) override { m_RotationSpeed = speed; }
    bool IsAdjustHeight() const override { return m_IsAdjustHeight; }
    // Takes effect at the next SetPos and does not move the actor now. With false, SetPos leaves
    // out the step that puts the position on the ground.
    void SetIsAdjustHeight(bool adjust) override { m_IsAdjustHeight = adjust; }
    bool IsNavMove() const override { return m_IsNavMove; }
    void SetIsNavMove(bool navMove) override { m_IsNavMove = navMove; }
    bool IsFollowMove() const override { return m_IsFollowMove; }
    void SetIsFollowMove(bool followMove) override { m_IsFollowMove = followMove; }
    bool HasMount() const override { return m_HasMount; }
    void SetHasMount(bool hasMount) override { m_HasMount = hasMount; }
    float DeepWaterThreshold() const override { return m_DeepWaterThreshold; }
    void SetDeepWaterThreshold(float threshold) override { m_DeepWaterThreshold = threshold; }
    // The overloads differ in what they leave behind. This one hands its answer back through the
    // two references, the one taking an Entity reports a change through OnInWater, and the one
    // taking a position runs no callback and stores the result only when asked to and only in
    // water.
    void CheckInWater(bool& isInWater, bool& isInDeepWater) override;
    EShadowType ShadowType() const override { return _curShadowType; }
    // Passes through the one-argument SetShadowType, which calls the three-argument form with a
    // zero offset and a scale of one. No field is written directly here, so the shadow and its
    // recorded kind are handled in one place.
    void ShadowTypeSet(EShadowType value) override { SetShadowType(value); }
    bool MoveDir(Vector2 dir) override;
    void RotateDir(Vector2 dir, float rotateSpeed) override;
    bool MoveTo(Vector3 pos, float reachDistance, float targetActDistance, bool isOpenRoad) override;
    // The three callbacks belong to this one call and have no field in this class. The OnUser
    // callbacks, in contrast, are set separately and stay until they are replaced.
    bool QingGongTo(int index, float hmoveSpeed, float vmoveSpeed, QingGongWindow hMoveSpeedTime,
                    float simulateHMoveSpeed, float simulateHMoveSpeedLimit, float forbidenDirTime, float gravity,
                    QingGongWindow gravityTime, float defaultGravity, float duration, float maxSpeed,
                    float defaultHMoveSpeed, float playNextSFTime, Action<float> finishAct, Action<int> OnQingGongAct,
                    Action<> HMoveSpeedChanged) override;
    // Takes a position and a direction from the caller, where QingGongTo takes speeds, gravity and
    // time windows. A change to the tuning parameters of QingGongTo therefore does not reach this
    // path through its arguments.
    bool QingGongSyncTo(int qinggongIndex, Vector3 pos, Vector3 dir, Action<float> finishAct,
                        Action<int> OnQingGongAct) override;
    void QingGongSyncStop(float landSpeed, Vector3 pos, Vector3 dir) override;
    void QingGongSyncMoveDir(int qinggongIndex, Vector3 pos, Vector3 dir, Action<int> OnQingGongAct) override;
    void QingGongForceStop(Vector3 pos, Vector3 dir) override;
    void ClentQingGongForceStop() override;
    void QingGongMoveDir(Vector2 dir) override;
    void QingGongFall(Action<int> OnFall, Action<float> OnLand) override;
    // Gives a reference to the stored callback, not a copy. A callback that may replace itself
    // through its setter while running should be copied before the call, since the assignment
    // would otherwise overwrite the object being run.
    const Action<bool, bool>& OnInWater() const override { return m_OnInWater; }
    // Like the other callback setters, this replaces whatever was stored, so a second listener
    // silently displaces the first. To keep both, read the current callback and install one that
    // calls the two. Taking the argument by value and moving it avoids a second copy.
    void SetOnInWater(Action<bool, bool> callback) override { m_OnInWater = std::move(callback); }
    // An Action only reports something, but this callback is called for its bool answer. Code that
    // calls it must decide what to assume when no callback has been set.
    const Delegate<bool()>& OnInBattle() const override { return m_OnInBattle; }
    void SetOnInBattle(Delegate<bool()> callback) override { m_OnInBattle = std::move(callback); }
    // The optional lists separate "not given" from "given but empty", so the two cases need
    // separate tests. Calling value() on a list that was not given throws
    // std::bad_optional_access.
    void StartJumpPointMontion(int jumpPointSN, const std::optional<std::vector<Vector3>>& points,
                               const std::optional<std::vector<float>>& times, float toards, Action<> OnFinish,
                               Action<int, int> OnJumpPoints, const std::optional<std::vector<Curve>>& curves) override;
    void StopJumpPointMontion() override;
    const Action<int, Vector3, Vector3>& OnUserQingGongDirSync() const override { return m_OnUserQingGongDirSync; }
    void SetOnUserQingGongDirSync(Action<int, Vector3, Vector3> callback) override {
        m_OnUserQingGongDirSync = std::move(callback);
    }
    const Action<int, Vector3, Vector3, float, float, float>& OnUserGingGongSync() const override {
        return m_OnUserGingGongSync;
    }
    void SetOnUserGingGongSync(Action<int, Vector3, Vector3, float, float, float> callback) override {
        m_OnUserGingGongSync = std::move(callback);
    }
    // The argument types are those of QingGongSyncStop in the same order: a float, then two
    // vectors. If one signature changes, check the other, because swapping the two vectors would
    // still compile.
    const Action<float, Vector3, Vector3>& OnUserGingGongStop() const override { return m_OnUserGingGongStop; }
    void SetOnUserGingGongStop(Action<float, Vector3, Vector3> callback) override {
        m_OnUserGingGongStop = std::move(callback);
    }
    // Three more callbacks, for direction sync and for jump-point start and stop, have this same
    // signature. Connecting a handler to the wrong one compiles without a warning.
    const Action<int, Vector3, Vector3>& OnUserQingGongStart() const override { return m_OnUserQingGongStart; }
    void SetOnUserQingGongStart(Action<int, Vector3, Vector3> callback) override {
        m_OnUserQingGongStart = std::move(callback);
    }
    const Action<int, Vector3, Vector3>& OnUserJumpPointStart() const override { return m_OnUserJumpPointStart; }
    void SetOnUserJumpPointStart(Action<int, Vector3, Vector3> callback) override {
        m_OnUserJumpPointStart = std::move(callback);
    }
    const Action<int, Vector3, Vector3>& OnUserJumpPointStop() const override { return m_OnUserJumpPointStop; }
    void SetOnUserJumpPointStop(Action<int, Vector3, Vector3> callback) override {
        m_OnUserJumpPointStop = std::move(callback);
    }
    const Action<>& OnQingGongFall() const override { return m_OnQingGongFall; }
    void SetOnQingGongFall(Action<> callback) override { m_OnQingGongFall = std::move(callback); }
    const SkillModifyData& OnGetSkillModifyData() const override { return m_OnGetSkillModifyData; }
    void SetOnGetSkillModifyData(SkillModifyData callback) override { m_OnGetSkillModifyData = std::move(callback); }
    bool IsJumpPoint() const override;
    void SetMoveSpeedRatio(float ratio, float time) override;
    bool IsUseRotateRadius() const override { return m_IsUseRotateRadius; }
    // The switch and the radius are stored independently. SetRotateRadius does not turn the switch
    // on, and the radius starts at 0, so a caller that wants a radius in use has to set both.
    void SetIsUseRotateRadius(bool use) override { m_IsUseRotateRadius = use; }
    float RotateRadius() const override { return m_RotateRadius; }
    void SetRotateRadius(float radius) override { m_RotateRadius = radius; }
    void DirectSetPos(Vector3 pos) override;
    // Being a pointer, the result may be null and must be tested. The caller does not own the
    // vector, so points needed beyond the current move should be copied.
    const std::vector<Vector3>* GetPath() const override;
    bool MoveTo(const std::vector<Vector3>& path, const std::vector<Vector3>& faceDir, float heightOffset) override;
    bool MoveToDirection(Vector3 moveDir, Vector3 faceDir) override;
    bool MoveStraight(Vector3 end, float speed) override;
    bool MoveStraightByTime(Vector3 end, float time) override;
    // A missing mask and an empty one are different values, so code that reads it has to test for
    // presence before looking at the list. The returned act is a shared_ptr, and holding it keeps
    // the act object alive.
    std::shared_ptr<IZoEEntityAct> PlayAct(const std::string& name, const std::optional<std::vector<ActType>>& mask,
                                           bool isIgnoreBlock, std::uint32_t effectFlag, float speed,
                                           float autoModelSize) override;
    std::shared_ptr<IZoEEntityAct> PlayAct(const std::string& name, const std::shared_ptr<IEntity>& target,
                                           Vector3 targetPos, const std::optional<std::vector<ActType>>& mask,
                                           bool isHeroSource, bool isHitperformance, float hitEfffectScale,
                                           std::uint32_t effectFlag, float speed, float autoModelSize) override;
    // Returns no act object, unlike the two overloads above. A caller that needs to hold on to the
    // act has to use one of those.
    void PlayAct(const std::string& type, const std::string& name, const std::optional<std::vector<ActType>>& mask,
                 float speed, float autoModelSize, float lifeTime,
                 const std::vector<std::pair<std::string, Value>>& param) override;
    std::shared_ptr<IZoEEntityAct> PreLoadAct(const std::string& name) override;
    const Action<Vector3, Vector3>& OnClientMagicMove() const override { return m_OnClientMagicMove; }
    void SetOnClientMagicMove(Action<Vector3, Vector3> callback) override { m_OnClientMagicMove = std::move(callback); }
    Vector3 MoveDirection() const override;
    Vector3 FaceDirection() const override;
    void StopAct(const std::string& name) override;
    // The set is passed by pointer, so null has to be handled as "no set". A bare StopAct(nullptr)
    // selects this overload, because a pointer conversion ranks above constructing a std::string,
    // while StopAct with a text literal selects the one that takes a name.
    void StopAct(const OrderedSet<std::string>* exclude) override;
    void StopActSound(const OrderedSet<std::string>* exclude) override;
    void BreakAllAct() override;
    void BreakAct(const std::string& name) override;
    void BreakAct(const std::string& name, ActType type) override;
    void StopMove() override;
    void StopUserRotate() override;
    void SetOnUserMoveTo(MoveToCallback callback) override { m_OnUserMoveTo = std::move(callback); }
    const MoveToCallback& OnUserMoveTo() const override { return m_OnUserMoveTo; }
    void SetOnUserMoveSync(Action<Vector3> callback) override { m_OnUserMoveSync = std::move(callback); }
    const Action<Vector3>& OnUserMoveSync() const override { return m_OnUserMoveSync; }
    void SetOnUserStopMove(Action<bool> callback) override { m_OnUserStopMove = std::move(callback); }
    const Action<bool>& OnUserStopMove() const override { return m_OnUserStopMove; }
    const Action<>& OnUserColliderMoveStuck() const override { return m_OnUserColliderMoveStuck; }
    void SetOnUserColliderMoveStuck(Action<> callback) override { m_OnUserColliderMoveStuck = std::move(callback); }
    // The hit is handed over by reference. A handler that needs any of it after returning must
    // copy those values.
    const Action<const ControllerColliderHit&>& OnCCColliderHit() const override { return m_OnCCColliderHit; }
    void SetOnCCColliderHit(Action<const ControllerColliderHit&> callback) override {
        m_OnCCColliderHit = std::move(callback);
    }
    const Action<Vector3, Vector3>& OnHitMargin() const override { return m_OnHitMargin; }
    void SetOnHitMargin(Action<Vector3, Vector3> callback) override { m_OnHitMargin = std::move(callback); }
    const Action<bool>& OnUserSwim() const override { return m_OnUserSwim; }
    void SetOnUserSwim(Action<bool> callback) override { m_OnUserSwim = std::move(callback); }
    const Action<>& OnUpdate() const override { return m_OnUpdate; }
    void SetOnUpdate(Action<> callback) override { m_OnUpdate = std::move(callback); }
    const Action<float>& OnUseRide() const override { return m_OnUseRide; }
    void SetOnUseRide(Action<float> callback) override { m_OnUseRide = std::move(callback); }
    const Action<Vector3>& OnUserRotate() const override { return m_OnUserRotate; }
    void SetOnUserRotate(Action<Vector3> callback) override { m_OnUserRotate = std::move(callback); }
    void SetActSpeed(float speed) override;
    const Action<>& OnMoveFromTargetDistance() const override { return m_OnMoveFromTargetDistance; }
    void SetOnMoveFromTargetDistance(Action<> callback) override { m_OnMoveFromTargetDistance = std::move(callback); }
    void PauseAct() override;
    void ResumeAct() override;
    bool IsPlayingAct() override;
    void PauseMove() override;
    void RestartMove() override;
    // Sets the given bits and leaves the others alone. With the initial mask 15 (binary 1111),
    // adding 4 changes nothing, and adding 16 gives 31. The argument may combine several bits.
    void AddMontionAilityFlag(int flag) override { mMotionAilityFlags |= flag; }
    // Clears the given bits only: 15 with 4 removed is 11 (binary 1011). Flags are not counted, so
    // if two callers add the same bit, the first removal clears it for both.
    void RemoveMontionAilityFlag(int flag) override { mMotionAilityFlags &= ~flag; }
    // Overwrites the whole mask, so bits added or removed by other callers are lost as well. To
    // undo a single change, use the matching add or remove call.
    void SetDefaultMontionAilityFlag() override { mMotionAilityFlags = mDefaultMontionAilityFlags; }
    // Replaces the mask instead of merging into it; passing 0 clears every flag.
    void SetMontionAilityFlag(int flag) override { mMotionAilityFlags = flag; }
    // Both other shadow setters end here, so a change in how shadows are switched belongs in this
    // overload.
    void SetShadowType(EShadowType shadowType, Vector3 offset, Vector3 scale) override;
    // An offset or scale given in an earlier call is not carried over. A caller that wants to keep
    // them has to use the three-argument form again.
    void SetShadowType(EShadowType shadowType) override { SetShadowType(shadowType, Vector3::Zero(), Vector3::One()); }
    bool IsShowEffect() const override { return m_IsShowEffect; }
    // Only records the choice. This setter does not touch effects that are already running.
    void SetIsShowEffect(bool show) override { m_IsShowEffect = show; }
    void Reset2Motion() override;
    // The trigger is also remembered for LastAnimatorTrigger(), unless it is marked with
    // additiveLayerFlag. After "Run" and then "Wink_Left", the remembered trigger is still "Run".
    void SetTrigger(const std::string& name) override;
    void SetBool(const std::string& name, bool val) override;
    void SetFloat(const std::string& name, float val) override;
    void SetInteger(const std::string& name, int val) override;
    void SetAnimatorSpeed(float speed) override;
    void SetLayerWeight(int layerIndex, float weight) override;
    float GetLayerWeight(int layerIndex) override;
    // The map is keyed by avatar type, so one call can carry at most one part name for each type.
    void AddPart(const OrderedMap<EAvatarType, std::string>& partNameArray, Action<> allLoadedCallback,
                 bool realCombine) override;
    void CombineAllParts() override;
    void BindPartEffect(EAvatarType avatarType, const std::string& partName, const std::string& effectName,
                        const std::string& effectBindPoint) override;
    void ReleaseAllPartLoadEndCallBack() override;
    EWeaponBindState WeaponState() override;
    void SetWeaponState(EWeaponBindState state) override;
    void SetBlendShapeWeight(int blendShapeIndex, float weight, EAvatarType avatarType) override;
    float GetBlendShapeWeight(int blendShapeIndex, EAvatarType avatarType) override;
    void ClearBlendShape(EAvatarType avatarType) override;
    void EnableLookAtTarget(const Ref<Transform>& lookAtTarget, bool enable) override;
    // The span is only a view of the caller's values. It is valid during the call, so an effect
    // that needs the data later must keep its own copy.
    void StartEffect(EAvatarType avatarType, ERenderEffect effectType, Action<> callback, bool onlyMount,
                     std::span<const Value> data) override;
    // The argument order is the reverse of StartEffect: the effect comes first here and the avatar
    // type second.
    void StopEffect(ERenderEffect effectType, EAvatarType avatarType) override;
    bool CheckEffect(ERenderEffect effect) override;
    const Action<ERenderEffect>& OnRenderEffectStop() const override { return m_OnRenderEffectStop; }
    void SetOnRenderEffectStop(Action<ERenderEffect> callback) override { m_OnRenderEffectStop = std::move(callback); }
    void SetMaterialColors(EAvatarType avatarType, Color color1, float smoothness1, Color color2, float smoothness2,
                           Color color3, float smoothness3, Color color4, float smoothness4, int materialPartIndex,
                           bool onlyMount, Action<> callback) override;
    // Differs from the overload above by the transmission colour placed before onlyMount. The
    // index before it is called materialIndex here and materialPartIndex there, so compare the two
    // before moving a call from one to the other.
    void SetMaterialColors(EAvatarType avatarType, Color color1, float smoothness1, Color color2, float smoothness2,
                           Color color3, float smoothness3, Color color4, float smoothness4, int materialIndex,
                           Color transmission, bool onlyMount, Action<> callback) override;
    void ResetMaterialColors(bool /*onlyMount*/) override {}
    void SetMaterialColors(EAvatarType avatarType, int materialIndex, Color color, float smoothness,
                           int materialPartIndex, Color transmission, bool onlyMount, Action<> callback) override;
    void SetMaterialColors(EAvatarType avatarType, int materialIndex, Color color, float smoothness,
                           int materialPartIndex, bool onlyMount, Action<> callback) override;
    void StartMotionShadow(const Ref<Shader>& motionShader, float lifeTime, float fadeClearTime, float intervalTime,
                           int shadowNum, Color shadowMainColor, Color shadowRimColor, float shadowRimRange,
                           float shadowRimIntensity, float alpha, Action<> callback) override;
    void BreakMotionShadow() override;
    void PauseMotionShadow(bool pause) override;
    void SetAvatarTypeVisible(EAvatarType avatarType, bool isVisible) override;
    float DeltaTime() const override;
    float UnScaledDeltaTime() const override;
    float TimeScale() const override;
    // Applies to this actor's own clock. Components learn of a change through OnTimeScaleChanged,
    // which disabled ones receive too, so a component enabled later does not start with an old
    // scale.
    void SetTimeScale(float localTimeScale) override;
    void ResetTimeScale() override;
    void DoRecordAnimator() override;
    void DoPlayRecord() override;
    // Accepts the interface type, but the field holds a ZoEActorEntity, so a downcast is needed on
    // the way in. Only a weak reference is kept, so the caller's side must keep the proxy alive.
    void SetMoveProxyActor(const std::shared_ptr<IZoEActorEntity>& actorEntity) override;
    // The result is empty when no proxy is set or the proxy has since been destroyed. Test it on
    // each use, and hold the returned pointer for as long as the proxy is being worked with.
    std::shared_ptr<ZoEActorEntity> GetMoveProxyActor() override;
    // Declaring AddEffect in this class hides the base overloads of that name. The
    // using-declaration near the top of the class brings back those not overridden here, and
    // without it calls to them on this type would not compile.
    Quarv::EffectHandle AddEffect(const std::string& name, const std::string& BindPoint, float time,
                                  std::uint32_t flag) override;
    Quarv::EffectHandle AddEffect(const std::string& name, const Ref<Transform>& parent, float time,
                                  std::uint32_t flag) override;
    Quarv::EffectHandle AddEffect(const std::string& name, const std::string& BindPoint, Vector3 pos, Quaternion rot,
                                  Vector3 scale, float time, std::uint32_t flag) override;
    // The part is a plain int here, not an EAvatarType, so the compiler does not check that the
    // number names a real part. The span must stay valid for the whole call.
    void AddSpecialMaterials(std::span<const Ref<Material>> specialList, int partType, bool onlyMount,
                             bool replace) override;
    void RemoveSpecialMaterials(int partType, bool onlyMount) override;

    // Used by the components, the avatar and the acts.
    /// The character-controller component, or none.
    ZoEEntityCharacterController* GetCharacterController() const { return mEntityCCComp.get(); }
    /// Water at `entity`'s position, or by the layer of ground hit (when not 0); `OnInWater` on a change.
    void CheckInWater(const Entity& entity, int hitLayer);
    /// Water at `pos`; stores it only when in water and `isSetStatus`. No callback.
    void CheckInWater(Vector3 pos, bool& isInWater, bool& isInDeepWater, bool isSetStatus);
    /// Every component, enabled or not, hears `OnTimeScaleChanged`.
    void TimeScaleChanged();
    void ClearAnimator();
    void InitAnimator();
    void InitAnimatorRecorder();
    void AddFakeShadow(Vector3 offset, Vector3 scale);
    void DelFakeShadow();
    void ResetTrigger();
    void DoPlay(std::int32_t nameHase, float normalizedTransitionDuration, int layer);
    /// Calls `callBack` on each renderer of the list until one returns true.
    void ForeachRenderers(const Delegate<bool(const Ref<Renderer>&)>& callBack);
    /// Created on first use.
    /// Made on first use.
    ActorAvatar* ActorAvatarInst();
    /// Around a re-binding of the skeleton: 0 records the animator's states, anything else plays them back.
    void OnBindBonesEvent(int type);
    Ref<RenderEffectController> RenderEffectControllder();
    const std::string& LastAnimatorTrigger() const { return m_LastAnimatorTrigger; }
    // This refers to the member itself, so it shows whichever animator is set when it is read.
    // Copy the Ref to hold on to one animator across ClearAnimator or InitAnimator.
    const Ref<Animator>& GetAnimator() const { return mAnimator; }
    /// To be held across calls that run callbacks.
    std::shared_ptr<ZoEActorEntity> SharedActor() { return std::static_pointer_cast<ZoEActorEntity>(KeepAlive()); }
    const Ref<SceneObject>& ShadowObject() const { return mShadowGo; }

    /// The result of the last water check; deep is cleared by every check.
    bool IsInWater = false;
    // Both water flags are public and writable. Assigning them directly bypasses the change report
    // through OnInWater.
    bool IsInDeepWater = false;

    // The components, by type; none where the actor type has none.
    std::shared_ptr<ZoEEntityMoveTo> mEntityMoveComp;
    std::shared_ptr<ZoEEntityJumpPoint> mEntityJumpPointComp;
    std::shared_ptr<ZoEEntityQingGong> mEntityQingGongComp;
    std::shared_ptr<ZoEEntityQingGongSync> mEntityQingGongSyncComp;
    std::shared_ptr<ZoEEntityTimeClock> mEntityTimeClockComp;
    std::shared_ptr<ZoEEntityTemplateAC> mEntityACComp;
    // GetCharacterController() hands this out as a raw pointer that does not extend its life. Code
    // that must survive a reset of the component should copy the shared_ptr instead.
    std::shared_ptr<ZoEEntityCharacterController> mEntityCCComp;
    std::shared_ptr<ZoEEntityRotateTo> mEntityRotateComp;
    std::shared_ptr<ZoEEntityAnimatorRecorder> mEntityAnimatorRecorderComp;

private:
    // Fills the component pointers according to the kind and leaves the others null. During
    // construction no shared_ptr owns the actor yet, so SharedActor() cannot be relied on here.
    void AddActorComponent(EActorType actorType);
    void FinishConstruction();
    /// The ground probe at `pos` for this actor: the layer of ground hit, 0 when no probe ran.
    int ProbeGround(Vector3& pos);
    void ReleaseVisualControllers(bool hide);
    // Static, so it needs no object state and can be called while the actor is still being
    // constructed. An enum value has to be passed as its integer.
    static void ThrowOutOfRange(const char* name, int value);

    // Both this and the spawn number read 0 until they are set, so 0 cannot be told apart from
    // "not assigned yet".
    std::int64_t m_Id = 0;
    std::int32_t m_SpwanSN = 0;
    EActorType m_ActorType = EActorType::NPC;
    // Zero until SetMoveSpeed is called, so a time computed as distance divided by speed needs a
    // check for zero.
    float m_MoveSpeed = 0;
    float m_RotationSpeed = 360;
    bool m_IsAdjustHeight = true;
    bool m_IsNavMove = true;
    bool m_IsFollowMove = false;
    float m_DeepWaterThreshold = 0;
    bool m_IsPreview = false;
    bool m_HasMount = false;
    // Weak so that the proxy is not kept alive by the actor it moves, and so that two actors
    // referring to each other cannot form an ownership cycle.
    std::weak_ptr<ZoEActorEntity> mMoveProxyActor;
    Ref<SceneObject> mShadowGo;
    Action<> m_OnUpdate;
    SkillModifyData m_OnGetSkillModifyData;
    bool m_IsShowEffect = true;
    MoveToCallback m_OnUserMoveTo;
    Action<Vector3> m_OnUserMoveSync;
    Action<bool> m_OnUserStopMove;
    Action<> m_OnUserColliderMoveStuck;
    Action<const ControllerColliderHit&> m_OnCCColliderHit;
    Action<Vector3, Vector3> m_OnHitMargin;
    Action<> m_OnMoveFromTargetDistance;
    Action<float> m_OnUseRide;
    Action<> m_OnQingGongFall;
    Action<bool> m_OnUserSwim;
    Action<Vector3> m_OnUserRotate;
    Action<int, Vector3, Vector3> m_OnUserQingGongStart;
    Action<int, Vector3, Vector3> m_OnUserQingGongDirSync;
    Action<int, Vector3, Vector3, float, float, float> m_OnUserGingGongSync;
    Action<float, Vector3, Vector3> m_OnUserGingGongStop;
    Action<int, Vector3, Vector3> m_OnUserJumpPointStart;
    Action<int, Vector3, Vector3> m_OnUserJumpPointStop;
    bool m_IsUseRotateRadius = false;
    float m_RotateRadius = 0;
    Action<bool, bool> m_OnInWater;
    Delegate<bool()> m_OnInBattle;
    Action<Vector3, Vector3> m_OnClientMagicMove;
    // The value 15 is 1 + 2 + 4 + 8, the four lowest bits set. It equals the default mask below,
    // so a new actor starts as SetDefaultMontionAilityFlag would leave it; change the two
    // together.
    int mMotionAilityFlags = 15;
    // The inline flag methods never write this; SetDefaultMontionAilityFlag only copies from it.
    int mDefaultMontionAilityFlags = 15;
    Ref<Animator> mAnimator;
    std::string m_LastAnimatorTrigger;
    // Null until ActorAvatarInst() first creates it. To find out whether an avatar exists, test
    // this field, since calling the function would create one.
    std::shared_ptr<ActorAvatar> m_ActorAvatarInst;
    // There can be several controllers, or none, so a change of look-at target has to be applied
    // across the list.
    std::vector<Ref<LookAtController>> m_LookAtControllerArray;
    bool enableLookatTarget = false;
    Ref<RenderEffectController> m_RenderEffectController;
    Action<ERenderEffect> m_OnRenderEffectStop;
    Ref<MotionShadowController> m_MotionShadowController;
    EShadowType _curShadowType = EShadowType::E_None;
    // A raw pointer, so destroying the entity's members does not release the loader. Any release
    // has to be done explicitly, and the pointer then cleared so that it is not used again.
    IResLoader* shadowLoader = nullptr;
};

}  // namespace velk::ZoEngine::Implement
