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
#include "runtime/scene/lifetimes.h"
#include "runtime/scene/placement_changes.h"
#include "runtime/scene/transform.h"

namespace velk {

/// What the present pose makes of the mesh, kept between frames so that a warm frame allocates nothing. What a
/// frame's look at the bones walks lies together, in arrays in the bones' order.
struct SkinnedMeshRenderer::Pose {
    /// A bone's box in the world, each corner with a spare lane so that four lanes take it at once.
    struct alignas(16) WorldBox {
        float min[4], max[4];
    };

    /// The sets that draws are given. A device may still hold those of the frames before, so they take turns; the
    /// present one is made again in place while no one else holds it.
    std::array<std::shared_ptr<std::vector<Matrix4>>, 3> sets;
    /// The index of the present set in `sets`; -1 before the first pose.
    int current = -1;
    /// The shared mesh with the blend shapes applied; empty while all weights are 0.
    Ref<Mesh> shaped;
    bool shapedStale = true;
    const Mesh* shapedFrom = nullptr;
    std::uint64_t shapedVersion = 0;
    /// For each bone, what its vertices fill, in the bone's own space; and the mesh that they were measured on.
    std::vector<Bounds> boneBounds;
    std::vector<bool> boneUsed;
    const Mesh* boundsOf = nullptr;
    std::uint64_t boundsVersion = 0;
    /// A bone that a handle led to, with the place of its count of invalidations and that count when its matrix in
    /// `inputs` was taken. The counts of bones made together lie together, so a look at the bones that stood still
    /// reads a few lines of memory rather than each bone's own.
    struct Look {
        const Transform* transform;
        const std::uint32_t* invalidations;
        std::uint32_t seen;
        std::uint32_t bone;
    };

    /// The bone list as it was when its handles were last followed, and the transforms that they led to then, in
    /// the order of the bind poses; a missing bone has none. They stand while the list is the same and no object
    /// has been retired.
    std::vector<Ref<Transform>> listed;
    std::vector<Look> looks;
    std::uint64_t resolvedRetirements = 0;
    /// What the matrices and bounds were made from: each bone's world matrix, and the renderer's with its inverse.
    std::vector<Matrix4> inputs;
    Matrix4 placed;
    Matrix4 worldToLocal;
    /// The count of placement changes when the bones were last looked at: while it stands, no bone has moved.
    std::uint64_t inputPlacements = 0;
    /// The bones whose world matrices changed at the last look.
    std::vector<std::uint32_t> moved;
    /// Each bone's box in the world; an unused bone's holds nothing.
    std::vector<WorldBox> boxes;
    /// The box round each run of `RUN` bones' boxes, so that a move of a few bones unites only their runs again.
    static constexpr std::size_t RUN = 8;
    std::vector<WorldBox> runs;
    /// While one request for draws is under way nothing moves, so its bounds and draws look at the pose once.
    enum class Request : std::uint8_t { None, Open, Looked } request = Request::None;
    /// In the renderer's space.
    Bounds bounds;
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

/// Whether the two lists hold the same handles, which compare by the object's identity alone: the bytes of one
/// handle are its identity, so the lists compare as a block of memory.
bool SameHandles(const std::vector<Ref<Transform>>& a, const std::vector<Ref<Transform>>& b) {
    static_assert(sizeof(Ref<Transform>) == sizeof(void*));
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(static_cast<const void*>(a.data()), static_cast<const void*>(b.data()),
                                     a.size() * sizeof(Ref<Transform>)) == 0);
}

#if defined(__SSE2__)
__m128 Load(const Vector4& v) {
    return _mm_loadu_ps(&v.x);
}

/// `a` times the column `b`, summed in the order that `Matrix4`'s own product sums, so the two agree bit for bit.
__m128 Times(const __m128 (&a)[4], const Vector4& b) {
    __m128 sum = _mm_mul_ps(a[0], _mm_set1_ps(b.x));
    sum = _mm_add_ps(sum, _mm_mul_ps(a[1], _mm_set1_ps(b.y)));
    sum = _mm_add_ps(sum, _mm_mul_ps(a[2], _mm_set1_ps(b.z)));
    return _mm_add_ps(sum, _mm_mul_ps(a[3], _mm_set1_ps(b.w)));
}
#endif

/// `a * b * c`, four lanes at a time where the processor offers it.
void Product(const Matrix4& a, const Matrix4& b, const Matrix4& c, Matrix4& into) {
#if defined(__SSE2__)
    const __m128 left[4] = {Load(a.columns[0]), Load(a.columns[1]), Load(a.columns[2]), Load(a.columns[3])};
    const __m128 middle[4] = {Times(left, b.columns[0]), Times(left, b.columns[1]), Times(left, b.columns[2]),
                              Times(left, b.columns[3])};
    for (int column = 0; column < 4; ++column)
        _mm_storeu_ps(&into.columns[column].x, Times(middle, c.columns[column]));
#else
    into = a * b * c;
#endif
}

/// The world box of a bone's box in its own space, as `Grow` makes it.
void PlaceBox(const Matrix4& m, const Bounds& box, float (&min)[4], float (&max)[4]) {
#if defined(__SSE2__)
    const __m128 columns[4] = {Load(m.columns[0]), Load(m.columns[1]), Load(m.columns[2]), Load(m.columns[3])};
    const __m128 center = Times(columns, Vector4(box.center, 1));
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const Vector3 e = box.extents;
    __m128 half = _mm_mul_ps(_mm_and_ps(columns[0], magnitude), _mm_set1_ps(e.x));
    half = _mm_add_ps(half, _mm_mul_ps(_mm_and_ps(columns[1], magnitude), _mm_set1_ps(e.y)));
    half = _mm_add_ps(half, _mm_mul_ps(_mm_and_ps(columns[2], magnitude), _mm_set1_ps(e.z)));
    _mm_store_ps(min, _mm_sub_ps(center, half));
    _mm_store_ps(max, _mm_add_ps(center, half));
#else
    constexpr float FAR = std::numeric_limits<float>::max();
    Vector3 low{FAR, FAR, FAR}, high{-FAR, -FAR, -FAR};
    Grow(m, box, low, high);
    min[0] = low.x, min[1] = low.y, min[2] = low.z, min[3] = 0;
    max[0] = high.x, max[1] = high.y, max[2] = high.z, max[3] = 0;
#endif
}

/// The box round `count` boxes; one that holds nothing when there are none.
template <class WorldBox>
void Unite(const WorldBox* box, std::size_t count, WorldBox& into) {
    constexpr float FAR = std::numeric_limits<float>::max();
#if defined(__SSE2__)
    // Two pairs of lanes take turns, so that each waits less for the last. A lane's minimum and maximum give their
    // second operand where either is not a number, so the box comes first: a bone placed nowhere (NaN) is passed
    // over, as `Vector3::Min` and `Max` pass it over, rather than wiping out the bones before it.
    __m128 low = _mm_set1_ps(FAR), high = _mm_set1_ps(-FAR), otherLow = low, otherHigh = high;
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) {
        low = _mm_min_ps(_mm_load_ps(box[i].min), low);
        high = _mm_max_ps(_mm_load_ps(box[i].max), high);
        otherLow = _mm_min_ps(_mm_load_ps(box[i + 1].min), otherLow);
        otherHigh = _mm_max_ps(_mm_load_ps(box[i + 1].max), otherHigh);
    }
    if (i < count) {
        low = _mm_min_ps(_mm_load_ps(box[i].min), low);
        high = _mm_max_ps(_mm_load_ps(box[i].max), high);
    }
    _mm_store_ps(into.min, _mm_min_ps(otherLow, low));
    _mm_store_ps(into.max, _mm_max_ps(otherHigh, high));
#else
    // A bone placed nowhere (NaN) is passed over: `std::min` and `std::max` keep their first operand then.
    std::ranges::fill(into.min, FAR);
    std::ranges::fill(into.max, -FAR);
    for (std::size_t i = 0; i < count; ++i)
        for (int lane = 0; lane < 4; ++lane) {
            into.min[lane] = std::min(into.min[lane], box[i].min[lane]);
            into.max[lane] = std::max(into.max[lane], box[i].max[lane]);
        }
#endif
}

}  // namespace

void SkinnedMeshRenderer::Repose() const {
    Pose& pose = *m_pose;
    if (pose.request == Pose::Request::Looked)
        return;
    if (pose.request == Pose::Request::Open)
        pose.request = Pose::Request::Looked;
    const Mesh& shared = *mesh;
    const std::uint64_t placements = PlacementChanges();
    const std::uint64_t retirements = Lifetimes::Retirements();
    const bool sameMesh = pose.boundsOf == &shared && pose.boundsVersion == shared.Version();
    const bool sameBones = pose.resolvedRetirements == retirements && SameHandles(pose.listed, bones);
    // While nothing anywhere has moved, the pose stands.
    if (pose.current >= 0 && sameMesh && sameBones && pose.inputPlacements == placements)
        return;
    pose.inputPlacements = placements;
    const MeshSkin& skin = shared.Data().skin;
    const std::size_t count = skin.bindPoses.size();
    if (!sameMesh)
        MeasureBones(shared);
    // The handles are followed once for as long as they lead where they did.
    if (!sameMesh || !sameBones) {
        pose.listed = bones;
        pose.resolvedRetirements = retirements;
        pose.looks.clear();
        for (std::size_t bone = 0; bone < std::min(count, bones.size()); ++bone)
            if (const Transform* transform = bones[bone].Get())
                pose.looks.push_back({transform, &transform->Invalidations(), 0, static_cast<std::uint32_t>(bone)});
    }
    // A new mesh, other bones or a move of the renderer makes every matrix and box again; otherwise only those of
    // the bones whose placements went stale since and came out otherwise.
    bool whole = pose.current < 0 || !sameMesh || !sameBones;
    if (const Matrix4& placed = GetTransform()->LocalToWorld(); whole || !SameBits(pose.placed, placed)) {
        pose.placed = placed;
        pose.worldToLocal = placed.Inverse();
        whole = true;
    }
    pose.moved.clear();
    Matrix4* inputs = pose.inputs.data();
    if (whole) {
        pose.inputs.resize(count);
        inputs = pose.inputs.data();
        auto look = pose.looks.begin();
        for (std::size_t bone = 0; bone < count; ++bone) {
            if (look != pose.looks.end() && look->bone == bone) {
                look->seen = *look->invalidations;
                inputs[bone] = look->transform->LocalToWorld();
                ++look;
            } else {
                // A missing bone keeps its vertices at rest.
                inputs[bone] = pose.placed * skin.bindPoses[bone].Inverse();
            }
        }
    } else {
        for (Pose::Look& look : pose.looks) {
            if (*look.invalidations == look.seen)
                continue;
            look.seen = *look.invalidations;
            if (const Matrix4& world = look.transform->LocalToWorld(); !SameBits(inputs[look.bone], world)) {
                inputs[look.bone] = world;
                pose.moved.push_back(look.bone);
            }
        }
    }
    if (!whole && pose.moved.empty())
        return;

    // The present set is made again in place when no draw holds it any more; otherwise a free one takes over from
    // it, and a new one when none is free.
    if (pose.current < 0 || pose.sets[pose.current].use_count() > 1) {
        const auto free = std::ranges::find_if(pose.sets, [](const auto& set) { return !set || set.use_count() == 1; });
        const int chosen = free != pose.sets.end() ? static_cast<int>(free - pose.sets.begin())
                                                   : (pose.current + 1) % static_cast<int>(pose.sets.size());
        auto& set = pose.sets[chosen];
        if (!set || set.use_count() > 1)
            set = std::make_shared<std::vector<Matrix4>>();
        if (!whole)
            *set = *pose.sets[pose.current];
        pose.current = chosen;
    }
    std::vector<Matrix4>& matrices = *pose.sets[pose.current];
    matrices.resize(count);
    pose.boxes.resize(count);
    constexpr float FAR = std::numeric_limits<float>::max();
    const auto repose = [&](std::size_t bone) {
        Product(pose.worldToLocal, pose.inputs[bone], skin.bindPoses[bone], matrices[bone]);
        Pose::WorldBox& box = pose.boxes[bone];
        // Each bone's box is placed in the world by the bone alone, which spares a product of matrices for each.
        if (pose.boneUsed[bone]) {
            PlaceBox(pose.inputs[bone], pose.boneBounds[bone], box.min, box.max);
        } else {
            std::ranges::fill(box.min, FAR);
            std::ranges::fill(box.max, -FAR);
        }
    };
    if (whole) {
        for (std::size_t bone = 0; bone < count; ++bone)
            repose(bone);
    } else {
        for (const std::uint32_t bone : pose.moved)
            repose(bone);
    }

    // The bounds hold every bone's box: the runs of the bones that moved are united again, then the runs.
    const std::size_t runCount = (count + Pose::RUN - 1) / Pose::RUN;
    const auto uniteRun = [&](std::size_t run) {
        const std::size_t first = run * Pose::RUN;
        Unite(pose.boxes.data() + first, std::min(Pose::RUN, count - first), pose.runs[run]);
    };
    if (whole || pose.runs.size() != runCount) {
        pose.runs.resize(runCount);
        for (std::size_t run = 0; run < runCount; ++run)
            uniteRun(run);
    } else {
        std::size_t last = runCount;
        for (const std::uint32_t bone : pose.moved)
            if (const std::size_t run = bone / Pose::RUN; run != last)
                uniteRun(last = run);
    }
    Pose::WorldBox all;
    Unite(pose.runs.data(), runCount, all);
    const Vector3 min{all.min[0], all.min[1], all.min[2]}, max{all.max[0], all.max[1], all.max[2]};
    if (!(min.x <= max.x)) {
        pose.bounds = localBounds;
        return;
    }
    Vector3 localMin{FAR, FAR, FAR}, localMax{-FAR, -FAR, -FAR};
    Grow(pose.worldToLocal, Bounds::Between(min, max), localMin, localMax);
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
        items[i].draw.bones = m_pose->sets[m_pose->current];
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
