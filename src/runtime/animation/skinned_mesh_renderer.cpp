#include "runtime/animation/skinned_mesh_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/errors.h"
#include "base/reflection/describe.h"
#include "runtime/scene/placement_changes.h"
#include "runtime/scene/transform.h"

namespace velk {

/// What the present pose makes of the mesh, kept between frames so that a warm frame allocates nothing.
struct SkinnedMeshRenderer::Pose {
    /// The set that the last draw was given, which is one of `sets`.
    std::shared_ptr<std::vector<Matrix4>> matrices;
    std::array<std::shared_ptr<std::vector<Matrix4>>, 3> sets;
    /// The shared mesh with the blend shapes applied; empty while all weights are 0.
    Ref<Mesh> shaped;
    bool shapedStale = true;
    const Mesh* shapedFrom = nullptr;
    std::uint64_t shapedVersion = 0;
    /// For each bone, what its vertices fill, in the bone's own space.
    std::vector<Bounds> boneBounds;
    std::vector<bool> boneUsed;
    /// What the matrices and bounds were made from: each bone's world matrix, then the renderer's.
    std::vector<Matrix4> inputs;
    /// The inverse of the renderer's matrix in `inputs`.
    Matrix4 worldToLocal;
    /// Each bone's count of world changes when its matrix in `inputs` was taken.
    std::vector<std::uint32_t> inputChanges;
    /// Which of `inputs` changed when they were last taken, and whether anything else did that makes every matrix
    /// and box again: the renderer, the mesh, the bones' count or which bones they are.
    std::vector<std::uint8_t> inputMoved;
    bool wholePoseChanged = true;
    /// Each bone's box in the world, for the bounds; an unused bone's holds nothing.
    std::vector<Vector3> boneMin, boneMax;
    /// The bones and the count of placement changes when `inputs` were taken: while neither differs, no bone has
    /// moved, so the several bounds and draw requests of one frame look at the matrices once.
    std::vector<const Transform*> inputBones;
    /// Their handles, held: a destroyed bone's memory goes to the next transform made, and only the handle tells
    /// that one from the bone that it replaces.
    std::vector<Ref<Transform>> inputHandles;
    std::uint64_t inputPlacements = 0;
    /// While one request for draws is under way nothing moves, so its bounds and draws look at the pose once.
    enum class Request : std::uint8_t { None, Open, Looked } request = Request::None;
    /// In the renderer's space.
    Bounds bounds;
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

/// The box that holds `box` moved by `m`: its centre moved, its half sizes through the matrix's magnitudes.
void Grow(const Matrix4& m, const Bounds& box, Vector3& min, Vector3& max) {
    const Vector3 center = m.MultiplyPoint(box.center);
    const Vector3 e = box.extents;
    const Vector3 half{
        std::abs(m.columns[0].x) * e.x + std::abs(m.columns[1].x) * e.y + std::abs(m.columns[2].x) * e.z,
        std::abs(m.columns[0].y) * e.x + std::abs(m.columns[1].y) * e.y + std::abs(m.columns[2].y) * e.z,
        std::abs(m.columns[0].z) * e.x + std::abs(m.columns[1].z) * e.y + std::abs(m.columns[2].z) * e.z};
    min = Vector3::Min(min, center - half);
    max = Vector3::Max(max, center + half);
}

/// Moves a vertex and turns its normal and its tangent as its bones have them.
void Skin(const BoneWeight& weight, const std::vector<Matrix4>& matrices, Vertex& vertex) {
    Vector3 moved, turned, along;
    float total = 0;
    for (int i = 0; i < 4; ++i)
        if (weight.weights[i] != 0 && weight.bones[i] < matrices.size()) {
            moved += matrices[weight.bones[i]].MultiplyPoint(vertex.position) * weight.weights[i];
            turned += matrices[weight.bones[i]].MultiplyVector(vertex.normal) * weight.weights[i];
            along += matrices[weight.bones[i]].MultiplyVector(vertex.tangent.Xyz()) * weight.weights[i];
            total += weight.weights[i];
        }
    if (total > 0) {
        vertex.position = moved;
        vertex.normal = turned.SqrMagnitude() > 0 ? turned.Normalized() : vertex.normal;
        if (along.SqrMagnitude() > 0)
            vertex.tangent = {along.Normalized(), vertex.tangent.w};
    }
}

}  // namespace

void SkinnedMeshRenderer::MeasureBones(const Mesh& shared) const {
    Pose& pose = *m_pose;
    const MeshSkin& skin = shared.Data().skin;
    pose.boundsOf = &shared;
    pose.boundsVersion = shared.Version();
    pose.boneBounds.assign(skin.bindPoses.size(), Bounds());
    pose.boneUsed.assign(skin.bindPoses.size(), false);
    const std::vector<Vertex>& vertices = shared.Data().vertices;
    for (std::size_t v = 0; v < vertices.size(); ++v)
        for (int i = 0; i < 4; ++i)
            if (const BoneWeight& weight = skin.boneWeights[v]; weight.weights[i] > 0) {
                const int bone = weight.bones[i];
                const Bounds point{skin.bindPoses[bone].MultiplyPoint(vertices[v].position), {}};
                if (pose.boneUsed[bone])
                    pose.boneBounds[bone].Encapsulate(point);
                else
                    pose.boneBounds[bone] = point;
                pose.boneUsed[bone] = true;
            }
}

namespace {

/// Bit for bit, as `memcmp` would, four words at a time where the processor offers it.
bool SameBits(const Matrix4& a, const Matrix4& b) {
#if defined(__SSE2__)
    const auto* x = reinterpret_cast<const __m128i*>(&a);
    const auto* y = reinterpret_cast<const __m128i*>(&b);
    __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(x), _mm_loadu_si128(y));
    for (int i = 1; i < 4; ++i)
        same = _mm_and_si128(same, _mm_cmpeq_epi32(_mm_loadu_si128(x + i), _mm_loadu_si128(y + i)));
    return _mm_movemask_epi8(same) == 0xFFFF;
#else
    return std::memcmp(&a, &b, sizeof(Matrix4)) == 0;
#endif
}

}  // namespace

bool SkinnedMeshRenderer::PoseChanged() const {
    Pose& pose = *m_pose;
    const Mesh& shared = *mesh;
    bool changed = pose.boundsOf != &shared || pose.boundsVersion != shared.Version();
    const auto sameBones = [&] {
        if (pose.inputBones.size() != bones.size())
            return false;
        for (std::size_t bone = 0; bone < bones.size(); ++bone)
            if (pose.inputBones[bone] != bones[bone].Get() || !(pose.inputHandles[bone] == bones[bone]))
                return false;
        return true;
    };
    const bool bonesKept = sameBones();
    if (!changed && pose.matrices && pose.inputPlacements == PlacementChanges() && bonesKept)
        return false;
    const std::size_t count = shared.Data().skin.bindPoses.size();
    // A bone whose world matrix was not made again since it was taken is where it was, unless it is another bone.
    const bool inputsKept = bonesKept && pose.inputs.size() == count + 1 && pose.inputChanges.size() == count;
    pose.wholePoseChanged = changed || !inputsKept;
    if (changed)
        MeasureBones(shared);
    pose.inputPlacements = PlacementChanges();
    if (!bonesKept) {
        pose.inputBones.resize(bones.size());
        std::ranges::transform(bones, pose.inputBones.begin(), [](const Ref<Transform>& bone) { return bone.Get(); });
        pose.inputHandles = bones;
    }
    // Compared bit for bit: the bounds and matrices are made again only when a bone or the renderer has moved.
    pose.inputs.resize(count + 1);
    pose.inputChanges.resize(count);
    pose.inputMoved.assign(count + 1, 0);
    const auto note = [&](std::size_t slot, const Matrix4& matrix) {
        if (!SameBits(pose.inputs[slot], matrix)) {
            pose.inputs[slot] = matrix;
            pose.inputMoved[slot] = 1;
            changed = true;
        }
    };
    note(count, GetTransform()->LocalToWorld());
    pose.wholePoseChanged = pose.wholePoseChanged || pose.inputMoved[count];
    for (std::size_t bone = 0; bone < count; ++bone) {
        const Transform* transform = bone < pose.inputBones.size() ? pose.inputBones[bone] : nullptr;
        if (!transform) {
            note(bone, pose.inputs[count] * shared.Data().skin.bindPoses[bone].Inverse());
            continue;
        }
        const std::uint32_t changes = transform->WorldChanges();
        if (inputsKept && pose.inputChanges[bone] == changes)
            continue;
        pose.inputChanges[bone] = changes;
        note(bone, transform->LocalToWorld());
    }
    return changed || !pose.matrices;
}

void SkinnedMeshRenderer::Repose() const {
    Pose& pose = *m_pose;
    if (pose.request == Pose::Request::Looked)
        return;
    if (pose.request == Pose::Request::Open)
        pose.request = Pose::Request::Looked;
    if (!PoseChanged())
        return;
    const MeshSkin& skin = mesh->Data().skin;
    const std::size_t count = skin.bindPoses.size();
    // A device may still hold the matrices of the frames before, so a few sets take turns; each is reused once it
    // has been let go of.
    const auto free = std::ranges::find_if(pose.sets, [](const auto& set) { return !set || set.use_count() == 1; });
    auto& chosen = free != pose.sets.end() ? *free : pose.sets[0];
    if (!chosen || chosen.use_count() > 1)
        chosen = std::make_shared<std::vector<Matrix4>>();
    // While the renderer stands still, only the bones that moved need their matrices and boxes made again; the rest
    // are those of the last set.
    const bool whole =
        pose.wholePoseChanged || !pose.matrices || pose.matrices->size() != count || pose.boneMin.size() != count;
    if (!whole && chosen != pose.matrices)
        *chosen = *pose.matrices;
    pose.matrices = chosen;
    // The renderer's inverse is kept while the renderer stands still.
    if (whole || pose.inputMoved[count])
        pose.worldToLocal = pose.inputs[count].Inverse();
    const Matrix4& worldToLocal = pose.worldToLocal;
    pose.matrices->resize(count);
    // Each bone's box is placed in the world by the bone alone, which spares a product of matrices for each.
    constexpr float FAR = std::numeric_limits<float>::max();
    pose.boneMin.resize(count);
    pose.boneMax.resize(count);
    for (std::size_t bone = 0; bone < count; ++bone) {
        if (!whole && !pose.inputMoved[bone])
            continue;
        (*pose.matrices)[bone] = worldToLocal * pose.inputs[bone] * skin.bindPoses[bone];
        Vector3 boneMin{FAR, FAR, FAR}, boneMax{-FAR, -FAR, -FAR};
        if (pose.boneUsed[bone])
            Grow(pose.inputs[bone], pose.boneBounds[bone], boneMin, boneMax);
        pose.boneMin[bone] = boneMin;
        pose.boneMax[bone] = boneMax;
    }
    Vector3 min{FAR, FAR, FAR}, max{-FAR, -FAR, -FAR};
    for (std::size_t bone = 0; bone < count; ++bone) {
        min = Vector3::Min(min, pose.boneMin[bone]);
        max = Vector3::Max(max, pose.boneMax[bone]);
    }
    if (!(min.x <= max.x)) {
        pose.bounds = localBounds;
        return;
    }
    Vector3 localMin{FAR, FAR, FAR}, localMax{-FAR, -FAR, -FAR};
    Grow(worldToLocal, Bounds::Between(min, max), localMin, localMax);
    pose.bounds = Bounds::Between(localMin, localMax);
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    const Mesh* shared = mesh.Get();
    if (!IsSkinned(shared, bones))
        return localBounds.extents != Vector3() || !shared ? localBounds : Shaped()->GetBounds();
    Repose();
    return m_pose->bounds;
}

const Ref<Mesh>& SkinnedMeshRenderer::Shaped() const {
    Pose& pose = *m_pose;
    if (!mesh || std::ranges::all_of(m_weights, [](float weight) { return weight == 0; }))
        return mesh;
    if (pose.shapedStale || !pose.shaped || pose.shapedFrom != mesh.Get() || pose.shapedVersion != mesh->Version()) {
        pose.shapedFrom = mesh.Get();
        pose.shapedVersion = mesh->Version();
        MeshData data = mesh->Data();
        data.ApplyBlendShapes(m_weights);
        data.skin.blendShapes.clear();
        if (!pose.shaped)
            pose.shaped = MakeRef<Mesh>();
        pose.shaped->SetData(data);
        pose.shapedStale = false;
    }
    return pose.shaped;
}

Ref<Mesh> SkinnedMeshRenderer::MeshFor(const Camera&) {
    return Shaped();
}

void SkinnedMeshRenderer::CollectDraws(const Camera* camera, std::vector<DrawItem>& items) {
    const std::size_t first = items.size();
    struct Held {
        Pose::Request& request;
        explicit Held(Pose::Request& state) : request(state) { request = Pose::Request::Open; }
        ~Held() { request = Pose::Request::None; }
    } held(m_pose->request);
    Renderer::CollectDraws(camera, items);
    AttachBones(items, first);
}

void SkinnedMeshRenderer::CollectShadowCasters(const Camera& camera, std::vector<DrawItem>& items) {
    const std::size_t first = items.size();
    Renderer::CollectShadowCasters(camera, items);
    AttachBones(items, first);
}

void SkinnedMeshRenderer::AttachBones(std::vector<DrawItem>& items, std::size_t first) {
    if (items.size() == first || !IsSkinned(mesh.Get(), bones))
        return;
    Repose();
    for (std::size_t i = first; i < items.size(); ++i)
        items[i].draw.bones = m_pose->matrices;
}

void SkinnedMeshRenderer::BakeMesh(const Ref<Mesh>& target) const {
    if (!target)
        throw ArgumentException("No mesh to bake into.", "target");
    if (!mesh) {
        target->SetData({});
        return;
    }
    MeshData data = mesh->Data();
    data.ApplyBlendShapes(m_weights);
    if (IsSkinned(mesh.Get(), bones)) {
        std::vector<Matrix4> matrices;
        BoneMatrices(*GetTransform(), bones, data.skin, matrices);
        for (std::size_t v = 0; v < data.vertices.size(); ++v)
            Skin(data.skin.boneWeights[v], matrices, data.vertices[v]);
        // Bones that turn the mesh inside out would leave its triangles facing in, as a draw with them would unless
        // it turned its culling round: the triangles and the bitangents are turned back.
        if (MeshSkin::Mirrors(matrices) && data.topology == MeshTopology::Triangles) {
            for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3)
                std::swap(data.indices[i + 1], data.indices[i + 2]);
            for (Vertex& vertex : data.vertices)
                vertex.tangent.w = -vertex.tangent.w;
        }
    }
    data.skin = {};
    target->SetData(data);
}

}  // namespace velk
