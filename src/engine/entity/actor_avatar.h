#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/delegate.h"
#include "engine/entity/e_avatar_type.h"
#include "engine/entity/e_weapon_bind_state.h"
#include "render/actor/effect_handle.h"
#include "runtime/scene/ref.h"

namespace velk {
class Object;
class Transform;
}  // namespace velk

namespace velk::ZoEngine {
class CharacterElement;
class IResLoader;
}  // namespace velk::ZoEngine

namespace velk::ZoEngine::Implement {

class ZoEActorEntity;

/// An actor's model put together from parts: the actor's own object is the skeleton, and hair, face, body and
/// weapon are templates loaded per avatar type. The parts on show stay until every newly requested one has arrived;
/// then one binding pass hangs them all on the skeleton. It also keeps per-type visibility and the weapon's effect,
/// and makes missing skeleton bones for bind points. Main thread only.
class ActorAvatar {
public:
    static constexpr const char* PREFABSUFFIX = ".prefab";

    /// One part: its template, its element once loaded and the load that holds it.
    class AvatarPartData {
    public:
        AvatarPartData() = default;
        AvatarPartData(std::string name, EAvatarType type, IResLoader* loader)
            : m_PartName(std::move(name)), m_PartType(type), m_Loader(loader) {}
        const std::string& PartName() const { return m_PartName; }
        EAvatarType PartType() const { return m_PartType; }
        const Ref<CharacterElement>& Element() const { return m_Element; }
        IResLoader* Loader() const { return m_Loader; }
        bool IsLoaded() const { return m_IsLoaded; }
        void SetIsLoaded(bool loaded) { m_IsLoaded = loaded; }
        void SetElement(const Ref<CharacterElement>& element) { m_Element = element; }
        void SetLoader(IResLoader* loader) { m_Loader = loader; }
        void SetVisiable(bool visible) const;
        /// Unbinds the element and gives the load back.
        void Clear();
        bool operator==(const AvatarPartData& other) const {
            return m_PartName == other.m_PartName && m_PartType == other.m_PartType;
        }

    private:
        std::string m_PartName;
        EAvatarType m_PartType = EAvatarType::NONE;
        Ref<CharacterElement> m_Element;
        IResLoader* m_Loader = nullptr;
        bool m_IsLoaded = false;
    };

    /// An effect that shows on a part while that part is worn.
    class PartEffectData {
    public:
        PartEffectData(ZoEActorEntity& owner, std::string partName, std::string effectName, std::string effectBindPoint)
            : PartName(std::move(partName)),
              EffectName(std::move(effectName)),
              EffectBindPoint(std::move(effectBindPoint)),
              m_Owner(&owner) {}
        std::string PartName;
        std::string EffectName;
        std::string EffectBindPoint;
        bool IsBinded = false;
        Quarv::EffectHandle Handle;

        void AddEffect();
        void DelEffect();
        /// Shows or hides everything under the effect's bind point.
        void SetVisiable(bool visible) const;

    private:
        ZoEActorEntity* m_Owner;
    };

    explicit ActorAvatar(ZoEActorEntity& owner) : m_OwnerEntity(&owner) {}
    ~ActorAvatar();
    ActorAvatar(const ActorAvatar&) = delete;
    ActorAvatar& operator=(const ActorAvatar&) = delete;

    /// Per frame from the actor: while parts load, binds them once all have arrived.
    void Update();
    /// Requests the parts, avatar type to template name; loads still running are abandoned.
    void AddPart(const OrderedMap<EAvatarType, std::string>& partElements, bool realCombine);
    /// A skeleton element becomes the skeleton; an element of any other type leaves none.
    void BindMainPart(const Ref<CharacterElement>& mainElement);
    void CombineAllParts() {}
    void SetPartAllLoadEndCallBack(Action<> callback) { partAllLoadEndCallBack = std::move(callback); }
    void SetCauseRenderDirtyCallBack(Action<> callback) { causeRenderDirtyCallBack = std::move(callback); }
    void SetBindBoneEvent(Action<int> callback) { onBindBonesCallBack = std::move(callback); }
    EWeaponBindState WeaponState() const { return m_WeaponState; }
    /// Hangs every loaded weapon on the bones of that state.
    void SetWeaponState(EWeaponBindState state);
    /// The skeleton's bone of that name, made from its recorded hierarchy when missing; none without a skeleton.
    Ref<Transform> CheckAndGenBone(const std::string& boneName);
    void SetAvatarTypeVisible(EAvatarType type, bool visible);
    bool GetAvatarTypeVisible(EAvatarType type) const;
    void BindPartEffect(EAvatarType type, const std::string& partName, const std::string& effectName,
                        const std::string& effectBindPoint);
    /// Back to the first state: no parts, loads or skeleton.
    void ReleaseData();

    const Ref<CharacterElement>& Skeleton() const { return m_Skeleton; }
    const OrderedMap<EAvatarType, AvatarPartData>& PartMap() const { return m_PartMap; }
    bool IsWaitingForParts() const { return m_NeedWaittingForLoadParts; }

private:
    void LoadAssetCallback(const std::string& name, const Ref<Object>& asset);
    void CheckLoadFinish();
    void OnBindSkinAndBones();
    std::string SkeletonName() const;

    Ref<CharacterElement> m_Skeleton;
    OrderedMap<EAvatarType, AvatarPartData> m_PartMap;
    bool m_NeedCombineMesh = false;
    bool m_NeedWaittingForLoadParts = false;
    Action<> partAllLoadEndCallBack;
    Action<> causeRenderDirtyCallBack;
    Action<int> onBindBonesCallBack;
    EWeaponBindState m_WeaponState = EWeaponBindState::HAND;
    OrderedMap<std::string, AvatarPartData> m_PartLoadingMap;
    std::vector<AvatarPartData> m_WaitToDelete;
    OrderedMap<EAvatarType, PartEffectData> m_PartEffectData;
    OrderedMap<EAvatarType, bool> m_PartVisiableMap;
    ZoEActorEntity* m_OwnerEntity;
    /// Arrivals after the avatar is gone find it expired.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace velk::ZoEngine::Implement
