#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "engine/entity/e_avatar_type.h"
#include "engine/entity/e_weapon_bind_state.h"
#include "runtime/scene/component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Animator;
class Mesh;
class Material;
class SkinnedMeshRenderer;
class Transform;
}  // namespace velk

namespace velk::ZoEngine {

class Swaybone;

/// Where a part's own bone hangs on the skeleton, and the placement both get. Authored with the part.
struct BindBoneData {
    std::string m_ParentName;
    Vector3 m_LocalPosition = Vector3::Zero();
    Quaternion m_LocalRotation = Quaternion::Identity();
    Vector3 m_LocalScale = Vector3::One();
    Vector3 m_ParentLocalPosition = Vector3::Zero();
    Quaternion m_ParentLocalRotation = Quaternion::Identity();
    Vector3 m_ParentLocalScale = Vector3::One();
    std::string m_TBoneName;
    Vector3 m_TBoneLocalPosition = Vector3::Zero();
    Quaternion m_TBoneLocalRotation = Quaternion::Identity();
    Vector3 m_TBoneLocalScale = Vector3::One();
};

/// One part of an actor's model (skeleton, hair, face, body, weapon), authored with the part's template: the bones
/// its skinned mesh uses by name, the bones it brings itself and where they hang. At run time it takes over another
/// element's bones, hangs weapons on their bones, makes missing skeleton bones from the recorded hierarchy, merges
/// parts into shared meshes, bakes blend shapes away and blends one animator parameter when an animation event asks.
class CharacterElement : public Component {
public:
    static constexpr const char* PRONES_ANCHOR_NAME = "Bip001 Xtra01";

    /// One recorded bone of the skeleton: its path from the element's first level down, and its local placement.
    struct BoneInfo {
        std::string m_Name;
        std::vector<std::string> m_Path;
        Vector3 m_LocalPosition = Vector3::Zero();
        Quaternion m_LocalRotation = Quaternion::Identity();
        Vector3 m_LocalScale = Vector3::One();

        BoneInfo() = default;
        /// Records `trans` under `path` into `list`, then its descendants, depth first.
        BoneInfo(const Ref<Transform>& trans, std::vector<std::string> path, std::vector<BoneInfo>& list);
        const std::string& Name() const { return m_Name; }
        const std::vector<std::string>& Path() const { return m_Path; }
        Vector3 LocalPosition() const { return m_LocalPosition; }
        Quaternion LocalEulerAngless() const { return m_LocalRotation; }
        Vector3 LocalScale() const { return m_LocalScale; }
        /// A new bone of this name under `parent`, in the recorded placement.
        Ref<Transform> GenBone(const Ref<Transform>& parent) const;
    };

    std::string m_PartName;
    EAvatarType m_AvatarType = EAvatarType::PART_BODY;
    Vector3 m_LocalPosition = Vector3::Zero();
    Quaternion m_LocalRotation = Quaternion::Identity();
    Vector3 m_LocalScale = Vector3::One();
    Ref<SkinnedMeshRenderer> m_Smr;
    std::string m_RootBone;
    std::vector<std::string> m_Bones;
    std::vector<Ref<Transform>> m_LocalBones;
    std::vector<Ref<Transform>> m_BindParentBones;
    std::vector<BindBoneData> m_BindParentBoneDataArray;
    Ref<Transform> m_HairPoint;
    Ref<Transform> m_WeaponRight;
    Ref<Transform> m_WeaponLeft;
    Ref<Transform> m_WeaponBack;
    std::vector<Ref<Transform>> m_TotalBones;
    Ref<Animator> m_Animator;
    /// The part belongs to a mount.
    bool m_IsMountPart = false;
    std::string m_WeaponLeftName;
    std::string m_WeaponRightName;
    std::string m_WeaponBackName;
    std::vector<BoneInfo> BoneInfoList;

    Ref<Swaybone> m_Swaybone;
    std::vector<Ref<Transform>> m_RealLocalBones;

    /// Binds this skinned part to the skeleton `mainElement`: bones by name, own bones onto theirs.
    void BindSkinBones(const Ref<CharacterElement>& mainElement, bool isRebindBone);
    /// Hangs this weapon on the skeleton's hand or back bones.
    void BindWeapon(const Ref<CharacterElement>& mainElement, EWeaponBindState state);
    /// Hangs this part on the skeleton's hair point.
    void BindPoint(const Ref<CharacterElement>& mainElement);
    void RemoveBind();
    /// Finds, or makes from the recorded hierarchy, the bone of that name below `root`; none when not recorded.
    Ref<Transform> GenBone(const std::string& boneName, const Ref<Transform>& root);
    void GenBones(const CharacterElement& refrence, const Ref<Transform>& root);
    void RebindBone();
    Ref<Transform> WeaponRight();
    Ref<Transform> WeaponLeft();
    Ref<Transform> WeaponBack();
    void SetWeaponRight(const Ref<Transform>& bone) { m_WeaponRight = bone; }
    void SetWeaponLeft(const Ref<Transform>& bone) { m_WeaponLeft = bone; }
    void SetWeaponBack(const Ref<Transform>& bone) { m_WeaponBack = bone; }
    /// A skeleton bone by name: own bind-parent bones first, then the cache, then the total bones.
    Ref<Transform> GetBind(const std::string& boneName);
    const Ref<Mesh>& GetOriginalMesh() const { return m_OriginalMesh; }
    const Ref<Mesh>& GetCurMesh() const { return m_OptimizedMesh ? m_OptimizedMesh : m_OriginalMesh; }
    /// Merges the skinned meshes of `allParts` that share a shader into one mesh each, on this element's bones.
    void BindSkinBonesAndCombineMesh(const OrderedMap<std::string, Ref<CharacterElement>>& allParts);
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    /// Shows a copy of the mesh with the present blend-shape weights baked in and no blend shapes.
    void ClearBlendShapeData();
    void RecordBoneInfo();
    /// An animation event of the skeleton's clips: "Contraint#<parameter>#<target>#<seconds>" blends a float.
    void AnimationEvent(const std::string& parameter);
    void BreakContraintUpdate();

    const std::vector<Ref<Mesh>>& CombinedMeshes() const { return m_CombineMeshList; }
    const std::vector<Ref<SkinnedMeshRenderer>>& CombinedRenderers() const { return m_CombineSmrList; }

    static void Describe(TypeBuilder<CharacterElement>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Steps 7 to 9 of a binding: spring bones, animator rebind, probe anchor.
    void FinishBind(const Ref<CharacterElement>& mainElement, bool rebind);
    void HangOn(const Ref<Transform>& bone, const Ref<Transform>& target);
    Ref<Transform> FirstTotalBone(const std::string& name) const;
    void DropOptimizedMesh();

    std::map<std::string, Ref<Transform>, std::less<>> m_BindParentMapping;
    Ref<Mesh> m_OriginalMesh;
    Ref<Mesh> m_OptimizedMesh;
    int m_BlendShapeTotalCount = -1;
    std::vector<Ref<SkinnedMeshRenderer>> m_CombineSmrList;
    std::vector<Ref<Mesh>> m_CombineMeshList;
    /// Scratch of mesh combining, kept between calls so that its buffers are reused.
    struct CombineScratch;
    std::shared_ptr<CombineScratch> m_Combine;
    std::map<std::string, BoneInfo, std::less<>> m_boneInfoMap;
    float m_ContraintLerpTick = 0;
    float m_ContraintLerpTime = 0;
    float m_ContraintFromValue = 0;
    float m_ContraintToValue = 0;
    std::string m_ParameterName;
};

}  // namespace velk::ZoEngine
