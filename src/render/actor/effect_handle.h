#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace velk::Quarv {

class EffectCtrlBase;

/// Names one effect instance of the effect manager. Controllers are pooled and reused under new guids, so a handle
/// reaches its controller only while the controller is alive and still carries `guid`; a handle may be kept, copied
/// and used as a key long after its effect has ended.
struct EffectHandle {
    std::uint32_t guid = 0;
    std::shared_ptr<EffectCtrlBase> effect;

    static EffectHandle Empty() { return {}; }
    bool IsEmpty() const { return guid == 0 && !effect; }
    /// The controller is there, alive, and still carries `guid`.
    bool IsAlive() const;
    /// The controller while `IsAlive`, else null.
    EffectCtrlBase* EffectSafe() const { return IsAlive() ? effect.get() : nullptr; }
    /// `EffectSafe`.
    operator EffectCtrlBase*() const { return EffectSafe(); }

    friend bool operator==(const EffectHandle& a, const EffectHandle& b) {
        return a.guid == b.guid && a.effect == b.effect;
    }
};

}  // namespace velk::Quarv

template <>
struct std::hash<velk::Quarv::EffectHandle> {
    std::size_t operator()(const velk::Quarv::EffectHandle& handle) const {
        return std::hash<std::uint32_t>()(handle.guid) ^ (std::hash<const void*>()(handle.effect.get()) << 1);
    }
};
