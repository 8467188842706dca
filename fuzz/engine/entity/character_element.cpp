#include <algorithm>
#include <string>
#include <vector>

#include "engine/entity/character_element.h"
#include "fuzz/support/input_reader.h"
#include "fuzz/support/target.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace {

/// A triangle weighted to bones picked by the input, with bind poses of the input's count; none with no count.
velk::MeshData Triangle(velk::fuzz::InputReader& in) {
    using namespace velk;
    MeshData data;
    const int poses = in.Byte() % 5;
    for (int p = 0; p < poses; ++p)
        data.skin.bindPoses.push_back(Matrix4::TRS({0, float(p), 0}, Quaternion::Identity(), Vector3::One()));
    for (int v = 0; v < 3; ++v) {
        data.vertices.push_back({.position = {float(v), 0, 0}});
        if (poses > 0)
            data.skin.boneWeights.push_back({{std::uint8_t(in.Byte() % poses), 0, 0, 0}, {1, 0, 0, 0}});
    }
    data.AddTriangle(0, 1, 2);
    return data;
}

/// Combines `part` with a second part of the same shader; the combined weights must name only combined bones.
void CombineWithAnother(velk::fuzz::InputReader& in, velk::ZoEngine::CharacterElement& skeleton,
                        const velk::Ref<velk::ZoEngine::CharacterElement>& part) {
    using namespace velk;
    const Ref<Material> material = MakeRef<Material>(Shader::Find("Unlit"));
    const Ref<SceneObject> otherObject = SceneObject::Create("Other");
    const Ref<ZoEngine::CharacterElement> other = otherObject->AddComponent<ZoEngine::CharacterElement>();
    other->m_Smr = otherObject->AddComponent<SkinnedMeshRenderer>();
    other->m_Bones = part->m_Bones;
    std::ranges::reverse(other->m_Bones);
    OrderedMap<std::string, Ref<ZoEngine::CharacterElement>> parts;
    for (const Ref<ZoEngine::CharacterElement>& element : {part, other}) {
        const Ref<Mesh> mesh = MakeRef<Mesh>();
        mesh->SetData(Triangle(in));
        element->m_Smr->SetSharedMesh(mesh);
        element->m_Smr->SetMaterials({material});
        parts.insert_or_assign(element->GetSceneObject()->Name(), element);
    }
    skeleton.BindSkinBonesAndCombineMesh(parts);
    for (const Ref<Transform>& child : skeleton.GetTransform()->Children())
        if (const auto combined = child->GetSceneObject()->GetComponent<SkinnedMeshRenderer>())
            for (const BoneWeight& weight : combined->SharedMesh()->Data().skin.boneWeights)
                if (weight.weights[0] != 0 && weight.bones[0] >= combined->bones.size())
                    __builtin_trap();
    DestroyNow(otherObject);
}

}  // namespace

// Authored bone tables and animation-event texts as part templates and clips bring them: bone lists of any
// lengths, names the skeleton lacks, bind data that is short or names nothing, recorded paths of any shape, meshes
// whose weights and bind poses disagree with the bone list, and event words of any kind. Binding and combining
// must stay within every list and the blended parameter must stay a number.
VELK_FUZZ_TARGET(input) {
    using namespace velk;
    using ZoEngine::BindBoneData;
    using ZoEngine::CharacterElement;
    fuzz::InputReader in{input};
    static const char* const NAMES[] = {"Bip001", "Spine", "Head", "Hand", "WeaponR", "WeaponL", "Bone_weaponL", ""};
    const auto name = [&] { return std::string(NAMES[in.Byte() % 8]); };

    const Ref<SceneObject> hero = SceneObject::Create("Hero");
    const Ref<CharacterElement> skeleton = hero->AddComponent<CharacterElement>();
    skeleton->m_AvatarType = ZoEngine::EAvatarType::PART_MAINBONES;
    skeleton->m_WeaponRightName = name();
    skeleton->m_WeaponLeftName = name();
    skeleton->m_WeaponBackName = name();
    for (int i = in.Byte() % 8; i > 0; --i) {
        CharacterElement::BoneInfo info;
        info.m_Name = name();
        for (int step = in.Byte() % 4; step > 0; --step)
            info.m_Path.push_back(name());
        skeleton->BoneInfoList.push_back(info);
    }
    for (int i = in.Byte() % 6; i > 0; --i)
        skeleton->m_TotalBones.push_back(
            in.Byte() % 3 == 0 ? Ref<Transform>() : SceneObject::Create(name(), hero->GetTransform())->GetTransform());
    const Ref<Animator> animator = hero->AddComponent<Animator>();
    auto controller = MakeRef<AnimatorController>();
    controller->parameters = {{.name = "Blend", .type = AnimatorControllerParameterType::Float}};
    controller->layers.push_back({.name = "Base"});
    animator->SetController(controller);
    skeleton->m_Animator = animator;

    const Ref<SceneObject> partObject = SceneObject::Create("Part");
    const Ref<CharacterElement> part = partObject->AddComponent<CharacterElement>();
    part->m_Smr = partObject->AddComponent<SkinnedMeshRenderer>();
    part->m_RootBone = name();
    for (int i = in.Byte() % 6; i > 0; --i)
        part->m_Bones.push_back(name());
    std::vector<Ref<Transform>> own;
    for (int i = in.Byte() % 4; i > 0; --i)
        own.push_back(SceneObject::Create(name(), partObject->GetTransform())->GetTransform());
    const auto ownBone = [&] {
        return own.empty() || in.Byte() % 3 == 0 ? Ref<Transform>() : own[in.Byte() % own.size()];
    };
    for (int i = in.Byte() % 6; i > 0; --i)
        part->m_LocalBones.push_back(ownBone());
    part->m_RealLocalBones = part->m_LocalBones;
    for (int i = in.Byte() % 4; i > 0; --i)
        part->m_BindParentBones.push_back(ownBone());
    for (int i = in.Byte() % 4; i > 0; --i)
        part->m_BindParentBoneDataArray.push_back(BindBoneData{.m_ParentName = name()});

    bool skinned = false;
    switch (in.Byte() % 5) {
        case 0:
            part->BindSkinBones(skeleton, in.Byte() % 2 == 0);
            skinned = true;
            break;
        case 1: part->BindWeapon(skeleton, static_cast<ZoEngine::EWeaponBindState>(int(in.Byte() % 3) - 1)); break;
        case 2: skeleton->GenBone(name(), hero->GetTransform()); break;
        case 3:
            part->BindSkinBones(skeleton, true);
            part->RemoveBind();
            skinned = true;
            break;
        default: CombineWithAnother(in, *skeleton, part); break;
    }
    if (skinned && part->m_Smr->bones.size() != part->m_Bones.size())
        __builtin_trap();

    // The rest is the text of an event.
    const std::string text(reinterpret_cast<const char*>(in.input.data()), in.input.size());
    skeleton->AnimationEvent(text);
    if (!std::isfinite(animator->GetFloat("Blend")))
        __builtin_trap();
    DestroyNow(partObject);
    DestroyNow(hero);
    // Destroyed objects are freed when a frame ends.
    FrameLoop::RunFrame();
}
