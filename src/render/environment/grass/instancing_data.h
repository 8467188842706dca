#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/math/vector.h"
#include "runtime/graphics/resources/gpu_buffer.h"
#include "runtime/graphics/resources/property_block.h"
#include "runtime/scene/ref.h"

namespace velk {

class DetailLodData;
class Material;
class Mesh;

/// One detail type of one grass area: the instance records that the item tree appends each frame, and their
/// indirect draws in batches of 512, each with its own constant buffer and material copy.
class InstancingData {
public:
    /// Grass quality: an index into `grassDistance` and `grassAlterNativeMeshes`, set by the quality settings.
    static inline int GRASS_QUALITY = 0;
    static constexpr int defaultShowDistance = 110;
    static constexpr int BatchSize = 512;
    static constexpr int BatchCount = 2;

    /// A position and two 16-bit numbers stored as floats; the grass path does not use it.
    struct InstancingDataBuffer {
        Vector3 p;
        float w = 0;
        float e = 0;
    };

    using Batch = std::array<Vector4, BatchSize>;

    InstancingData() = default;
    InstancingData(const InstancingData&) = delete;
    InstancingData& operator=(const InstancingData&) = delete;
    ~InstancingData() { OnDestroy(); }

    void Init(const Ref<DetailLodData>& lodData);
    int lodCount() const { return static_cast<int>(lodSquareDistances.size()); }

    int GetGrassDistance() const;
    int GetLodLevel(float squareDistance) const;

    /// Every LOD's count back to 0.
    void Clear();
    void Draw(int layer);

    Ref<Material> GetMat(const Ref<Material>& material);
    Ref<Material> GetFromQueue(const Ref<Material>& material);
    /// The copies handed out in the last frame go back to their free queues.
    void SetBackUsingMat();
    /// Releases every GPU buffer.
    void OnDestroy();

    /// Appends a record to LOD 0; false once 1024 are there.
    bool Append(Vector4 record) {
        int& c = count[0];
        if (c + 1 > BatchSize * BatchCount)
            return false;
        (*positionAndRotList[0][static_cast<std::size_t>(c / BatchSize)])[static_cast<std::size_t>(c % BatchSize)] =
            record;
        ++c;
        return true;
    }

    float maxSquareDistance = 0;
    std::vector<float> lodSquareDistances;
    Ref<DetailLodData> lodData;
    /// Per LOD: the records of batch 0 and batch 1.
    std::vector<std::array<std::unique_ptr<Batch>, BatchCount>> positionAndRotList;
    /// Per LOD and batch: the constant buffer of 512 records and the arguments of one draw.
    std::vector<std::array<std::pair<Ref<GpuBuffer>, Ref<GpuBuffer>>, BatchCount>> positionBufferList;
    std::vector<int> count;
    std::vector<PropertyBlock> materialPropertyBlock;
    std::unordered_map<const Material*, std::vector<Ref<Material>>> matCache;
    std::unordered_map<const Material*, std::vector<Ref<Material>>> matUsing;
    std::array<std::uint32_t, 5> args{};
};

}  // namespace velk
