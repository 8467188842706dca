/*
 * Joins two bases into the one scene object: `ZoEScene` does the scene switching, camera and hero
 * animation work, and the interface is what the rest of the game calls. The inline overrides only
 * pass a call from the interface to `ZoEScene`. Entity, effect, ground and navigation calls are
 * implemented by the class itself, on top of the entity container and a navigation component that
 * it finds when first needed.
 */
#pragma once

#include <array>
#include <memory>

#include "engine/entity/scene/i_zoe_game_scene.h"
#include "engine/entity/scene/zoe_scene.h"

namespace velk::ZoEngine::Implement {

class Entity;

/// The game's one scene, which `ZoERoot` creates and owns (see `IZoEGameScene`). Held by `shared_ptr`.
class ZoEGameScene final : public ZoEScene, public IZoEGameScene {
public:
    /// Length of the ceiling probe, and the default lift of the down ray.
    static constexpr float HEIGHT_OFFSET = 300.0f;
    /// Directions of the nearest-point search, each `AREA_RANGE` long; a wall nearer than `MIN_DISTANCE` ends it.
    static constexpr int DIR_COUNT = 24;
    static constexpr float AREA_RANGE = 5.0f;
    static constexpr float MIN_DISTANCE = 2.0f;
    /// Water, terrain and colliders.
    static constexpr int GROUND_LAYER_MASK = 12304;

    // IZoEGameScene
    std::shared_ptr<IZoEActorEntity> AddActor(const std::string& name) override;
    std::shared_ptr<IZoEActorEntity> AddActor() override;
    std::shared_ptr<IZoEActorEntity> AddActor(Implement::EActorType actorType) override;
    std::shared_ptr<IEntity> AddEffectNoManagement(const std::string& name, Vector3 pos, Quaternion rot, Vector3 scale,
                                                   int layer, const Ref<Transform>& parent, Action<> onLoadFinish,
                                                   float time) override;
    Quarv::EffectHandle AddEffect(const std::shared_ptr<IEntity>& entity, const std::string& effectName,
                                  std::uint32_t flag, int priority, int layer, Vector3 pos, Quaternion rot,
                                  Vector3 scale, const Ref<Transform>& transform, float speed, float lifeTime,
                                  Quarv::EffectMgrBase::DOnEffectObjLoadFinish loadEffectAct) override;
    void DelEffect(std::uint32_t guid) override;
    std::shared_ptr<IEntity> AddEntity(const std::string& name) override;
    std::shared_ptr<IEntity> AddEntity() override;
    void DelEntity(const std::shared_ptr<IEntity>& obj) override;
    float GetHeight(Vector3& pos, int layer) override;
    float GetHeight(const IDetourSender* actorEntity, Vector3& pos, int& hitLayer) override;
    bool GetWalkablePos(const IDetourSender* actor, Vector3& pos, int LayerMask) override;
    bool HorizontalRaycast(const IDetourSender* actor, Vector3 start, Vector3 end, Vector3& hit,
                           Vector3& tangentDir) override;
    bool IsPositionWalkable(const IDetourSender* sender, Vector3 point, bool isAbsolute) override;
    bool IsPointInBlock(Vector3 point) override;
    void GetNearestPoint(Vector3 end, Vector3& pos, const IDetourSender* actor) override;
    bool FindPath(const IDetourSender* actor, Vector3 start, Vector3 end, std::vector<Vector3>& path,
                  bool isOpenRoad) override;
    // A function inherited from one base does not implement a pure virtual of an unrelated one,
    // hence this forward. The `ZoEScene::` prefix is needed here and in the other forwards of the
    // same name: without it the call would find this override again and recurse without end.
    void LoadSceneImmediately(const std::string& name, const std::string& detourDataName,
                              const std::string& airWallName, bool clearRes) override {
        ZoEScene::LoadSceneImmediately(name, detourDataName, airWallName, clearRes);
    }
    void SetHero(const std::shared_ptr<IEntity>& obj) override;
    // The getters have other names in `ZoEScene`, so they need no prefix; the setters share theirs
    // and do.
    const Action<>& GetOnEnterScene() const override { return OnEnterScene(); }
    void SetOnEnterScene(Action<> action) override { ZoEScene::SetOnEnterScene(std::move(action)); }
    const Action<>& GetOnLeaveScene() const override { return OnLeaveScene(); }
    void SetOnLeaveScene(Action<> action) override { ZoEScene::SetOnLeaveScene(std::move(action)); }
    const Action<>& GetOnRealLeaveScene() const override { return OnRealLeaveScene(); }
    void SetOnRealLeaveScene(Action<> action) override { ZoEScene::SetOnRealLeaveScene(std::move(action)); }
    void ReEnterScene(const std::string& detourName, const std::string& airWallName) override {
        ZoEScene::ReEnterScene(detourName, airWallName);
    }
    int AddCylinderObstacle(Vector3 pos, float radius, float height) override;
    int AddBoxObstacle(Vector3 center, Vector3 halfEntents, float yRot) override;
    // The scene object stores none of these references, so the caller has to keep them for
    // `RemoveObstacle`.
    std::vector<int> AddCircleObstacle(Vector3 pos, float outterRadius, float innerRadius) override;
    bool RemoveObstacle(int obstacleRef) override;
    void UpdateObstacle() override;
    float GetHeightByNavmesh(const IDetourSender* sender, Vector3 pos) override;
    void EnableCameraDOF(float dofStart, float dofEnd, float strength) override {
        ZoEScene::EnableCameraDOF(dofStart, dofEnd, strength);
    }
    void DisableCameraDOF() override { ZoEScene::DisableCameraDOF(); }
    void EnableCamera(bool enable) override { ZoEScene::EnableCamera(enable); }
    bool IsLoadingScene() const override { return GetIsLoadingScene(); }
    void SetWaterWaveTarget(const Ref<Transform>& transform) override { ZoEScene::SetWaterWaveTarget(transform); }
    void AddHeroAnimLoader(IResLoader* loader) override { ZoEScene::AddHeroAnimLoader(loader); }
    void ReleaseHeroAnim() override { ZoEScene::ReleaseHeroAnim(); }

    /// The plain add: the entity becomes this scene's and joins the container.
    void AddEntity(const std::shared_ptr<Entity>& obj);
    // Outside the interface; this and `Restart` go to the entity container alone.
    void Pause();
    void Restart();
    /// The owner bits of the entity's effects.
    static std::uint32_t GetEffectFlag(const std::shared_ptr<IEntity>& entity);
    /// The navigation component, looked up once.
    const std::shared_ptr<DetourMgr>& GetDetourMgr();
    // Null before the first `SetHero`, after one with null, and after one with an object that is
    // no `Entity`.
    const std::shared_ptr<Entity>& Hero() const { return m_Hero; }

    /// The ground below `pos`, found down from a ceiling above it when there is one, or from `HEIGHT_OFFSET` above;
    /// refused when it lies within 1.5 under that ceiling.
    bool GetColliderPosHeight(Vector3 pos, Vector3& castPoint, Vector3& normalDir, int& hitLayer, int layer);
    // Gives `targetPos` itself when `actor` may walk there. Otherwise `walkablePos` gets a wall
    // point near the line, looked for at the target first and then ever closer to `startPos`; it
    // is zero when ten samples have passed without a wall point.
    void GetWalkablePositionOnStraightLine(Vector3 startPos, Vector3 targetPos, Vector3& walkablePos,
                                           const IDetourSender* actor);
    // Takes the ability flags directly instead of asking a mover for them. Mind the overloads: a
    // literal 0 selects this one, `nullptr` the one for a mover. The same holds for
    // `HorizontalRaycast` below.
    bool IsPositionWalkable(int MonotionAbility, Vector3 point, bool isAbsolute);
    bool HorizontalRaycast(int motionAilityFlags, Vector3 start, Vector3 end, Vector3& hit, Vector3& tangentDir);

    /// The 24 search directions, built at the first `GetNearestPoint`.
    static const std::vector<Vector3>& dirs() { return s_dirs; }

private:
    // The static cast is sound because the object that `KeepAlive` holds is this one.
    std::shared_ptr<ZoEGameScene> SharedThis() { return std::static_pointer_cast<ZoEGameScene>(KeepAlive()); }

    // Shared by all instances and left unchanged once filled. The fill takes no lock, which the
    // interface's main-thread rule allows.
    static inline std::vector<Vector3> s_dirs;

    // Null until `GetDetourMgr` finds the component; while it is null, each call looks again.
    std::shared_ptr<DetourMgr> _detourMgr;
    // An owning reference that `DelEntity` does not touch, so the hero object lives at least until
    // `SetHero` replaces it.
    std::shared_ptr<Entity> m_Hero;
};

}  // namespace velk::ZoEngine::Implement
