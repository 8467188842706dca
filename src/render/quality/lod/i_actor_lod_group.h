#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/math/vector.h"

namespace velk::ZoEngine {
class IEntity;
}

namespace velk::Quarv {

/// The level-of-detail group of one actor, as its controller drives it.
class IActorLODGroup {
public:
    /// The entity that the group follows; it may go before the group.
    struct LodActorTransformParam {
        std::weak_ptr<ZoEngine::IEntity> entity;
    };

    struct Param {
        std::string pathBase;
        std::uint32_t flag = 0;
        Vector4 lodDistance;
        int lodCount = 0;
        int minLod = 0;
        float lodBias = 1;
        LodActorTransformParam transform;
    };

    virtual ~IActorLODGroup() = default;

    virtual bool Init(const Param& param) = 0;
    virtual void Destory() = 0;
    virtual void UpdateLodParams(int minLod, float lodBias) = 0;
    virtual int CurLodIndex() const = 0;
    virtual std::string GetAssetName(int lod) const = 0;
    virtual std::string GetAssetSuffix(int lod) const = 0;
};

}  // namespace velk::Quarv
