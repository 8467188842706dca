/*
 * Attaches a character part to a skeleton and takes it off again. One class plays both roles: the
 * part lists its bones by name, and the skeleton element resolves those names, creating recorded
 * bones that are missing, before the renderer gets the resulting list. It can also merge parts
 * that share a shader into one mesh, bake blend shape weights into a copied mesh, and blend one
 * animator parameter over time when an animation event asks for it. OnCreate must run before the
 * blend shape calls, since it takes the original mesh that they need.
 */
#include "engine/entity/character_element.h"

#include <algorithm>
#include <cmath>

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "base/text/parse.h"
#include "engine/core/util/game_object_util.h"
#include "engine/entity/swaybone.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"

namespace velk::ZoEngine {

using BoneInfo = CharacterElement::BoneInfo;

VELK_REGISTER_ENUM(EAvatarType, "ZoEngine.EAvatarType",
                   {{"NONE", EAvatarType::NONE},
                    {"PART_MAINBONES", EAvatarType::PART_MAINBONES},
                    {"PART_HAIR", EAvatarType::PART_HAIR},
                    {"PART_FACE", EAvatarType::PART_FACE},
                    {"PART_BODY", EAvatarType::PART_BODY},
                    {"PART_WEAPON", EAvatarType::PART_WEAPON}});
VELK_REGISTER_TYPE(BindBoneData, "ZoEngine.BindBoneData")
    .Field("m_ParentName", &BindBoneData::m_ParentName)
    .Field("m_LocalPosition", &BindBoneData::m_LocalPosition)
    .Field("m_LocalRotation", &BindBoneData::m_LocalRotation)
    .Field("m_LocalScale", &BindBoneData::m_LocalScale)
    .Field("m_ParentLocalPosition", &BindBoneData::m_ParentLocalPosition)
    .Field("m_ParentLocalRotation", &BindBoneData::m_ParentLocalRotation)
    .Field("m_ParentLocalScale", &BindBoneData::m_ParentLocalScale)
    .Field("m_TBoneName", &BindBoneData::m_TBoneName)
    .Field("m_TBoneLocalPosition", &BindBoneData::m_TBoneLocalPosition)
    .Field("m_TBoneLocalRotation", &BindBoneData::m_TBoneLocalRotation)
    .Field("m_TBoneLocalScale", &BindBoneData::m_TBoneLocalScale);
VELK_REGISTER_TYPE(BoneInfo, "ZoEngine.CharacterElement.BoneInfo")
    .Field("m_Name", &BoneInfo::m_Name)
    .Field("m_Path", &BoneInfo::m_Path)
    .Field("m_LocalPosition", &BoneInfo::m_LocalPosition)
    .Field("m_LocalRotation", &BoneInfo::m_LocalRotation)
    .Field("m_LocalScale", &BoneInfo::m_LocalScale);
VELK_REGISTER_TYPE(CharacterElement, "ZoEngine.CharacterElement");

// Only authored data is described. The swaybone, the resolved bones, the name maps and the
// original and baked meshes are left out, as OnCreate, binding and baking fill them at run time.
void CharacterElement::Describe(TypeBuilder<CharacterElement>& type) {
    type.Base<Component>()
        .Field("m_PartName", &CharacterElement::m_PartName)
        .Field("m_AvatarType", &CharacterElement::m_AvatarType)
        .Field("m_LocalPosition", &CharacterElement::m_LocalPosition)
        .Field("m_LocalRotation", &CharacterElement::m_LocalRotation)
        .Field("m_LocalScale", &CharacterElement::m_LocalScale)
        .Field("m_Smr", &CharacterElement::m_Smr)
        .Field("m_RootBone", &CharacterElement::m_RootBone)
        .Field("m_Bones", &CharacterElement::m_Bones)
        .Field("m_LocalBones", &CharacterElement::m_LocalBones)
        .Field("m_BindParentBones", &CharacterElement::m_BindParentBones)
        .Field("m_BindParentBoneDataArray", &CharacterElement::m_BindParentBoneDataArray)
        .Field("m_HairPoint", &CharacterElement::m_HairPoint)
        .Field("m_WeaponRight", &CharacterElement::m_WeaponRight)
        .Field("m_WeaponLeft", &CharacterElement::m_WeaponLeft)
        .Field("m_WeaponBack", &CharacterElement::m_WeaponBack)
        .Field("m_TotalBones", &CharacterElement::m_TotalBones)
        .Field("m_Animator", &CharacterElement::m_Animator)
        .Field("m_IsMountPart", &CharacterElement::m_IsMountPart)
        .Field("m_WeaponLeftName", &CharacterElement::m_WeaponLeftName)
        .Field("m_WeaponRightName", &CharacterElement::m_WeaponRightName)
        .Field("m_WeaponBackName", &CharacterElement::m_WeaponBackName)
        .Field("BoneInfoList", &CharacterElement::BoneInfoList)
        .Method("AnimationEvent", &CharacterElement::AnimationEvent);
}

namespace {

void Place(Transform& transform, Vector3 position, Quaternion rotation, Vector3 scale) {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

void PlaceAtZero(Transform& transform) {
    Place(transform, Vector3::Zero(), Quaternion::Identity(), Vector3::One());
}

// Looks one level down only, so GenBone can follow a recorded path step by step. The first child
// of that name wins, and null means that there is none.
Ref<Transform> DirectChild(const Transform& parent, const std::string& name) {
    for (const Ref<Transform>& child : parent.Children())
        if (child->GetSceneObject()->Name() == name)
            return child;
    return nullptr;
}

// Empty pieces are kept: "a##b" split at '#' gives "a", "" and "b". An empty text gives one empty
// word, so the result has at least one entry.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        words.push_back(text.substr(start, at - start));
    words.push_back(text.substr(start));
    return words;
}

/// A number that a blend can run on; infinities and NaN count as unreadable.
std::optional<float> FiniteFloat(const std::string& text) {
    const std::optional<float> value = TryParse<float>(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

}  // namespace

// --- recorded bones --------------------------------------------------------------------------------------------

BoneInfo::BoneInfo(const Ref<Transform>& trans, std::vector<std::string> path, std::vector<BoneInfo>& list)
    : m_Name(trans->GetSceneObject()->Name()),
      m_Path(std::move(path)),
      m_LocalPosition(trans->LocalPosition()),
      m_LocalRotation(trans->LocalRotation()),
      m_LocalScale(trans->LocalScale()) {
    // The list is flat and holds parents before their children. This copy is what lasts, as the
    // objects made in the recursion are temporaries.
    list.push_back(*this);
    for (const Ref<Transform>& child : trans->Children()) {
        // Each child extends its own copy of the path, so siblings do not end up in each other's
        // paths.
        std::vector<std::string> below = m_Path;
        below.push_back(child->GetSceneObject()->Name());
        BoneInfo(child, std::move(below), list);
    }
}

// Makes this one bone without its children, in the recorded local pose.
Ref<Transform> BoneInfo::GenBone(const Ref<Transform>& parent) const {
    const Ref<Transform> bone = SceneObject::Create(m_Name, parent)->GetTransform();
    Place(*bone, m_LocalPosition, m_LocalRotation, m_LocalScale);
    return bone;
}

// The element's own object is not recorded, so paths start at its direct children: Arm under Spine
// gets the path Spine, Arm. The name map is emptied too, which makes GenBone rebuild it from the
// new list.
void CharacterElement::RecordBoneInfo() {
    BoneInfoList.clear();
    m_boneInfoMap.clear();
    for (const Ref<Transform>& child : GetTransform()->Children())
        BoneInfo(child, {child->GetSceneObject()->Name()}, BoneInfoList);
}

// Returns the bone at the recorded path and makes whatever is missing on the way. A name that was
// never recorded, or a null root, gives null and creates nothing.
Ref<Transform> CharacterElement::GenBone(const std::string& boneName, const Ref<Transform>& root) {
    // The map is filled on first use. When two recorded bones share a name, the later one in the
    // list replaces the earlier.
    if (m_boneInfoMap.empty())
        for (const BoneInfo& info : BoneInfoList)
            m_boneInfoMap.insert_or_assign(info.m_Name, info);
    const auto recorded = m_boneInfoMap.find(boneName);
    if (recorded == m_boneInfoMap.end() || !root)
        return nullptr;
    Ref<Transform> current = root;
    // With the path Spine, Arm, Hand and only Spine present, Spine is found, Arm is made under it
    // and Hand under Arm.
    for (const std::string& name : recorded->second.m_Path) {
        Ref<Transform> next = DirectChild(*current, name);
        if (!next) {
            const auto known = m_boneInfoMap.find(name);
            if (known != m_boneInfoMap.end()) {
                next = known->second.GenBone(current);
            } else {
                // A step on the path that has no record of its own still gets an object, in a
                // neutral pose, so the bones below it have a parent.
                next = SceneObject::Create(name, current)->GetTransform();
                PlaceAtZero(*next);
            }
            // A new bone with the name of a weapon point becomes that point. BindWeapon relies on
            // this for the back, where it reads the stored point and does not create one.
            if (name == m_WeaponBackName)
                m_WeaponBack = next;
            else if (name == m_WeaponLeftName)
                m_WeaponLeft = next;
            else if (name == m_WeaponRightName)
                m_WeaponRight = next;
            // The new bone takes the first empty slot of m_TotalBones, because FirstTotalBone
            // searches that list when parts are bound. The list itself does not grow.
            const auto slot = std::find_if(m_TotalBones.begin(), m_TotalBones.end(),
                                           [](const Ref<Transform>& bone) { return !bone; });
            if (slot != m_TotalBones.end())
                *slot = next;
        }
        current = next;
    }
    return current;
}

void CharacterElement::GenBones(const CharacterElement& refrence, const Ref<Transform>& root) {
    // Results are ignored on purpose of the lookup that follows: a name without a record stays
    // missing, and BindSkinBones reports it.
    for (const std::string& name : refrence.m_Bones)
        GenBone(name, root);
}

Ref<Transform> CharacterElement::WeaponRight() {
    // Made on first use when the point is not set. If its name is not recorded the result stays
    // null, and the next call tries again.
    if (!m_WeaponRight)
        m_WeaponRight = GenBone(m_WeaponRightName, GetTransform());
    return m_WeaponRight;
}

Ref<Transform> CharacterElement::WeaponLeft() {
    if (!m_WeaponLeft)
        m_WeaponLeft = GenBone(m_WeaponLeftName, GetTransform());
    return m_WeaponLeft;
}

Ref<Transform> CharacterElement::WeaponBack() {
    if (!m_WeaponBack)
        m_WeaponBack = GenBone(m_WeaponBackName, GetTransform());
    return m_WeaponBack;
}

Ref<Transform> CharacterElement::FirstTotalBone(const std::string& name) const {
    // Empty slots are skipped, and the first of several bones with the same name is taken, so the
    // order of the list matters.
    for (const Ref<Transform>& bone : m_TotalBones)
        if (bone && bone->GetSceneObject()->Name() == name)
            return bone;
    return nullptr;
}

// The element's own bind parents come first, then the cache, then the full bone list.
Ref<Transform> CharacterElement::GetBind(const std::string& boneName) {
    for (const Ref<Transform>& bone : m_BindParentBones)
        if (bone && bone->GetSceneObject()->Name() == boneName)
            return bone;
    // A cached bone that has become null is looked up afresh.
    if (const auto cached = m_BindParentMapping.find(boneName); cached != m_BindParentMapping.end() && cached->second)
        return cached->second;
    Ref<Transform> found = FirstTotalBone(boneName);
    // Misses are not cached, so a bone that GenBone makes later can still be found.
    if (found)
        m_BindParentMapping.insert_or_assign(boneName, found);
    return found;
}

void CharacterElement::RebindBone() {
    if (m_Animator)
        m_Animator->Rebind();
}

// --- binding ---------------------------------------------------------------------------------------------------

void CharacterElement::FinishBind(const Ref<CharacterElement>& mainElement, bool rebind) {
    // The shared last step of BindSkinBones and BindWeapon; both have checked the renderer and the
    // skeleton before they call it. It runs after the part has its new parent, so the swaybone
    // starts from the attached state.
    if (m_Swaybone)
        m_Swaybone->InitSwaybone(mainElement->GetTransform());
    if (rebind)
        mainElement->RebindBone();
    if (const Ref<Transform> anchor = mainElement->GetBind(PRONES_ANCHOR_NAME))
        m_Smr->probeAnchor = anchor;
}

// Runs on the part, with the skeleton as the argument. Without a renderer or a skeleton nothing
// changes. Binding again to the same skeleton is allowed and resolves all bones anew.
void CharacterElement::BindSkinBones(const Ref<CharacterElement>& mainElement, bool isRebindBone) {
    if (!m_Smr || !mainElement)
        return;
    m_Smr->SetEnabled(true);
    const Ref<Transform>& skeleton = mainElement->GetTransform();
    // Missing bones are made first, because every lookup by name below expects them to be in the
    // skeleton's list.
    mainElement->GenBones(*this, skeleton);

    const Ref<Transform>& self = GetTransform();
    // Read before the parent changes. The animator is rebound only when the part is new to this
    // skeleton, so repeated passes over a worn part do not rebind it.
    const bool cameFromElsewhere = self->Parent() != skeleton;
    self->SetParent(skeleton, false);
    GetSceneObject()->SetLayer(skeleton->GetSceneObject()->Layer());
    Place(*self, m_LocalPosition, m_LocalRotation, m_LocalScale);

    m_Smr->rootBone = mainElement->FirstTotalBone(m_RootBone);
    // Local bones match the names by index. If the counts differ that match is lost, so the local
    // ones are dropped and every name is looked up in the skeleton.
    if (m_LocalBones.size() != m_Bones.size()) {
        m_LocalBones.assign(m_Bones.size(), nullptr);
        m_RealLocalBones.assign(m_Bones.size(), nullptr);
    }
    m_RealLocalBones.resize(m_Bones.size());
    for (std::size_t i = 0; i < m_Bones.size(); ++i) {
        // A bone that the part brings along wins over a skeleton bone of the same name.
        if (m_LocalBones[i])
            m_RealLocalBones[i] = m_LocalBones[i];
        else
            m_RealLocalBones[i] = mainElement->FirstTotalBone(m_Bones[i]);
        const Ref<Transform>& bone = m_RealLocalBones[i];
        // A missing bone leaves a null at its index. The entry is not removed, since the mesh
        // refers to bones by position and later ones would shift.
        if (!bone) {
            Log::Error("BindSkinBones -" + GetSceneObject()->Name() + "|" + m_Bones[i] +
                       "-------------- missing !!!!!");
            continue;
        }
        // Only the part's own bind bones are moved onto the skeleton; the others stay where they
        // are.
        const auto own = std::find(m_BindParentBones.begin(), m_BindParentBones.end(), bone);
        if (own == m_BindParentBones.end())
            continue;
        // Bind data that is missing, or that names a bone the skeleton lacks, leaves the bone where it is.
        const std::size_t b = static_cast<std::size_t>(own - m_BindParentBones.begin());
        const BindBoneData* data = b < m_BindParentBoneDataArray.size() ? &m_BindParentBoneDataArray[b] : nullptr;
        const Ref<Transform> parent = data ? mainElement->GetBind(data->m_ParentName) : nullptr;
        if (!parent) {
            Log::Error("BindSkinBones -" + GetSceneObject()->Name() + "|" + m_Bones[i] +
                       "-------------- bind parent missing !!!!!");
            continue;
        }
        bone->SetParent(parent, false);
        Place(*bone, data->m_LocalPosition, data->m_LocalRotation, data->m_LocalScale);
        // The skeleton's bone is posed as well, so when two parts bind to the same parent, the
        // pose recorded by the later one stands.
        Place(*parent, data->m_ParentLocalPosition, data->m_ParentLocalRotation, data->m_ParentLocalScale);
    }
    m_Smr->bones = m_RealLocalBones;
    FinishBind(mainElement, isRebindBone && cameFromElsewhere);
}

// A null on either side is skipped. BindWeapon counts on that: the back loop passes its bones
// untested, and in the hand state one of the two points may be missing.
void CharacterElement::HangOn(const Ref<Transform>& bone, const Ref<Transform>& target) {
    if (!bone || !target)
        return;
    bone->GetSceneObject()->SetLayer(target->GetSceneObject()->Layer());
    bone->SetParent(target, false);
    PlaceAtZero(*bone);
}

// Puts the weapon under the skeleton first and then hangs its bind bones on the points that the
// state asks for. When the points or the bind bones are lacking, it returns with the weapon under
// the skeleton and without FinishBind.
void CharacterElement::BindWeapon(const Ref<CharacterElement>& mainElement, EWeaponBindState state) {
    if (!m_Smr || !mainElement)
        return;
    m_Smr->SetEnabled(true);
    const Ref<Transform>& skeleton = mainElement->GetTransform();
    const Ref<Transform>& self = GetTransform();
    const bool cameFromElsewhere = self->Parent() != skeleton;
    self->SetParent(skeleton, false);
    GetSceneObject()->SetLayer(skeleton->GetSceneObject()->Layer());
    switch (state) {
        case EWeaponBindState::HAND: {
            // One of the two points is enough to go on. Both accessors make their point when it is
            // missing but recorded.
            if ((!mainElement->WeaponLeft() && !mainElement->WeaponRight()) || m_BindParentBones.empty())
                return;
            for (std::size_t i = 0; i < m_BindParentBones.size(); ++i) {
                const Ref<Transform>& bone = m_BindParentBones[i];
                if (!bone) {
                    D::error("m_BindParentBones 为空 {0}", i);
                    continue;
                }
                // The name alone picks the side: "Bone_weaponL" goes to the left point and any
                // other name to the right one.
                const bool left = bone->GetSceneObject()->Name() == "Bone_weaponL";
                HangOn(bone, left ? mainElement->WeaponLeft() : mainElement->WeaponRight());
            }
            break;
        }
        case EWeaponBindState::BACK:
            if (!mainElement->m_WeaponBack || m_BindParentBones.empty())
                return;
            // All bind bones share the one back point.
            for (const Ref<Transform>& bone : m_BindParentBones)
                HangOn(bone, mainElement->m_WeaponBack);
            break;
        // Any other state takes the weapon off again. It returns early because FinishBind could
        // set the probe anchor that RemoveBind has just cleared.
        default: RemoveBind(); return;
    }
    FinishBind(mainElement, cameFromElsewhere);
}

void CharacterElement::RemoveBind() {
    const Ref<Transform>& self = GetTransform();
    self->SetParent(nullptr, false);
    PlaceAtZero(*self);
    // Binding may have hung these bones on the skeleton. They are brought back under the part, or
    // they would stay behind when it leaves.
    for (const Ref<Transform>& bone : m_BindParentBones)
        if (bone) {
            bone->SetParent(self, false);
            PlaceAtZero(*bone);
        }
    // The anchor is a bone of the skeleton, so the renderer lets go of it along with the rest.
    if (m_Smr)
        m_Smr->probeAnchor = nullptr;
}

void CharacterElement::BindPoint(const Ref<CharacterElement>& mainElement) {
    // Hangs the whole part on the skeleton's hair point and leaves the renderer's bones alone. The
    // point is not created here, so without one nothing happens.
    if (!m_Smr || !mainElement || !mainElement->m_HairPoint)
        return;
    const Ref<Transform>& point = mainElement->m_HairPoint;
    GetTransform()->SetParent(point, false);
    GameObjectUtil::SetLayer(GetSceneObject(), point->GetSceneObject()->Layer(), true);
    Place(*GetTransform(), m_LocalPosition, m_LocalRotation, m_LocalScale);
    if (m_Swaybone)
        m_Swaybone->InitSwaybone(mainElement->GetTransform());
}

// --- combining -------------------------------------------------------------------------------------------------

namespace {

/// Every bone index that a weight can hold.
constexpr std::size_t BONE_INDICES = 256;

/// `weight` with its bones in the combined order; a bone left out keeps no weight.
BoneWeight Remapped(BoneWeight weight, const std::vector<int>& remap) {
    for (std::size_t k = 0; k < 4; ++k) {
        // A bone left out gets index 0, since -1 does not fit the byte, and a zero weight makes
        // that index harmless. If the remap sends 0 to 3 and 1 to -1, bones 0 and 1 become 3 and
        // 0, and the second loses its weight. The other weights are not raised to make up for it.
        const int to = remap[weight.bones[k]];
        weight.bones[k] = static_cast<std::uint8_t>(std::max(to, 0));
        if (to < 0)
            weight.weights[k] = 0;
    }
    return weight;
}

}  // namespace

// Working buffers that outlast a call. Each group clears the mesh and each part with a mesh
// refills the remap before use, so nothing carries over.
struct CharacterElement::CombineScratch {
    MeshData mesh;
    std::vector<int> remap;
};

// Runs on the skeleton element: bone names are resolved in its own list, and the combined
// renderers hang below it. Parts are grouped by shader name, and a group of one is left as it is.
// Three parts on one shader and a fourth on another give one combined renderer, and the fourth
// keeps its own. An empty map returns before the earlier result is touched.
void CharacterElement::BindSkinBonesAndCombineMesh(const OrderedMap<std::string, Ref<CharacterElement>>& allParts) {
    if (allParts.empty())
        return;
    // The meshes of the previous call belong to this element and are replaced as a whole.
    for (const Ref<Mesh>& mesh : std::exchange(m_CombineMeshList, {}))
        Destroy(mesh);

    OrderedMap<std::string, std::vector<Ref<CharacterElement>>> groups;
    for (const auto& [name, part] : allParts) {
        // Hair is kept out of every group, as are parts without a renderer.
        if (!part || !part->m_Smr || part->m_AvatarType == EAvatarType::PART_HAIR)
            continue;
        const Ref<Material> material = part->m_Smr->SharedMaterial();
        if (!material || !material->GetShader())
            continue;
        groups[material->GetShader()->Name()].push_back(part);
    }

    // Renderers of the previous call are used again in order, and the surplus is destroyed at the
    // end. With three kept and two groups, the first two get new meshes and the third loses its
    // object.
    std::vector<Ref<SkinnedMeshRenderer>> kept = std::exchange(m_CombineSmrList, {});
    std::size_t reused = 0;
    for (const auto& [shader, parts] : groups) {
        if (parts.size() < 2)
            continue;
        if (!m_Combine)
            m_Combine = std::make_shared<CombineScratch>();
        MeshData& combined = m_Combine->mesh;
        combined.Clear();
        // Counted in a first pass so that the combined lists are reserved once, before anything is
        // copied.
        std::size_t vertexCount = 0, indexCount = 0;
        for (const Ref<CharacterElement>& part : parts)
            if (const Ref<Mesh>& mesh = part->GetCurMesh() ? part->GetCurMesh() : part->m_Smr->SharedMesh()) {
                vertexCount += mesh->Data().vertices.size();
                indexCount += mesh->Data().indices.size();
            }
        combined.vertices.reserve(vertexCount);
        combined.indices.reserve(indexCount);
        combined.skin.boneWeights.reserve(vertexCount);
        std::vector<Ref<Transform>> bones;
        // Shared by all parts of the group, so a bone that several of them use takes a single
        // slot.
        OrderedMap<std::string, int> boneIndex;
        std::vector<Ref<Material>> materials;
        for (const Ref<CharacterElement>& part : parts) {
            materials.push_back(part->m_Smr->SharedMaterial());
            const Ref<Mesh>& mesh = part->GetCurMesh() ? part->GetCurMesh() : part->m_Smr->SharedMesh();
            if (!mesh)
                continue;
            const MeshData& data = mesh->Data();
            // The part's bone order to the combined one, by name; bones the skeleton lacks are left out. It spans
            // every index that a weight can hold, so that indices past the part's bones need no test.
            std::vector<int>& remap = m_Combine->remap;
            remap.assign(std::max<std::size_t>(part->m_Bones.size(), BONE_INDICES), -1);
            for (std::size_t i = 0; i < part->m_Bones.size(); ++i) {
                const std::string& name = part->m_Bones[i];
                // The bone keeps the bind pose of the part that brought it in, so the parts of a
                // group need to agree on the bind poses of shared bones.
                if (const int* known = boneIndex.TryGet(name)) {
                    remap[i] = *known;
                    continue;
                }
                const Ref<Transform> bone = FirstTotalBone(name);
                if (!bone)
                    continue;
                // One draw takes so many bones; the mesh would be refused with more. Bones past that are left out.
                if (bones.size() == static_cast<std::size_t>(MeshSkin::MAX_BONES)) {
                    Log::Error("BindSkinBonesAndCombineMesh -" + part->GetSceneObject()->Name() + "|" + name +
                               "-------------- too many bones !!!!!");
                    continue;
                }
                // The index is the bone's position in `bones`. That list and the bind poses grow
                // together, and an entry added to one alone would shift every later bone. A part
                // without a bind pose for the bone contributes an identity one.
                remap[i] = static_cast<int>(bones.size());
                boneIndex.insert_or_assign(name, remap[i]);
                bones.push_back(bone);
                combined.skin.bindPoses.push_back(
                    i < data.skin.bindPoses.size() ? data.skin.bindPoses[i] : Matrix4::TRS({}, {}, Vector3::One()));
            }
            // Indices are moved past the vertices already there: after a first part of 100
            // vertices, index 5 of the second becomes 105.
            const auto first = static_cast<std::uint32_t>(combined.vertices.size());
            combined.vertices.insert(combined.vertices.end(), data.vertices.begin(), data.vertices.end());
            for (const std::uint32_t index : data.indices)
                combined.indices.push_back(first + index);
            // Weights beyond the part's last vertex are ignored.
            const std::size_t weighted = std::min(data.vertices.size(), data.skin.boneWeights.size());
            for (std::size_t v = 0; v < weighted; ++v)
                combined.skin.boneWeights.push_back(Remapped(data.skin.boneWeights[v], remap));
            // Vertices without weights get a default one, with its bones remapped like the rest.
            // This keeps one weight per vertex after each part, so the next part's weights start
            // at its own first vertex.
            combined.skin.boneWeights.resize(combined.vertices.size(), Remapped(BoneWeight{}, remap));
            // The part is now drawn by the combined renderer, so its own is switched off.
            // BindSkinBones and BindWeapon switch it on again.
            part->m_Smr->SetEnabled(false);
        }
        Ref<SkinnedMeshRenderer> renderer;
        if (reused < kept.size()) {
            renderer = kept[reused++];
        } else {
            const Ref<SceneObject> holder = SceneObject::Create("Combine_GO", GetTransform());
            PlaceAtZero(*holder->GetTransform());
            renderer = holder->AddComponent<SkinnedMeshRenderer>();
        }
        const Ref<Mesh> mesh = MakeRef<Mesh>();
        mesh->SetName("Combine_" + shader);
        mesh->SetData(combined);
        m_CombineMeshList.push_back(mesh);
        renderer->SetSharedMesh(mesh);
        renderer->bones = std::move(bones);
        // The whole group is drawn with the material of its first part.
        renderer->SetMaterials({materials.front()});
        m_CombineSmrList.push_back(renderer);
    }
    for (std::size_t i = reused; i < kept.size(); ++i)
        if (kept[i])
            Destroy(kept[i]->GetSceneObject());
}

// --- blend shapes ----------------------------------------------------------------------------------------------

void CharacterElement::OnCreate() {
    m_Swaybone = GetSceneObject()->GetComponent<Swaybone>();
    m_RealLocalBones = m_LocalBones;
    if (m_Smr && m_Smr->SharedMesh()) {
        // Kept so that the baked mesh can be swapped back. Without a mesh at this point, the blend
        // shape calls below do nothing.
        m_OriginalMesh = m_Smr->SharedMesh();
        m_BlendShapeTotalCount = m_Smr->BlendShapeCount();
    }
}

// Puts the renderer back on the original mesh, with its blend shapes. The member is nulled as the
// copy is destroyed, so calling this twice does no harm.
void CharacterElement::DropOptimizedMesh() {
    if (!m_OptimizedMesh)
        return;
    Destroy(std::exchange(m_OptimizedMesh, nullptr));
    if (m_Smr)
        m_Smr->SetSharedMesh(m_OriginalMesh);
}

// Bakes the current weights into a copy of the mesh that has no blend shapes. While such a copy
// exists further calls do nothing; DropOptimizedMesh ends that.
void CharacterElement::ClearBlendShapeData() {
    if (!m_Smr || !m_OriginalMesh || m_OptimizedMesh)
        return;
    // The weights go into the rest pose only: the copy keeps its bones, which pose it as before.
    MeshData data = m_OriginalMesh->Data();
    std::vector<float> weights(data.skin.blendShapes.size());
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = m_Smr->GetBlendShapeWeight(static_cast<int>(i));
    data.ApplyBlendShapes(weights);
    // Cleared only after they have been applied, since the baking reads them. `data` is a copy, so
    // the original mesh keeps its shapes.
    data.skin.blendShapes.clear();
    m_OptimizedMesh = MakeRef<Mesh>();
    m_OptimizedMesh->SetName(m_Smr->GetSceneObject()->Name() + "_noblendshape");
    m_OptimizedMesh->SetData(data);
    m_Smr->SetSharedMesh(m_OptimizedMesh);
}

// The index must lie within the count taken in OnCreate, otherwise the call is ignored.
void CharacterElement::SetBlendShapeWeight(int index, float weight) {
    if (!m_Smr || !m_OriginalMesh || index < 0 || index >= m_BlendShapeTotalCount)
        return;
    // The baked copy has no shapes left to weight, so the original mesh has to be back before the
    // new weight is set.
    DropOptimizedMesh();
    // Weights run from 0 to 100: 130 is stored as 100 and -5 as 0.
    m_Smr->SetBlendShapeWeight(index, std::clamp(weight, 0.0f, 100.0f));
}

float CharacterElement::GetBlendShapeWeight(int index) const {
    // While the baked mesh is on there is no weight to read. The answer is then -1, which
    // SetBlendShapeWeight cannot store, so callers can tell it from a real weight.
    if (!m_Smr || !m_OriginalMesh || m_OptimizedMesh || index < 0 || index >= m_BlendShapeTotalCount)
        return -1;
    return m_Smr->GetBlendShapeWeight(index);
}

void CharacterElement::OnEnable() {
    // OnDisable drops the baked mesh, so one is found here only if it was baked while the element
    // was not enabled.
    if (m_Smr && m_OptimizedMesh)
        m_Smr->SetSharedMesh(m_OptimizedMesh);
}

void CharacterElement::OnDisable() {
    DropOptimizedMesh();
}

void CharacterElement::OnDestroy() {
    // The combined meshes were made by this element, so they go with it.
    for (const Ref<Mesh>& mesh : std::exchange(m_CombineMeshList, {}))
        Destroy(mesh);
}

// --- the animator-parameter blend ------------------------------------------------------------------------------

void CharacterElement::AnimationEvent(const std::string& parameter) {
    // Expects "Contraint#parameter#value#seconds": "Contraint#Aim#1#0.5" takes Aim to 1 in half a
    // second. Events with another first word are ignored. With the right first word but a wrong
    // number of words or an empty name, a running blend is stopped.
    if (!m_Animator || parameter.empty())
        return;
    const std::vector<std::string> words = Split(parameter, '#');
    if (words[0] != "Contraint")
        return;
    if (words.size() != 4 || words[1].empty()) {
        BreakContraintUpdate();
        return;
    }
    // There is one blend at a time, and a new event takes over from the running one.
    m_ParameterName = words[1];
    const std::string& animatorName = m_Animator->GetSceneObject()->Name();
    const std::optional<float> target = FiniteFloat(words[2]);
    if (!target) {
        Log::Error("##ContraintEvent-" + animatorName + "-ParameterValue =" + words[2] + ",not a float value !!!");
        // The name above has already changed, so a blend left running would write its old values
        // to the new parameter.
        m_ContraintLerpTick = 0;
        return;
    }
    const std::optional<float> duration = FiniteFloat(words[3]);
    if (!duration) {
        Log::Error("##ContraintEvent-" + animatorName + "-LerpTime =" + words[3] + ",not a float value !!!");
        BreakContraintUpdate();
        return;
    }
    m_ContraintToValue = *target;
    // No time to blend means that the value is set at once. This also keeps a zero out of the
    // division in OnUpdate.
    if (*duration <= 0) {
        m_ContraintLerpTick = 0;
        m_Animator->SetFloat(m_ParameterName, *target);
        return;
    }
    // Starts from the present value, so an event that interrupts a blend of the same parameter
    // goes on from there without a jump.
    m_ContraintFromValue = m_Animator->GetFloat(m_ParameterName);
    m_ContraintLerpTime = m_ContraintLerpTick = *duration;
}

void CharacterElement::BreakContraintUpdate() {
    // A tick of zero is what OnUpdate takes as idle. The animator keeps the value last written to
    // it.
    m_ContraintLerpTick = m_ContraintLerpTime = m_ContraintFromValue = m_ContraintToValue = 0;
}

void CharacterElement::OnUpdate() {
    if (!m_Animator || m_ContraintLerpTick <= 0)
        return;
    // The tick counts down and stops at zero, so the last step has a share of 0 and writes the
    // target exactly. From 0 to 1 in 0.5 seconds, after 0.2 the tick is 0.3, the share 0.6 and the
    // value 1 + (0 - 1) * 0.6 = 0.4.
    m_ContraintLerpTick = std::max(m_ContraintLerpTick - Time::DeltaTime(), 0.0f);
    const float share = std::clamp(m_ContraintLerpTick / m_ContraintLerpTime, 0.0f, 1.0f);
    m_Animator->SetFloat(m_ParameterName, m_ContraintToValue + (m_ContraintFromValue - m_ContraintToValue) * share);
}

}  // namespace velk::ZoEngine
