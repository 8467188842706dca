#pragma once

#include <cstdint>
#include <memory>

namespace velk::Quarv {

class EffectCtrlBase;

/// Names one effect instance. Controllers are reused, so it is good only while `effect` still carries `guid`.
struct EffectHandle {
    std::uint32_t guid = 0;
    std::shared_ptr<EffectCtrlBase> effect;

    static EffectHandle Empty() { return {}; }
    bool IsEmpty() const { return guid == 0 && !effect; }
    /// The controller is there, alive, and still carries `guid`.
    bool IsAlive() const;
    /// The controller while `IsAlive`, else null.
    EffectCtrlBase* EffectSafe() const { return IsAlive() ? effect.get() : nullptr; }
};

}  // namespace velk::Quarv
