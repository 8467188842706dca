#pragma once

#include <utility>

namespace velk::ZoEngine {
class IResLoader;
}  // namespace velk::ZoEngine

namespace velk::ZoGUI {

/// Owns one load's handle and releases it exactly once: when told to, or else when it goes itself. That covers an
/// object that was never active, which is not told of its destruction.
class HeldLoader {
public:
    HeldLoader() = default;
    HeldLoader(const HeldLoader&) = delete;
    HeldLoader& operator=(const HeldLoader&) = delete;
    ~HeldLoader() { Release(); }

    explicit operator bool() const { return m_loader; }

    /// Release the last one before starting the load. Whatever is held by the time `loader` arrives was then started
    /// by its own callback, and is newer: that one is kept.
    void Hold(ZoEngine::IResLoader* loader);
    ZoEngine::IResLoader* Take() { return std::exchange(m_loader, nullptr); }

    /// With the toolkit's delay. False when nothing was held.
    bool Release();
    bool Release(float delay);

private:
    ZoEngine::IResLoader* m_loader = nullptr;
};

}  // namespace velk::ZoGUI
