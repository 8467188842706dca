#pragma once

#include <array>
#include <string>

namespace velk::Quarv {

/// What the manager knows of one effect template, shared by all its instances. Callers that obtain it through
/// `EffectMgrBase::FindProto` may change it before creating instances.
class EffectProtoBase {
public:
    virtual ~EffectProtoBase() = default;

    /// The template path, also the key.
    std::string pathBase;
    /// Caps the live instances when positive (see `EffectSubMgr::CalculateEffectLimit`); -1 is unlimited and
    /// uncounted.
    int limit = -1;
    int lodCount = 3;
    /// Switch distance of each level.
    std::array<float, 4> lodDistance{};
    /// Cost of one instance at each level.
    std::array<float, 4> lodOverhead{};
    /// Negative for a looping effect.
    int approximateTime = 5000;
};

}  // namespace velk::Quarv
