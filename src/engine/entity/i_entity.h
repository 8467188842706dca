#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/entity/cast_shadows.h"
#include "render/actor/effect_handle.h"
#include "runtime/scene/ref.h"

namespace velk {
class SceneObject;
class Transform;
enum class AnimatorCullingMode;
}  // namespace velk

namespace velk::ZoEngine {

/// One asset loaded into one scene object, and all that the game says about it before, while and after it exists:
/// what is set before the asset arrives is kept and applied when it does. Made by the game scene, held by
/// `shared_ptr`; main thread only. Getters read the loaded object when there is one, else the kept value.
class IEntity {
public:
    virtual ~IEntity() = default;

    /// Unique in the process, from 1.
    virtual int ID() const = 0;

    virtual int Layer() const = 0;
    /// Ignores a layer outside 0 to 31.
    virtual void SetLayer(int layer) = 0;

    /// Horizontal.
    virtual Vector3 Orientation() const = 0;
    /// Takes the horizontal part; ignored when that is zero.
    virtual void SetOrientation(Vector3 orientation) = 0;

    virtual Ref<Transform> Parent() const = 0;
    virtual void SetParent(const Ref<Transform>& parent) = 0;
    /// With a parent the kept local placement is applied, without one the kept world placement; with `IsScale` the
    /// kept scale as well.
    virtual void SetParent(const Ref<Transform>& parent, bool IsScale) = 0;

    virtual Vector3 Position() const = 0;
    virtual void SetPosition(Vector3 position) = 0;
    virtual Vector3 LocalPosition() const = 0;
    virtual void SetLocalPosition(Vector3 position) = 0;
    virtual Quaternion Rotation() const = 0;
    /// Also turns the kept facing.
    virtual void SetRotation(Quaternion rotation) = 0;
    virtual Quaternion LocalRotation() const = 0;
    virtual void SetLocalRotation(Quaternion rotation) = 0;

    /// Read by movement: the entity must not enter water.
    virtual bool IsCanNotSwimEntity() const = 0;
    virtual void SetIsCanNotSwimEntity(bool value) = 0;

    virtual Vector3 Scale() const = 0;
    virtual void SetScale(Vector3 scale) = 0;
    virtual Vector3 GlobalScale() const = 0;

    /// The object's own active flag.
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    /// Whether the entity's own renderers are on; not those of attached actors.
    virtual bool RenderVisible() const = 0;
    virtual void SetRenderVisible(bool visible) = 0;

    /// Every collider of the object, inactive ones included. Colliders are off after a load unless this is set.
    virtual bool EnableCollid() const = 0;
    virtual void SetEnableCollid(bool enable) = 0;

    // The capsule that `AddCollider` puts on the root object.
    virtual float ColliderRadius() const = 0;
    virtual void SetColliderRadius(float radius) = 0;
    virtual float ColliderHeight() const = 0;
    virtual void SetColliderHeight(float height) = 0;
    virtual Vector3 ColliderCenter() const = 0;
    virtual void SetColliderCenter(Vector3 center) = 0;
    /// Only with a loaded object.
    virtual void AddCollider() = 0;
    virtual void OnColliderSet() = 0;

    virtual ZoEngine::CastShadows GetCastShadows() const = 0;
    virtual void SetCastShadows(ZoEngine::CastShadows castShadows) = 0;
    virtual velk::AnimatorCullingMode GetAnimatorCullingMode() const = 0;
    virtual void SetAnimatorCullingMode(velk::AnimatorCullingMode mode) = 0;

    /// Called once per load, once the kept placement, visibility and layer are applied.
    virtual const Action<>& OnLoadResource() const = 0;
    virtual void SetOnLoadResource(Action<> onLoad) = 0;

    /// Particles, animators and effect movers.
    virtual void Pause() = 0;
    virtual void Restart() = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual void ResetSpeed() = 0;

    /// A transform of the object by name ("self" for the root); none inside attached objects, or before the load.
    virtual Ref<Transform> GetBindPoint(const std::string& name) = 0;
    virtual bool GetIsHaveBindPoint(const std::string& name) = 0;

    /// A new entity of that asset, made by the scene and not loaded, hung on the bind point or transform.
    virtual std::shared_ptr<IEntity> AddAttach(const std::string& name, const std::string& bindPoint, bool isScale) = 0;
    virtual std::shared_ptr<IEntity> AddAttach(const std::string& name, const Ref<Transform>& tm, bool isScale) = 0;
    virtual void AddAttach(const std::shared_ptr<IEntity>& attach, const std::string& bindPoint, bool isScale) = 0;
    virtual void AddAttach(const std::shared_ptr<IEntity>& attach, const Ref<Transform>& tm, bool isScale) = 0;
    virtual std::shared_ptr<IEntity> GetAttchById(int id) const = 0;
    /// The first whose asset name contains `name`.
    virtual std::shared_ptr<IEntity> GetAttchByName(const std::string& name) const = 0;
    /// With `noDelete` it is only taken off; otherwise the scene deletes it.
    virtual void RemoveAttach(const std::shared_ptr<IEntity>& attach, bool noDelete) = 0;

    virtual LoadPriority Priority() const = 0;
    virtual void SetPriority(LoadPriority priority) = 0;
    /// None before the load.
    virtual Ref<SceneObject> GameObject() const = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void Load() = 0;
    virtual void Reload() = 0;

    /// An effect entity of its own, on layer 29, placed below the bind point, which must exist; none and an error
    /// logged otherwise. It is destroyed after `time` seconds when that is above 0.
    virtual std::shared_ptr<IEntity> AddEffectNoManagement(const std::string& name, Vector3 pos, Quaternion rot,
                                                           Vector3 scale, const std::string& bindPoint,
                                                           Action<> onLoadFinish, float time) = 0;
    virtual std::shared_ptr<IEntity> AddEffectNoManagement(const std::string& name, const std::string& bindPoint,
                                                           Action<> onLoadFinish, float time) = 0;
    /// An effect of the effect manager below the bind point (none when it is empty or not found).
    virtual Quarv::EffectHandle AddEffect(const std::string& name, const std::string& BindPoint, std::uint32_t flag,
                                          float time) = 0;
    virtual Quarv::EffectHandle AddEffect(const std::string& name, const std::string& BindPoint, Vector3 pos,
                                          Quaternion rot, Vector3 scale, std::uint32_t flag, float time) = 0;
    /// Stops it at once, while its controller still carries `guid`.
    virtual void DelEffect(std::uint32_t guid) = 0;
    virtual void DelEffect(const std::shared_ptr<IEntity>& entity) = 0;

    /// Idle variation: triggers named `idleStartSuffix`..., fired every [interval[0], interval[1]) seconds.
    virtual void StartIdle(const std::string& idleStartSuffix,
                           const std::vector<std::int32_t>& stateMachineIdleIntervalTime, int idleMaxTime) = 0;
    virtual void SetIdleState(bool idleState) = 0;
    virtual void SetIdleResetTrigger(const std::string& trigger) = 0;
    virtual void EnableIdle(bool idlable) = 0;
};

}  // namespace velk::ZoEngine
