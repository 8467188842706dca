/*
 * Merges the skinned meshes of several parts into one and checks that each weighted vertex still
 * follows the bone its part named. The fixture builds a skeleton of numbered bones and parts with
 * one triangle per bone, and collects the parts in a map that the tests pass to
 * `BindSkinBonesAndCombineMesh`. The result is read from the "Combine_GO" children the call leaves
 * under the skeleton. Bone indices are local to a part before combining and local to the combined
 * renderer afterwards, so the checks compare bone names instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/entity/character_element.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine {
namespace {

/// A skeleton whose bones are named "B0".."Bn", and parts skinned to runs of them.
class Combining : public test::RuntimeTest {
protected:
    // The bones become children of the skeleton as well as entries of its bone table; with the
    // default count they are "B0" to "B7".
    explicit Combining(int boneCount = 8) {
        skeleton = SceneObject::Create("Skeleton")->AddComponent<CharacterElement>();
        skeleton->m_AvatarType = EAvatarType::PART_MAINBONES;
        for (int b = 0; b < boneCount; ++b)
            skeleton->m_TotalBones.push_back(
                SceneObject::Create("B" + std::to_string(b), skeleton->GetTransform())->GetTransform());
    }

    /// One triangle per bone, each vertex weighted fully to the bone of its triangle; bind pose b moves by -b in z
    /// plus `poseShift`, so the pose each combined bone took can be told apart.
    Ref<CharacterElement> Part(const std::string& name, std::vector<std::string> bones, const Ref<Material>& material,
                               EAvatarType type = EAvatarType::PART_BODY, float poseShift = 0) {
        // The indices in the weights and the order of the bind poses both follow `bones`, so entry
        // b of each belongs to the same name.
        MeshData data;
        for (std::size_t b = 0; b < bones.size(); ++b) {
            const auto first = static_cast<std::uint32_t>(data.vertices.size());
            for (int v = 0; v < 3; ++v) {
                data.vertices.push_back({.position = {float(v), float(b), 0}});
                // The index is a byte, so a part built here can have at most 256 bones.
                data.skin.boneWeights.push_back({{std::uint8_t(b), 0, 0, 0}, {1, 0, 0, 0}});
            }
            data.AddTriangle(first, first + 1, first + 2);
            // With a shift of 100, the part's third bone gets a z of 100 - 2 = 98, a value no
            // unshifted part can have.
            data.skin.bindPoses.push_back(
                Matrix4::TRS({0, 0, poseShift - float(b)}, Quaternion::Identity(), Vector3::One()));
        }
        const Ref<SceneObject> object = SceneObject::Create(name);
        const Ref<SkinnedMeshRenderer> renderer = object->AddComponent<SkinnedMeshRenderer>();
        const Ref<Mesh> mesh = MakeRef<Mesh>();
        mesh->SetData(data);
        renderer->SetSharedMesh(mesh);
        renderer->SetMaterials({material});
        const Ref<CharacterElement> element = object->AddComponent<CharacterElement>();
        element->m_Smr = renderer;
        element->m_AvatarType = type;
        // Moved only now, since the loop above needs the names.
        element->m_Bones = std::move(bones);
        // Keyed by name: a second part of the same name would replace the first in what gets
        // combined.
        parts.insert_or_assign(name, element);
        return element;
    }

    // The skeleton's bones are children of the same transform, so the holders are picked out by
    // name.
    std::vector<Ref<Transform>> CombinedHolders() const {
        std::vector<Ref<Transform>> holders;
        for (const Ref<Transform>& child : skeleton->GetTransform()->Children())
            if (child->GetSceneObject()->Name() == "Combine_GO")
                holders.push_back(child);
        return holders;
    }

    /// Every weighted vertex of the combined mesh must point at the skeleton bone its part named.
    static void ExpectWeightsFollowNames(const SkinnedMeshRenderer& combined,
                                         const std::vector<std::string>& namesPerTriangle) {
        // Takes one name per triangle, in the order the parts were combined; vertex v belongs to
        // triangle v / 3.
        const MeshData& data = combined.SharedMesh()->Data();
        ASSERT_EQ(data.vertices.size(), namesPerTriangle.size() * 3);
        for (std::size_t v = 0; v < data.vertices.size(); ++v) {
            const BoneWeight& weight = data.skin.boneWeights[v];
            // A vertex without weight follows no bone, so its name is not compared and may be
            // anything, such as an empty string. Tests that expect a missing weight check for it
            // separately.
            if (weight.weights[0] == 0)
                continue;
            // Fatal, because the next line indexes the bones with this value.
            ASSERT_LT(weight.bones[0], combined.bones.size());
            EXPECT_EQ(combined.bones[weight.bones[0]]->GetSceneObject()->Name(), namesPerTriangle[v / 3])
                << "vertex " << v;
        }
    }

    Ref<CharacterElement> skeleton;
    OrderedMap<std::string, Ref<CharacterElement>> parts;
};

TEST_F(Combining, PartsOfOneShaderShareAMeshWithBonesJoinedByName) {
    const Ref<Material> lit = MakeRef<Material>(Shader::Find("Unlit"));
    const Ref<CharacterElement> body = Part("Body", {"B0", "B1", "B2"}, lit);
    // The face names a shared bone in another order, and one the skeleton lacks.
    const Ref<CharacterElement> face = Part("Face", {"B2", "Nope", "B3"}, lit, EAvatarType::PART_FACE, 100);
    // The hair has the same material and still keeps its own mesh, as its part type is not merged.
    // Were it taken in, the combined mesh would have 21 vertices and not 18.
    const Ref<CharacterElement> hair = Part("Hair", {"B4"}, lit, EAvatarType::PART_HAIR);

    skeleton->BindSkinBonesAndCombineMesh(parts);

    const std::vector<Ref<Transform>> holders = CombinedHolders();
    ASSERT_EQ(holders.size(), 1u);
    const Ref<SkinnedMeshRenderer> combined = holders[0]->GetSceneObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(combined && combined->SharedMesh());
    std::vector<std::string> boneNames;
    for (const Ref<Transform>& bone : combined->bones)
        boneNames.push_back(bone->GetSceneObject()->Name());
    // Six names go in and four bones come out: "B2" is shared and "Nope" gets no slot.
    EXPECT_EQ(boneNames, (std::vector<std::string>{"B0", "B1", "B2", "B3"}));
    // The body brought B2 first, so its pose holds; B3 is the face's third bone.
    const MeshData& data = combined->SharedMesh()->Data();
    ASSERT_EQ(data.skin.bindPoses.size(), 4u);
    // Transforming the origin reads the pose's shift. The body's "B2" gives 0 - 2 = -2, where the
    // face's would have given 100.
    EXPECT_FLOAT_EQ(data.skin.bindPoses[2].MultiplyPoint(Vector3::Zero()).z, -2.0f);
    EXPECT_FLOAT_EQ(data.skin.bindPoses[3].MultiplyPoint(Vector3::Zero()).z, 98.0f);
    // Triangles 0 to 2 are the body's and 3 to 5 the face's. The empty name stands for "Nope",
    // whose triangle has vertices 12 to 14.
    ExpectWeightsFollowNames(*combined, {"B0", "B1", "B2", "B2", "", "B3"});
    // The bone the skeleton lacks carries no weight.
    EXPECT_EQ(data.skin.boneWeights[12].weights[0], 0.0f);
    EXPECT_EQ(data.indices.size(), 18u);
    // Merged parts stop drawing themselves, or they would appear twice; the hair must go on
    // drawing.
    EXPECT_FALSE(body->m_Smr->Enabled());
    EXPECT_FALSE(face->m_Smr->Enabled());
    EXPECT_TRUE(hair->m_Smr->Enabled());

    // Combining again reuses the renderer and leaves a lone part of another shader alone.
    const Ref<CharacterElement> other = Part("Cape", {"B5"}, MakeRef<Material>(Shader::Find("Fallback")));
    skeleton->BindSkinBonesAndCombineMesh(parts);
    ASSERT_EQ(CombinedHolders().size(), 1u);
    EXPECT_EQ(CombinedHolders()[0]->GetSceneObject()->GetComponent<SkinnedMeshRenderer>(), combined);
    EXPECT_TRUE(other->m_Smr->Enabled());
}

// Both parts keep their vertices in the combined mesh. Only the weights that lead to no known bone
// become zero.
TEST_F(Combining, AWeightPastThePartsBonesAndAPartWithoutWeightsCarryNothing) {
    const Ref<Material> lit = MakeRef<Material>(Shader::Find("Unlit"));
    // The body's mesh weights two bones, but its table names only the first.
    Part("Body", {"B0", "B1"}, lit)->m_Bones = {"B0"};
    const Ref<CharacterElement> plate = Part("Plate", {"B2"}, lit);
    // A copy is changed and set again as a whole; the vertices and bind poses stay as they were.
    MeshData bare = plate->m_Smr->SharedMesh()->Data();
    bare.skin.boneWeights.clear();
    plate->m_Smr->SharedMesh()->SetData(bare);

    skeleton->BindSkinBonesAndCombineMesh(parts);

    ASSERT_EQ(CombinedHolders().size(), 1u);
    const MeshData& data =
        CombinedHolders()[0]->GetSceneObject()->GetComponent<SkinnedMeshRenderer>()->SharedMesh()->Data();
    // Six vertices from the body and three from the plate. The plate brings no weights, so empty
    // ones must be filled in to keep one entry per vertex.
    ASSERT_EQ(data.skin.boneWeights.size(), 9u);
    // Vertices 0 to 2 use "B0". Vertices 3 to 5 point at index 1, past the shortened table, and 6
    // to 8 are the plate's.
    for (std::size_t v = 0; v < 9; ++v)
        EXPECT_EQ(data.skin.boneWeights[v].weights[0], v < 3 ? 1.0f : 0.0f) << "vertex " << v;
}

// 200 bones, so every name up to "B179" used below exists and a bone can be left out only because
// of the limit.
class CombiningManyBones : public Combining {
protected:
    CombiningManyBones() : Combining(200) {}
};

TEST_F(CombiningManyBones, BonesPastWhatADrawTakesAreLeftOutAndLogged) {
    const Ref<Material> lit = MakeRef<Material>(Shader::Find("Unlit"));
    std::vector<std::string> first, second;
    for (int b = 0; b < 100; ++b)
        first.push_back("B" + std::to_string(b));
    // The ranges overlap in "B60" to "B99", so the 100 and 120 names make 180 different bones.
    for (int b = 60; b < 180; ++b)
        second.push_back("B" + std::to_string(b));
    Part("Body", first, lit);
    Part("Legs", second, lit);

    skeleton->BindSkinBonesAndCombineMesh(parts);

    ASSERT_EQ(CombinedHolders().size(), 1u);
    const Ref<SkinnedMeshRenderer> combined =
        CombinedHolders()[0]->GetSceneObject()->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(combined->bones.size(), std::size_t(MeshSkin::MAX_BONES));
    // One name per triangle, so the shared bones are listed twice here: 220 triangles in all.
    // Those whose bone was left out stay in the mesh without weight, and the check passes over
    // them.
    std::vector<std::string> names = first;
    names.insert(names.end(), second.begin(), second.end());
    ExpectWeightsFollowNames(*combined, names);
    EXPECT_FALSE(log.errors.empty());
}

}  // namespace
}  // namespace velk::ZoEngine
