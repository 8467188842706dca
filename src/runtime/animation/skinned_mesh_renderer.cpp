#include "runtime/animation/skinned_mesh_renderer.h"

#include <algorithm>

#include "base/errors.h"
#include "base/reflection/describe.h"
#include "runtime/scene/transform.h"

namespace velk {

/// What the present pose makes of the mesh, kept between frames so that a warm frame allocates nothing.
struct SkinnedMeshRenderer::Pose {
    std::shared_ptr<std::vector<Matrix4>> matrices;
    /// The shared mesh with the blend shapes applied; empty while all weights are 0.
    Ref<Mesh> shaped;
    bool shapedStale = true;
    const Mesh* shapedFrom = nullptr;
    std::uint64_t shapedVersion = 0;
    /// For each bone, what its vertices fill at rest, in the mesh's space.
    std::vector<Bounds> boneBounds;
    std::vector<bool> boneUsed;
    const Mesh* boundsOf = nullptr;
    std::uint64_t boundsVersion = 0;
};

VELK_REGISTER_TYPE(SkinnedMeshRenderer, "SkinnedMeshRenderer");

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<MeshRenderer>()
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("localBounds", &SkinnedMeshRenderer::localBounds)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::m_weights);
}

SkinnedMeshRenderer::SkinnedMeshRenderer() : m_pose(std::make_unique<Pose>()) {}

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetSharedMesh(Ref<Mesh> shared) {
    mesh = std::move(shared);
    m_weights.assign(static_cast<std::size_t>(BlendShapeCount()), 0.0f);
    m_pose->shaped = nullptr;
    m_pose->shapedStale = true;
}

int SkinnedMeshRenderer::BlendShapeCount() const {
    return mesh ? static_cast<int>(mesh->Data().skin.blendShapes.size()) : 0;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= BlendShapeCount())
        throw ArgumentOutOfRangeException("The mesh has no blend shape of that index.", "index");
    return static_cast<std::size_t>(index) < m_weights.size() ? m_weights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount())
        throw ArgumentOutOfRangeException("The mesh has no blend shape of that index.", "index");
    m_weights.resize(std::max(m_weights.size(), static_cast<std::size_t>(BlendShapeCount())), 0.0f);
    if (m_weights[index] != weight) {
        m_weights[index] = weight;
        m_pose->shapedStale = true;
    }
}

namespace {

bool IsSkinned(const Mesh* mesh, const std::vector<Ref<Transform>>& bones) {
    return mesh && mesh->Data().skin.HasBones() && !bones.empty();
}

/// From the mesh's space to the renderer's, for each bind pose; a missing bone leaves its vertices at rest.
void BoneMatrices(const Transform& renderer, const std::vector<Ref<Transform>>& bones, const MeshSkin& skin,
                  std::vector<Matrix4>& matrices) {
    const Matrix4 worldToLocal = renderer.WorldToLocal();
    matrices.resize(skin.bindPoses.size());
    for (std::size_t i = 0; i < skin.bindPoses.size(); ++i) {
        const Transform* bone = i < bones.size() ? bones[i].Get() : nullptr;
        matrices[i] = bone ? worldToLocal * bone->LocalToWorld() * skin.bindPoses[i] : Matrix4();
    }
}

Vector3 Skin(const BoneWeight& weight, const std::vector<Matrix4>& matrices, Vector3 position) {
    Vector3 moved;
    float total = 0;
    for (int i = 0; i < 4; ++i)
        if (weight.weights[i] != 0 && weight.bones[i] < matrices.size()) {
            moved += matrices[weight.bones[i]].MultiplyPoint(position) * weight.weights[i];
            total += weight.weights[i];
        }
    return total > 0 ? moved : position;
}

}  // namespace

Bounds SkinnedMeshRenderer::LocalBounds() const {
    const Mesh* shared = mesh.Get();
    if (!IsSkinned(shared, bones))
        return localBounds.extents != Vector3() || !shared ? localBounds : shared->GetBounds();

    Pose& pose = *m_pose;
    const MeshSkin& skin = shared->Data().skin;
    if (pose.boundsOf != shared || pose.boundsVersion != shared->Version()) {
        pose.boundsOf = shared;
        pose.boundsVersion = shared->Version();
        pose.boneBounds.assign(skin.bindPoses.size(), Bounds());
        pose.boneUsed.assign(skin.bindPoses.size(), false);
        const std::vector<Vertex>& vertices = shared->Data().vertices;
        for (std::size_t v = 0; v < vertices.size(); ++v)
            for (int i = 0; i < 4; ++i)
                if (const BoneWeight& weight = skin.boneWeights[v]; weight.weights[i] > 0) {
                    const int bone = weight.bones[i];
                    const Bounds point{vertices[v].position, {}};
                    if (pose.boneUsed[bone])
                        pose.boneBounds[bone].Encapsulate(point);
                    else
                        pose.boneBounds[bone] = point;
                    pose.boneUsed[bone] = true;
                }
    }

    static thread_local std::vector<Matrix4> matrices;
    BoneMatrices(*GetTransform(), bones, skin, matrices);
    std::optional<Bounds> posed;
    for (std::size_t bone = 0; bone < matrices.size(); ++bone) {
        if (!pose.boneUsed[bone])
            continue;
        for (const Vector3 corner : pose.boneBounds[bone].Corners()) {
            const Bounds point{matrices[bone].MultiplyPoint(corner), {}};
            if (posed)
                posed->Encapsulate(point);
            else
                posed = point;
        }
    }
    return posed.value_or(localBounds);
}

Ref<Mesh> SkinnedMeshRenderer::MeshFor(const Camera&) {
    Pose& pose = *m_pose;
    if (!mesh || std::ranges::all_of(m_weights, [](float weight) { return weight == 0; }))
        return mesh;
    if (pose.shapedStale || !pose.shaped || pose.shapedFrom != mesh.Get() || pose.shapedVersion != mesh->Version()) {
        pose.shapedFrom = mesh.Get();
        pose.shapedVersion = mesh->Version();
        MeshData data = mesh->Data();
        std::vector<Vector3> positions(data.vertices.size());
        std::ranges::transform(data.vertices, positions.begin(), &Vertex::position);
        data.skin.ApplyBlendShapes(m_weights, positions);
        for (std::size_t v = 0; v < positions.size(); ++v)
            data.vertices[v].position = positions[v];
        data.skin.blendShapes.clear();
        if (!pose.shaped)
            pose.shaped = MakeRef<Mesh>();
        pose.shaped->SetData(data);
        pose.shapedStale = false;
    }
    return pose.shaped;
}

void SkinnedMeshRenderer::CollectDraws(const Camera* camera, std::vector<DrawItem>& items) {
    const std::size_t first = items.size();
    Renderer::CollectDraws(camera, items);
    if (items.size() == first || !IsSkinned(mesh.Get(), bones))
        return;

    Pose& pose = *m_pose;
    // The device may still hold last frame's matrices; they are reused once it has let go of them.
    if (!pose.matrices || pose.matrices.use_count() > 1)
        pose.matrices = std::make_shared<std::vector<Matrix4>>();
    BoneMatrices(*GetTransform(), bones, mesh->Data().skin, *pose.matrices);
    for (std::size_t i = first; i < items.size(); ++i)
        items[i].draw.bones = pose.matrices;
}

void SkinnedMeshRenderer::BakeMesh(const Ref<Mesh>& target) const {
    if (!target)
        throw ArgumentException("No mesh to bake into.", "target");
    if (!mesh) {
        target->SetData({});
        return;
    }
    MeshData data = mesh->Data();
    std::vector<Vector3> positions(data.vertices.size());
    std::ranges::transform(data.vertices, positions.begin(), &Vertex::position);
    data.skin.ApplyBlendShapes(m_weights, positions);
    if (IsSkinned(mesh.Get(), bones)) {
        std::vector<Matrix4> matrices;
        BoneMatrices(*GetTransform(), bones, data.skin, matrices);
        for (std::size_t v = 0; v < positions.size(); ++v)
            positions[v] = Skin(data.skin.boneWeights[v], matrices, positions[v]);
    }
    for (std::size_t v = 0; v < positions.size(); ++v)
        data.vertices[v].position = positions[v];
    data.skin = {};
    target->SetData(data);
}

}  // namespace velk
