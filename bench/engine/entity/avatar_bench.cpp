/*
 * Times BindSkinBonesAndCombineMesh on five skinned parts against a plain loop that appends the
 * same arrays by hand. PartMesh builds the data once for each part, and the benchmark gives it
 * both to a renderer's mesh and to a list that the baseline reads, so both sides start from equal
 * input. Everything before the two lambdas is setup that they share by reference, and it must
 * outlive the Compare call at the end.
 */
#include <vector>

#include "bench/support/comparison.h"
#include "engine/entity/character_element.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/lifetimes.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::bench {
namespace {

using ZoEngine::CharacterElement;

constexpr int PARTS = 5, VERTICES = 2000, BONES = 24;

/// A part's mesh: a strip of quads weighted to its bones, with a bind pose per bone.
MeshData PartMesh(int seed) {
    MeshData data;
    for (int v = 0; v < VERTICES; ++v) {
        // Lays the vertices out in rows of 40 by integer division: vertex 85 lands at x 5, y 2,
        // and the seed sets the part's depth.
        data.vertices.push_back({.position = {float(v % 40), float(v / 40), float(seed)}});
        // The second bone wraps round, so vertex 23 is weighted to bones 23 and 0, and the weights
        // in use sum to 1.
        data.skin.boneWeights.push_back(
            {{std::uint8_t(v % BONES), std::uint8_t((v + 1) % BONES), 0, 0}, {0.75f, 0.25f, 0, 0}});
    }
    // The bound keeps q + 41 inside the vertex list; the last q is 1958, which gives 980 triangles
    // a part.
    for (std::uint32_t q = 0; q + 41 < VERTICES; q += 2)
        data.AddTriangle(q, q + 1, q + 40);
    for (int b = 0; b < BONES; ++b)
        data.skin.bindPoses.push_back(Matrix4::TRS({0, -float(b), 0}, Quaternion::Identity(), Vector3::One()));
    return data;
}

VELK_BENCHMARK(AvatarCombine) {
    const Ref<SceneObject> skeletonObject = SceneObject::Create("Skeleton");
    const Ref<CharacterElement> skeleton = skeletonObject->AddComponent<CharacterElement>();
    skeleton->m_AvatarType = ZoEngine::EAvatarType::PART_MAINBONES;
    std::vector<std::string> names;
    // Part p names bones p to p + 23, so the last part ends at Bone27 and the 29 names made here
    // cover every run.
    for (int b = 0; b < BONES + PARTS; ++b) {
        names.push_back("Bone" + std::to_string(b));
        skeleton->m_TotalBones.push_back(
            SceneObject::Create(names.back(), skeletonObject->GetTransform())->GetTransform());
    }
    const Ref<Material> material = MakeRef<Material>(Shader::Find("Unlit"));
    OrderedMap<std::string, Ref<CharacterElement>> parts;
    std::vector<MeshData> meshes;
    for (int p = 0; p < PARTS; ++p) {
        const Ref<SceneObject> object = SceneObject::Create("Part" + std::to_string(p));
        const Ref<SkinnedMeshRenderer> renderer = object->AddComponent<SkinnedMeshRenderer>();
        const Ref<Mesh> mesh = MakeRef<Mesh>();
        meshes.push_back(PartMesh(p));
        mesh->SetData(meshes.back());
        renderer->SetSharedMesh(mesh);
        renderer->SetMaterials({material});
        const Ref<CharacterElement> element = object->AddComponent<CharacterElement>();
        element->m_Smr = renderer;
        // Each part uses its own run of the skeleton's bones, overlapping the next part's.
        element->m_Bones.assign(names.begin() + p, names.begin() + p + BONES);
        parts.insert_or_assign("Part" + std::to_string(p), element);
    }
    const Ref<Mesh> plain = MakeRef<Mesh>();
    // The meshes of the combine before are destroyed by it and freed at the frame's end, as in a game.
    const auto velk = [&] {
        skeleton->BindSkinBonesAndCombineMesh(parts);
        Lifetimes::Collect();
    };
    MeshData combined;
    const auto baseline = [&] {
        combined.vertices.clear();
        combined.indices.clear();
        combined.skin = {};
        for (const MeshData& data : meshes) {
            // Taken before the append, so it is the count of vertices already there: the second
            // part starts at 2000, and its index 41 becomes 2041.
            const auto first = static_cast<std::uint32_t>(combined.vertices.size());
            combined.vertices.insert(combined.vertices.end(), data.vertices.begin(), data.vertices.end());
            for (const std::uint32_t index : data.indices)
                combined.indices.push_back(first + index);
            combined.skin.boneWeights.insert(combined.skin.boneWeights.end(), data.skin.boneWeights.begin(),
                                             data.skin.boneWeights.end());
        }
        // The first part brings 24 poses and each later one adds its last, which makes 28, as many
        // as the distinct bones that the parts name.
        combined.skin.bindPoses = meshes[0].skin.bindPoses;
        for (int p = 1; p < PARTS; ++p)
            combined.skin.bindPoses.push_back(meshes[p].skin.bindPoses.back());
        plain->SetData(combined);
    };
    Compare({.target = 2}, velk, baseline);
}

}  // namespace
}  // namespace velk::bench
