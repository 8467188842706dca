#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/objects/game_object_res.h"
#include "engine/entity/i_entity.h"

namespace velk {
class Animator;
class ParticleSystem;
class Renderer;
}  // namespace velk

namespace velk::Quarv {
class AutoDestroy;
}

namespace velk::ZoEngine::Implement {

class ZoEEntityEffectMove;
class ZoEEntityIdle;
class ZoEGameScene;

/// The engine layer's scene object (see `IEntity`). What the game sets before the asset arrives is kept in fields and
/// applied in one fixed order when it does. Actors and buildings derive from it.
///
/// Made by the game scene and held by `shared_ptr` (its container, attachments, effects); the scene is a weak link.
/// A destroyed entity stays reachable and its getters still answer. Main thread only.
class Entity : public GameObjectRes, public IEntity {
public:
    /// Bind points that are searched every time, never cached.
    static inline const std::vector<std::string> mNoCacheBindPointNames{"Bone_weaponR", "Bone_weaponL"};

    Entity();
    explicit Entity(const std::string& name);
    ~Entity() override;

    // IEntity
    int ID() const override { return id; }
    int Layer() const override { return mLayer; }
    void SetLayer(int layer) override;
    Vector3 Orientation() const override;
    void SetOrientation(Vector3 orientation) override;
    Ref<Transform> Parent() const override;
    void SetParent(const Ref<Transform>& parent) override { SetParent(parent, true); }
    void SetParent(const Ref<Transform>& parent, bool isScale) override;
    Vector3 Position() const override;
    void SetPosition(Vector3 position) override { SetPos(position); }
    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;
    Quaternion Rotation() const override;
    void SetRotation(Quaternion rotation) override;
    Quaternion LocalRotation() const override;
    void SetLocalRotation(Quaternion rotation) override;
    bool IsCanNotSwimEntity() const override { return m_IsCanNotSwimEntity; }
    void SetIsCanNotSwimEntity(bool value) override { m_IsCanNotSwimEntity = value; }
    Vector3 Scale() const override;
    void SetScale(Vector3 scale) override;
    Vector3 GlobalScale() const override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool RenderVisible() const override { return renderVisible; }
    void SetRenderVisible(bool visible) override;
    bool EnableCollid() const override { return mEnableCollid; }
    void SetEnableCollid(bool enable) override;
    float ColliderRadius() const override { return m_ColliderRadius; }
    void SetColliderRadius(float radius) override { m_ColliderRadius = radius; }
    float ColliderHeight() const override { return m_ColliderHeight; }
    void SetColliderHeight(float height) override { m_ColliderHeight = height; }
    Vector3 ColliderCenter() const override { return m_ColliderCenter; }
    void SetColliderCenter(Vector3 center) override { m_ColliderCenter = center; }
    void AddCollider() override;
    void OnColliderSet() override {}
    ZoEngine::CastShadows GetCastShadows() const override { return mCastShadows; }
    void SetCastShadows(ZoEngine::CastShadows castShadows) override;
    velk::AnimatorCullingMode GetAnimatorCullingMode() const override { return mAnimatorCullingMode; }
    void SetAnimatorCullingMode(velk::AnimatorCullingMode mode) override;
    const Action<>& OnLoadResource() const override { return m_OnLoadResource; }
    void SetOnLoadResource(Action<> onLoad) override { m_OnLoadResource = std::move(onLoad); }
    void Pause() override;
    void Restart() override;
    void SetSpeed(float speed) override;
    void ResetSpeed() override;
    Ref<Transform> GetBindPoint(const std::string& name) override;
    bool GetIsHaveBindPoint(const std::string& name) override { return bool(GetBindPoint(name)); }
    std::shared_ptr<IEntity> AddAttach(const std::string& name, const std::string& bindPoint, bool isScale) override;
    std::shared_ptr<IEntity> AddAttach(const std::string& name, const Ref<Transform>& tm, bool isScale) override;
    void AddAttach(const std::shared_ptr<IEntity>& attach, const std::string& bindPoint, bool isScale) override;
    void AddAttach(const std::shared_ptr<IEntity>& attach, const Ref<Transform>& tm, bool isScale) override;
    std::shared_ptr<IEntity> GetAttchById(int id) const override;
    std::shared_ptr<IEntity> GetAttchByName(const std::string& name) const override;
    void RemoveAttach(const std::shared_ptr<IEntity>& attach, bool noDelete) override;
    LoadPriority Priority() const override { return ObjectRes::Priority(); }
    void SetPriority(LoadPriority priority) override { ObjectRes::SetPriority(priority); }
    Ref<SceneObject> GameObject() const override { return GameObjectRes::GameObject(); }
    const std::string& Name() const override { return ObjectRes::Name(); }
    void SetName(const std::string& name) override { ObjectRes::SetName(name); }
    void Load() override { ObjectRes::Load(); }
    void Reload() override { ObjectRes::Reload(); }
    std::shared_ptr<IEntity> AddEffectNoManagement(const std::string& name, Vector3 pos, Quaternion rot, Vector3 scale,
                                                   const std::string& bindPoint, Action<> onLoadFinish,
                                                   float time) override;
    std::shared_ptr<IEntity> AddEffectNoManagement(const std::string& name, const std::string& bindPoint,
                                                   Action<> onLoadFinish, float time) override;
    Quarv::EffectHandle AddEffect(const std::string& name, const std::string& BindPoint, std::uint32_t flag,
                                  float time) override;
    Quarv::EffectHandle AddEffect(const std::string& name, const std::string& BindPoint, Vector3 pos, Quaternion rot,
                                  Vector3 scale, std::uint32_t flag, float time) override;
    void DelEffect(std::uint32_t guid) override;
    void DelEffect(const std::shared_ptr<IEntity>& entity) override;
    void StartIdle(const std::string& idleStartSuffix, const std::vector<std::int32_t>& stateMachineIdleIntervalTime,
                   int idleMaxTime) override;
    void SetIdleState(bool idleState) override;
    void SetIdleResetTrigger(const std::string& trigger) override;
    void EnableIdle(bool idlable) override;

    // Of the resource bases.
    void Destroy() override;
    void DestoryObject() override;
    void OnChangeRes() override;
    void OnLoadRes(const std::string& name) override;

    /// Sets the kept world position, and the object's.
    virtual void SetPos(Vector3 pos);
    /// Sets `IsRenderDirty`, rebuilds the renderer list and calls `OnLoadResource`.
    virtual void OnLoadPost();
    /// The acts, effects and effect entities of the entity are hidden or shown with it.
    virtual void ActorComponentHide() { SetComponentsVisible(false); }
    virtual void ActorComponentShow() { SetComponentsVisible(true); }

    void SetID(int value) { id = value; }
    std::shared_ptr<ZoEGameScene> Scene() const { return mScene.lock(); }
    void SetScene(const std::shared_ptr<ZoEGameScene>& scene) { mScene = scene; }
    Vector3 GetPos() const { return mPos; }
    Quaternion GetRotation() const { return mRotation; }
    bool GetIsRenderDirty() const { return IsRenderDirty; }
    void SetIsRenderDirty(bool dirty) { IsRenderDirty = dirty; }
    void SetRenderDirty() { IsRenderDirty = true; }
    /// The entity's own renderers: those of its active hierarchy but disabled particle renderers, fake shadows and
    /// attached actors' renderers. Rebuilt only after something marked it dirty. Null once destroyed.
    const std::vector<Ref<Renderer>>* GetRenderers();
    /// The renderer lists of the attached actors, one after the other.
    std::vector<Ref<Renderer>> GetActorRender();
    /// Destroys the object `time` seconds after its load; 0 or less for never.
    void AutoDestory(float time);
    void OnActorVisibleChanged(bool visible);
    const std::shared_ptr<ZoEEntityIdle>& EntityIdle() const { return mEntityIdle; }
    const std::vector<std::shared_ptr<Entity>>& Attaches() const { return mAttaches; }
    const std::vector<Quarv::EffectHandle>& EffectHandles() const { return mEffectHandles; }
    const std::vector<std::shared_ptr<IEntity>>& EffectsNoManagement() const { return mEffectsNoManagement; }
    bool IsPaused() const { return mPause; }
    float Speed() const { return mSpeed; }

    /// Set by the container when the scene is destroyed.
    bool LifeOver = false;

protected:
    /// Whether the loaded object is there (the status is `OK` and it is alive).
    bool HasGameObject() const;
    std::shared_ptr<Entity> SharedThis() { return std::static_pointer_cast<Entity>(KeepAlive()); }
    void RemoveAllAttach();
    void RemoveAllEffects();
    /// A managed effect under `parent` (none: in the world), shown with this entity once it loads.
    Quarv::EffectHandle AddEffectUnder(const std::string& name, const Ref<Transform>& parent, Vector3 pos,
                                       Quaternion rot, Vector3 scale, std::uint32_t flag, float time);

    Vector3 mPos = Vector3::Zero();
    Vector3 mLocalPos = Vector3::Zero();
    Quaternion mLocalRotation;
    Quaternion mRotation;
    Vector3 mScale = Vector3::One();
    Ref<Transform> mParent;
    bool mVisible = true;
    float mSpeed = 1;
    int id = 0;
    Vector3 mOri{0, 0, 1};
    int mLayer = 0;
    ZoEngine::CastShadows mCastShadows = ZoEngine::CastShadows::Default;
    velk::AnimatorCullingMode mAnimatorCullingMode;
    std::weak_ptr<ZoEGameScene> mScene;
    bool mEnableCollid = false;
    bool renderVisible = true;
    std::optional<std::map<std::string, Ref<Transform>>> cachedBindPoints;
    Ref<Quarv::AutoDestroy> mAutoDestroyComp;
    float mAutoDestroyTime = 0;
    bool mPause = false;
    std::vector<std::shared_ptr<Entity>> mAttaches;
    std::vector<std::shared_ptr<IEntity>> mEffectsNoManagement;
    std::vector<Quarv::EffectHandle> mEffectHandles;
    std::vector<Ref<ParticleSystem>> mParticleSystems;
    std::vector<std::shared_ptr<ZoEEntityEffectMove>> mEffectMoves;
    std::vector<Ref<Animator>> mAnimators;
    Vector3 m_ColliderCenter{0, 1, 0};
    float m_ColliderRadius = 1;
    float m_ColliderHeight = 2;
    bool m_IsCanNotSwimEntity = false;
    Action<> m_OnLoadResource;
    std::optional<std::vector<Ref<Renderer>>> Renderers{std::in_place};
    bool IsRenderDirty = true;
    std::shared_ptr<ZoEEntityIdle> mEntityIdle;

private:
    static inline int mDebugCount = 0;

    void SetComponentsVisible(bool visible);
    Ref<Transform> FindBindPoint(const std::string& name);
    void ApplyColliders();
    void ApplySpeed();
    void ApplyRenderVisible();
    void ApplyCastShadows();
    void ApplyAnimatorCullingMode();
    void SetupAutoDestroy();
    void DelEntityInScene(const std::shared_ptr<IEntity>& entity);
};

}  // namespace velk::ZoEngine::Implement
