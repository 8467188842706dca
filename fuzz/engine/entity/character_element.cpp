#include <string>
#include <vector>

#include "engine/entity/character_element.h"
#include "fuzz/support/input_reader.h"
#include "fuzz/support/target.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

// Authored bone tables and animation-event texts as part templates and clips bring them: bone lists of any
// lengths, names the skeleton lacks, bind data that is short or names nothing, recorded paths of any shape, and
// event words of any kind. Binding must stay within every list and the blended parameter must stay a number.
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
    switch (in.Byte() % 4) {
        case 0:
            part->BindSkinBones(skeleton, in.Byte() % 2 == 0);
            skinned = true;
            break;
        case 1: part->BindWeapon(skeleton, static_cast<ZoEngine::EWeaponBindState>(int(in.Byte() % 3) - 1)); break;
        case 2: skeleton->GenBone(name(), hero->GetTransform()); break;
        default:
            part->BindSkinBones(skeleton, true);
            part->RemoveBind();
            skinned = true;
            break;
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
}
