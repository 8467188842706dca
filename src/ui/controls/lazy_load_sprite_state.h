#pragma once

#include "app/support/reference_pool.h"
#include "runtime/ui/controls/selectable.h"
#include "ui/controls/held_loader.h"

namespace velk::ZoGUI {

/// The names of a control's sprites; any may be empty.
struct SpriteNameState {
    std::string highlightedSpriteName;
    std::string pressedSpriteName;
    std::string selectedSpriteName;
    std::string disabledSpriteName;
};

/// Loads the sprites of a control's states. It comes from `ReferencePool`.
class LazyLoadSpriteState final : public IReference {
public:
    /// Calls `action` once every named sprite has arrived or failed; inside this call when none is named.
    void Init(const SpriteNameState& state, Action<const SpriteState&> action);
    /// Gives the sprites back and returns to the pool.
    void Release();
    void Clear() override;

private:
    struct Slot;
    static const Slot SLOTS[];

    void IsLoaded();
    void releaseAsset();

    SpriteState spriteState;
    /// The number of finished slots.
    int index = 0;
    Action<const SpriteState&> callback;
    HeldLoader highResLoader, pressResLoader, selectResLoader, disabledResLoader;
};

}  // namespace velk::ZoGUI
