#pragma once

#include <cstdint>
#include <memory>

namespace velk::Quarv {

class EffectCtrlBase;

/// Names one effect instance. Controllers are reused, so it is good only while `effect` still carries `guid`.
struct EffectHandle {
    std::uint32_t guid = 0;
    std::shared_ptr<EffectCtrlBase> effect;
};

}  // namespace velk::Quarv
