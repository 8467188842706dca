#pragma once

#include <cstdint>

namespace velk::Quarv {

class EffectMgrBase;

/// One pooled effect instance of the effect manager: its guid, flags and hiding reasons. The manager hands it out
/// under a new guid each time it is reused, so callers reach it through `EffectHandle::EffectSafe`. Main thread only.
class EffectCtrlBase {
public:
    /// Owner bits of `CreateEffectParam::flag`.
    enum Flag : std::uint32_t { IsSelf = 0x10000, IsPlayer = 0x20000, IsNPC = 0x40000, IsScene = 0x80000 };

    virtual ~EffectCtrlBase() = default;

    std::uint32_t GetGuid() const { return m_Guid; }
    std::uint32_t GetFlag() const { return m_Flag; }
    bool IsAlive() const { return m_Alive; }

    /// Hiding sets the `flag` bits, showing clears them; it shows while none is set.
    void SetVisible(bool visible, std::uint32_t flag);
    /// None of the `mask` bits is set.
    bool IsVisible(std::uint32_t mask) const { return (m_InvisibleMask & mask) == 0; }

    /// Ends the instance at once; it is no longer alive.
    virtual void StopAndDestroy() { m_Alive = false; }
    /// Lets it run out.
    virtual void Stop() {}

protected:
    friend class EffectMgrBase;

    /// The effect is shown or hidden now.
    virtual void OnVisibleChanged(bool /*visible*/) {}

    std::uint32_t m_Guid = 0;
    std::uint32_t m_Flag = 0;
    std::uint32_t m_InvisibleMask = 0;
    bool m_Alive = false;
};

}  // namespace velk::Quarv
