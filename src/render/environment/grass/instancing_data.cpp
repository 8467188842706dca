/*
 * Draws the instances of one detail type through indirect instanced draws, with records and
 * buffers kept per LOD and per batch. Init sizes everything from the LOD asset, Clear resets the
 * counts, and Draw uploads the records that the counts cover and issues one draw a batch. Each
 * batch draws with its own copy of the LOD's material, and the copies return to a free list when
 * the next Draw begins.
 */
#include "render/environment/grass/instancing_data.h"

#include "render/environment/grass/grass_data.h"
#include "runtime/graphics/rendering.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

const PropertyId& RecordBufferId() {
    static const PropertyId id("GrassPositionAndRotBuffer");
    return id;
}

/// What each batch's draw carries beside its material: nothing, since the area's values are on the material copy.
const PropertyBlock& NoProperties() {
    static const PropertyBlock none;
    return none;
}

}  // namespace

// Appends one entry per LOD to several parallel lists without emptying them, so it is meant to run
// once per object. `lod` must not be null.
void InstancingData::Init(const Ref<DetailLodData>& lod) {
    lodData = lod;
    maxSquareDistance = 0;
    for (const DetailLodSettings& settings : lod->lods) {
        auto& batches = positionAndRotList.emplace_back();
        auto& buffers = positionBufferList.emplace_back();
        for (int j = 0; j < BatchCount; ++j) {
            batches[static_cast<std::size_t>(j)] = std::make_unique<Batch>();
            buffers[static_cast<std::size_t>(j)] = {
                MakeRef<GpuBuffer>(GpuBufferKind::Constant, BatchSize, static_cast<int>(sizeof(Vector4))),
                MakeRef<GpuBuffer>(GpuBufferKind::Arguments, 1, static_cast<int>(sizeof(args)))};
        }
        materialPropertyBlock.emplace_back();
        // Squared distances spare a square root per lookup: a LOD ending at 20 is stored as 400.
        const float d = settings.distance * settings.distance;
        lodSquareDistances.push_back(d);
        maxSquareDistance = std::max(maxSquareDistance, d);
        count.push_back(0);
    }
}

int InstancingData::GetGrassDistance() const {
    if (lodData && GRASS_QUALITY >= 0 && static_cast<std::size_t>(GRASS_QUALITY) < lodData->grassDistance.size())
        return lodData->grassDistance[static_cast<std::size_t>(GRASS_QUALITY)];
    return defaultShowDistance;
}

// Takes a squared distance and returns the first LOD that ends beyond it, or -1 when none does.
// With ends at 20 and 50, 900 gives 1, exactly 400 also gives 1, and exactly 2500 gives -1.
int InstancingData::GetLodLevel(float sd) const {
    if (sd > maxSquareDistance)
        return -1;
    for (std::size_t i = 0; i < lodSquareDistances.size(); ++i)
        if (sd < lodSquareDistances[i])
            return static_cast<int>(i);
    return -1;
}

// Only the counts go back to zero; the old records stay in memory but are no longer drawn.
void InstancingData::Clear() {
    std::fill(count.begin(), count.end(), 0);
}

void InstancingData::Draw(int layer) {
    // Runs before the early return, so copies from the previous Draw are reclaimed even when there
    // is no LOD asset.
    SetBackUsingMat();
    if (!lodData)
        return;
    const std::size_t lods = std::min(lodData->lods.size(), count.size());
    for (std::size_t i = 0; i < lods; ++i) {
        const DetailLodSettings& lod = lodData->lods[i];
        if (!lod.material) {
            Log::Error("fatal!! grass material is null");
            continue;
        }
        Ref<Mesh> mesh = lod.mesh;
        // A quality outside the list draws the LOD's own mesh.
        const auto& alternatives = lodData->grassAlterNativeMeshes;
        if (i == 0 && lodData->grass && GRASS_QUALITY >= 0 &&
            static_cast<std::size_t>(GRASS_QUALITY) < alternatives.size())
            mesh = alternatives[static_cast<std::size_t>(GRASS_QUALITY)];
        if (!mesh)
            continue;
        int n = count[i];
        // Two and a half batches' worth of instances become two full draws and a half one.
        // Instances beyond BatchCount batches are not drawn.
        for (std::size_t j = 0; n > 0 && j < BatchCount; ++j) {
            const int c = std::min(n, BatchSize);
            // Each batch binds a different record buffer, so sharing one material between batches
            // would overwrite the earlier binding. The merge is repeated because a recycled copy
            // may last have served another LOD with the same material.
            const Ref<Material> material = GetMat(lod.material);
            // The area's values go on the batch's own copy, so that the draw carries no block to copy each frame.
            material->Merge(materialPropertyBlock[i]);
            const auto& [records, arguments] = positionBufferList[i][j];
            records->SetData(std::span<const Vector4>(*positionAndRotList[i][j]));
            material->SetBuffer(RecordBufferId(), records, 0, static_cast<std::size_t>(c) * sizeof(Vector4));
            // Indirect arguments in order: index count, instance count, then first index, base
            // vertex and first instance, all zero.
            args = {static_cast<std::uint32_t>(mesh->Data().indices.size()), static_cast<std::uint32_t>(c), 0, 0, 0};
            arguments->SetData(std::span<const std::uint32_t>(args));
            // The bounds are a huge fixed box around the world origin and do not follow the
            // instances.
            Rendering::DrawMeshInstancedIndirect(mesh, material, Bounds{{}, Vector3(50000, 50000, 50000)}, arguments, 0,
                                                 NoProperties(), layer, false, true, LightProbeUsage::BlendProbes);
            n -= c;
        }
    }
}

Ref<Material> InstancingData::GetMat(const Ref<Material>& material) {
    Ref<Material> copy = GetFromQueue(material);
    matUsing[material.Get()].push_back(copy);
    return copy;
}

// Clones only when no free copy is left, so the copies per source settle at the most batches that
// one Draw has needed.
Ref<Material> InstancingData::GetFromQueue(const Ref<Material>& material) {
    auto& free = matCache[material.Get()];
    if (free.empty())
        return material->Clone();
    Ref<Material> copy = std::move(free.back());
    free.pop_back();
    return copy;
}

void InstancingData::SetBackUsingMat() {
    for (auto& [source, using_] : matUsing) {
        auto& free = matCache[source];
        for (Ref<Material>& copy : using_)
            free.push_back(std::move(copy));
        // Without this, the moved-from entries would be pushed onto the free list again next time.
        using_.clear();
    }
}

// Frees the GPU buffers explicitly; the lists keep their entries, so Draw must not be called
// afterwards.
void InstancingData::OnDestroy() {
    for (auto& batches : positionBufferList)
        for (auto& [records, arguments] : batches) {
            if (records)
                records->Release();
            if (arguments)
                arguments->Release();
        }
}

}  // namespace velk
