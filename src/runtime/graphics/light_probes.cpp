/*
 * Blends baked light and shadow occlusion from the probes nearest to a point. `RebuildAsync`
 * builds a grid on a worker and puts it to use through a post to the frame loop; until then, and
 * for points outside the grid, `GetInterpolatedProbe` scans all probes and gets the same answer.
 * Positions, baked light and occlusion are parallel arrays indexed by probe, so the setters refuse
 * input of another length. `BlendSceneProbes` applies the result to a draw's lighting, and
 * `CopyToBlock` writes a probe into a property block.
 */
#include "runtime/graphics/light_probes.h"

#include <algorithm>
#include <array>

#include "base/reflection/describe.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/worker_pool.h"

namespace velk {

/// A grid over the probes' box. Each cell lists every probe that may be among the nearest to a point inside it.
struct LightProbes::Index {
    Vector3 origin;
    Vector3 cellSize;
    std::array<int, 3> cells{1, 1, 1};
    // One list per cell, with x running fastest, then y, then z: in a 4 by 4 by 4 grid the cell
    // (1, 2, 3) is at (3 * 4 + 2) * 4 + 1 = 57. `BuildIndex` appends the lists in this order, so
    // its loops and the lookup must change together.
    std::vector<std::vector<int>> candidates;

    // Null for a point outside the grid. On an axis where all probes share one coordinate the cell
    // size is 0 and a point off that plane still gets a cell: its offset adds the same square to
    // each probe's distance, so the order of the nearest stays as it was.
    const std::vector<int>* CellAt(Vector3 point) const {
        std::array<int, 3> cell{};
        const Vector3 offset = point - origin;
        for (int axis = 0; axis < 3; ++axis) {
            const auto at = static_cast<std::size_t>(axis);
            // A point on the far face belongs to the last cell.
            cell[at] = cellSize[axis] > 0 ? Math::ToInt(std::floor(offset[axis] / cellSize[axis])) : 0;
            if (cell[at] == cells[at] && offset[axis] <= cellSize[axis] * static_cast<float>(cells[at]))
                --cell[at];
            if (cell[at] < 0 || cell[at] >= cells[at])
                return nullptr;
        }
        return &candidates[static_cast<std::size_t>((cell[2] * cells[1] + cell[1]) * cells[0] + cell[0])];
    }
};

namespace {

// How many probes a blend uses at most. The index is built for this number too, so both have to
// share the constant.
constexpr std::size_t BLENDED = 4;

// Distance from `point` to the nearest or farthest point of the box. On one axis with a box from 0
// to 2, a point at 5 gives low -5 and high 3, so the nearest is 3 and the farthest 5; a point at 1
// is inside and gives 0 and 1.
float BoxDistance(const Bounds& box, Vector3 point, bool farthest) {
    const auto along = [&](float low, float high) {
        return farthest ? std::max(std::abs(low), std::abs(high)) : std::max({low, high, 0.0f});
    };
    const Vector3 min = box.Min() - point, max = point - box.Max();
    return Vector3(along(min.x, max.x), along(min.y, max.y), along(min.z, max.z)).Magnitude();
}

// Needs at least one position, which `RebuildAsync` ensures. It works only on its argument, so it
// can run on a worker.
std::shared_ptr<const LightProbes::Index> BuildIndex(const std::vector<Vector3>& positions) {
    auto index = std::make_shared<LightProbes::Index>();
    Vector3 min = positions.front(), max = min;
    for (const Vector3 position : positions) {
        min = Vector3::Min(min, position);
        max = Vector3::Max(max, position);
    }
    // Aims at roughly one cell per probe. The cap holds the grid to 4096 cells, since each cell
    // costs a pass over all probes: 8000 probes, with a cube root of 20, still get 16 a side.
    const int side = std::clamp(Math::ToInt(std::cbrt(static_cast<float>(positions.size()))), 1, 16);
    index->origin = min;
    index->cellSize = (max - min) / static_cast<float>(side);
    for (int axis = 0; axis < 3; ++axis)
        index->cells[static_cast<std::size_t>(axis)] = index->cellSize[axis] > 0 ? side : 1;

    std::vector<float> farthest(positions.size());
    for (int z = 0; z < index->cells[2]; ++z)
        for (int y = 0; y < index->cells[1]; ++y)
            for (int x = 0; x < index->cells[0]; ++x) {
                const Vector3 low =
                    min + Vector3::Scale(index->cellSize,
                                         Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
                const Bounds box = Bounds::Between(low, low + index->cellSize);
                // Any point of the cell has at least BLENDED probes within `reach`, so no farther one can be among
                // its nearest.
                for (std::size_t i = 0; i < positions.size(); ++i)
                    farthest[i] = BoxDistance(box, positions[i], true);
                const std::size_t kth = std::min(BLENDED, positions.size()) - 1;
                // This reorders `farthest`, so its entries no longer belong to probe `i`
                // afterwards; that is why it is refilled for each cell. With 3 probes `kth` is 2,
                // `reach` is the largest distance and the cell lists them all.
                std::nth_element(farthest.begin(), farthest.begin() + static_cast<std::ptrdiff_t>(kth), farthest.end());
                const float reach = farthest[kth];
                auto& cell = index->candidates.emplace_back();
                // The comparison includes equality, so the probes that define `reach` are
                // themselves listed and no cell is empty. Indices go in ascending, the order of
                // the full scan, so ties are settled the same way with and without the index.
                for (std::size_t i = 0; i < positions.size(); ++i)
                    if (BoxDistance(box, positions[i], false) <= reach)
                        cell.push_back(static_cast<int>(i));
            }
    return index;
}

}  // namespace

VELK_REGISTER_TYPE(LightProbes, "LightProbes").Base<Asset>();

// The other arrays are sized from `m_positions`, which is declared before them, because the
// parameter has already been moved from.
LightProbes::LightProbes(std::vector<Vector3> positions)
    : m_positions(std::move(positions)), m_baked(m_positions.size()), m_occlusion(m_positions.size(), {1, 1, 1, 1}) {}

void LightProbes::SetBaked(std::span<const SphericalHarmonics> probes) {
    if (probes.size() != m_positions.size())
        throw ArgumentException("There must be one baked probe for each position.", "probes");
    m_baked.assign(probes.begin(), probes.end());
}

std::vector<float> LightProbes::BakedCoefficients() const {
    std::vector<float> coefficients;
    coefficients.reserve(m_baked.size() * SphericalHarmonics::FLOATS);
    for (const SphericalHarmonics& probe : m_baked)
        coefficients.insert(coefficients.end(), probe.values.begin(), probe.values.end());
    return coefficients;
}

void LightProbes::SetBakedCoefficients(std::span<const float> coefficients) {
    if (coefficients.size() != m_positions.size() * SphericalHarmonics::FLOATS)
        throw ArgumentException("A baked probe has 27 coefficients.", "coefficients");
    // Probe `i` starts at `i` times 27, so probe 2 takes the floats 54 to 80.
    for (std::size_t i = 0; i < m_baked.size(); ++i)
        std::copy_n(coefficients.begin() + static_cast<std::ptrdiff_t>(i * SphericalHarmonics::FLOATS),
                    SphericalHarmonics::FLOATS, m_baked[i].values.begin());
}

void LightProbes::SetOcclusion(std::span<const Vector4> occlusion) {
    if (occlusion.size() != m_positions.size())
        throw ArgumentException("There must be one occlusion for each probe.", "occlusion");
    m_occlusion.assign(occlusion.begin(), occlusion.end());
}

void LightProbes::GetInterpolatedProbe(Vector3 position, SphericalHarmonics& probe, Vector4& occlusion) const {
    probe = {};
    occlusion = {1, 1, 1, 1};
    if (m_positions.empty())
        return;

    // The nearest few, by squared distance; the index narrows the search. The positions are fixed when the probes are
    // made, so an index built from them stays right (comparing them on every call cost a pass over all probes).
    std::array<std::pair<float, int>, BLENDED> nearest;
    std::size_t found = 0;
    const auto consider = [&](int i) {
        const float distance = (m_positions[static_cast<std::size_t>(i)] - position).SqrMagnitude();
        if (found < BLENDED) {
            nearest[found++] = {distance, i};
        } else if (distance < std::ranges::max(nearest).first) {
            *std::ranges::max_element(nearest) = {distance, i};
        }
    };
    const std::vector<int>* cell = m_index ? m_index->CellAt(position) : nullptr;
    if (cell) {
        for (const int i : *cell)
            consider(i);
    } else {
        for (int i = 0; i < Count(); ++i)
            consider(i);
    }

    // Only the first `found` entries count: the unused ones are zeroed pairs and would pass for a
    // probe at distance 0.
    const auto closest = std::min_element(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(found));
    // The limit is on the squared distance, so it means 0.00001 units. Taking the probe as it is
    // also keeps the weights below from dividing by zero.
    if (closest->first < 1e-10f) {
        probe = m_baked[static_cast<std::size_t>(closest->second)];
        occlusion = m_occlusion[static_cast<std::size_t>(closest->second)];
        return;
    }
    float total = 0;
    // The ones set above are the answer without probes; a weighted sum has to start from zero.
    occlusion = {};
    for (std::size_t i = 0; i < found; ++i) {
        // The stored distance is already squared, so the weight is the inverse square: probes at
        // distances 1 and 2 weigh 1 and 0.25, which are shares of 0.8 and 0.2 after the division
        // by `total`.
        const float weight = 1 / nearest[i].first;
        total += weight;
        probe = probe + m_baked[static_cast<std::size_t>(nearest[i].second)] * weight;
        occlusion = occlusion + m_occlusion[static_cast<std::size_t>(nearest[i].second)] * weight;
    }
    probe = probe * (1 / total);
    occlusion = occlusion / total;
}

void LightProbes::RebuildAsync(Action<> done) {
    if (m_positions.empty()) {
        m_index.reset();
        if (done)
            FrameLoop::Post(done);
        return;
    }
    // A count rather than a flag, because a second rebuild may start before the first has
    // finished.
    ++m_rebuilding;
    struct State {
        std::vector<Vector3> positions;
        std::shared_ptr<const Index> index;
    };
    // The worker gets its own copy of the positions and hands the index back through the same
    // state, so it doesn't touch the asset's members.
    auto state = std::make_shared<State>(State{m_positions, {}});
    const Ref<LightProbes> self(this);
    WorkerPool::Run([state, self, done](const std::stop_token&) {
        state->index = BuildIndex(state->positions);
        // Members change only in this posted step, not on the worker. If `self` is empty by then,
        // the index is dropped and `done` isn't called.
        FrameLoop::Post([state, self, done] {
            if (!self)
                return;
            self->m_index = state->index;
            --self->m_rebuilding;
            if (done)
                done();
        });
    });
}

void LightProbes::CopyToBlock(const SphericalHarmonics& probe, Vector4 occlusion, PropertyBlock& block) {
    static const PropertyId HARMONICS = "_ProbeSH", OCCLUSION = "_ProbeOcclusion", HAS_PROBE = "_HasProbe";
    block.SetVectorArray(HARMONICS, Lighting::ShaderHarmonics(probe));
    block.SetVector(OCCLUSION, occlusion);
    block.SetFloat(HAS_PROBE, 1);
}

// Without probes `lighting` is left untouched. Without a current pipeline asset the blended
// occlusion is kept; only an asset with mixed lighting off resets it to ones.
void LightProbes::BlendSceneProbes(Vector3 position, ObjectLighting& lighting) {
    if (!scene || scene->Count() == 0)
        return;
    SphericalHarmonics probe;
    scene->GetInterpolatedProbe(position, probe, lighting.probeOcclusion);
    lighting.probe = probe;
    // What the probes baked of the lights' shadows counts only where the pipeline mixes baked and real-time light;
    // without it the lights are real-time alone.
    if (const RenderPipelineAsset* pipeline = RenderPipelineAsset::current.Get();
        pipeline && !pipeline->m_MixedLightingSupported)
        lighting.probeOcclusion = {1, 1, 1, 1};
}

}  // namespace velk
