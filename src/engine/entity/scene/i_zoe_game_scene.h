#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "render/actor/effects/effect_mgr_base.h"
#include "runtime/scene/ref.h"

namespace velk {
class Transform;
}

namespace velk::ZoEngine {

class IDetourSender;
class IEntity;
class IResLoader;
class IZoEActorEntity;
namespace Implement {
enum class EActorType : int;
}

/// The game's one scene: it switches scene assets through "EmptyScene", creates entities into its container, spawns
/// effects and answers ground and navigation questions. `ZoERoot::Scene` gives it; main thread only.
///
/// A mover is named by its `IDetourSender` (an actor, or `DetourFlags`); null walks nothing.
class IZoEGameScene {
public:
    virtual ~IZoEGameScene() = default;

    /// A new actor in the container, not loaded yet: an `NPC` named `name`, an `NPC`, or one of `actorType` (which
    /// throws `ArgumentOutOfRangeException` for a value that is no actor kind, and adds nothing).
    virtual std::shared_ptr<IZoEActorEntity> AddActor(const std::string& name) = 0;
    virtual std::shared_ptr<IZoEActorEntity> AddActor() = 0;
    virtual std::shared_ptr<IZoEActorEntity> AddActor(Implement::EActorType actorType) = 0;

    /// An effect entity of its own on layer 29, loading at once; destroyed after `time` seconds when that is above 0.
    /// `layer` is not used.
    virtual std::shared_ptr<IEntity> AddEffectNoManagement(const std::string& name, Vector3 pos, Quaternion rot,
                                                           Vector3 scale, int layer, const Ref<Transform>& parent,
                                                           Action<> onLoadFinish, float time) = 0;
    /// An effect of the effect manager; a `flag` of 0 takes the owner's (`GetEffectFlag`).
    virtual Quarv::EffectHandle AddEffect(const std::shared_ptr<IEntity>& entity, const std::string& effectName,
                                          std::uint32_t flag, int priority, int layer, Vector3 pos, Quaternion rot,
                                          Vector3 scale, const Ref<Transform>& transform, float speed, float lifeTime,
                                          Quarv::EffectMgrBase::DOnEffectObjLoadFinish loadEffectAct) = 0;
    /// Stops it at once.
    virtual void DelEffect(std::uint32_t guid) = 0;

    /// A plain entity in the container, not loaded yet.
    virtual std::shared_ptr<IEntity> AddEntity(const std::string& name) = 0;
    virtual std::shared_ptr<IEntity> AddEntity() = 0;
    /// Destroys it (after the container's pass when it is running).
    virtual void DelEntity(const std::shared_ptr<IEntity>& obj) = 0;

    /// The ground under `pos` on the layers of `layer` (a mask), written into `pos.y`; `pos.y` when none is found.
    virtual float GetHeight(Vector3& pos, int layer) = 0;
    /// The same on water, terrain and colliders, taken only where `actorEntity` may walk; `hitLayer` gets the layer
    /// hit.
    virtual float GetHeight(const IDetourSender* actorEntity, Vector3& pos, int& hitLayer) = 0;
    /// The first walkable ground point straight below `pos`, into it.
    virtual bool GetWalkablePos(const IDetourSender* actor, Vector3& pos, int LayerMask) = 0;
    /// Along the navigation mesh; `hit` and `tangentDir` (along the wall) are zero without a hit.
    virtual bool HorizontalRaycast(const IDetourSender* actor, Vector3 start, Vector3 end, Vector3& hit,
                                   Vector3& tangentDir) = 0;
    virtual bool IsPositionWalkable(const IDetourSender* sender, Vector3 point, bool isAbsolute) = 0;
    virtual bool IsPointInBlock(Vector3 point) = 0;
    /// The nearest wall point within 5 units around `end`, or zero.
    virtual void GetNearestPoint(Vector3 end, Vector3& pos, const IDetourSender* actor) = 0;
    /// The corners from `start` on; false with none when there is no path.
    virtual bool FindPath(const IDetourSender* actor, Vector3 start, Vector3 end, std::vector<Vector3>& path,
                          bool isOpenRoad) = 0;

    /// Switches to the scene asset `name` with its navigation data and air wall (empty for none), passing through
    /// "EmptyScene". The same name only enters the scene again.
    virtual void LoadSceneImmediately(const std::string& name, const std::string& detourDataName,
                                      const std::string& airWallName, bool clearRes) = 0;
    virtual void SetHero(const std::shared_ptr<IEntity>& obj) = 0;

    // Raised when a scene has been entered, when it is left, and when it is left for another.
    virtual const Action<>& GetOnEnterScene() const = 0;
    virtual void SetOnEnterScene(Action<> action) = 0;
    virtual const Action<>& GetOnLeaveScene() const = 0;
    virtual void SetOnLeaveScene(Action<> action) = 0;
    virtual const Action<>& GetOnRealLeaveScene() const = 0;
    virtual void SetOnRealLeaveScene(Action<> action) = 0;

    /// Leaves and enters the present scene again, with other navigation data.
    virtual void ReEnterScene(const std::string& detourName, const std::string& airWallName) = 0;

    /// Obstacle references, 0 without navigation data; they take effect at `UpdateObstacle`.
    virtual int AddCylinderObstacle(Vector3 pos, float radius, float height) = 0;
    virtual int AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yRot) = 0;
    /// Cylinders of height 5 that fill the ring between the two radii; none for a ring they can't fill.
    virtual std::vector<int> AddCircleObstacle(Vector3 pos, float outterRadius, float innerRadius) = 0;
    virtual bool RemoveObstacle(int obstacleRef) = 0;
    virtual void UpdateObstacle() = 0;
    virtual float GetHeightByNavmesh(const IDetourSender* sender, Vector3 pos) = 0;

    virtual void EnableCameraDOF(float dofStart, float dofEnd, float strength) = 0;
    virtual void DisableCameraDOF() = 0;
    virtual void EnableCamera(bool enable) = 0;
    virtual bool IsLoadingScene() const = 0;
    /// The transform that the water ripples follow.
    virtual void SetWaterWaveTarget(const Ref<Transform>& transform) = 0;

    /// Kept until `ReleaseHeroAnim`; a second loader of the same asset is released at once.
    virtual void AddHeroAnimLoader(IResLoader* loader) = 0;
    virtual void ReleaseHeroAnim() = 0;
};

}  // namespace velk::ZoEngine
