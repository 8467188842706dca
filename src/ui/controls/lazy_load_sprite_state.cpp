/*
 * Loads the sprites named for a control's states and hands them over together. SLOTS ties each
 * name to its handle and to its place in spriteState, so that one loop serves all states. Every
 * finished slot raises index, and the callback runs once index reaches the size of the table.
 */
#include "ui/controls/lazy_load_sprite_state.h"

#include "base/call_if_set.h"
#include "base/reflection/describe.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(SpriteNameState, "ZoGUI.SpriteNameState")
    .Field("highlightedSpriteName", &SpriteNameState::highlightedSpriteName)
    .Field("pressedSpriteName", &SpriteNameState::pressedSpriteName)
    .Field("selectedSpriteName", &SpriteNameState::selectedSpriteName)
    .Field("disabledSpriteName", &SpriteNameState::disabledSpriteName);

struct LazyLoadSpriteState::Slot {
    std::string SpriteNameState::*name;
    HeldLoader LazyLoadSpriteState::*loader;
    Ref<Sprite> SpriteState::*sprite;
};

const LazyLoadSpriteState::Slot LazyLoadSpriteState::SLOTS[] = {
    {&SpriteNameState::highlightedSpriteName, &LazyLoadSpriteState::highResLoader, &SpriteState::highlighted},
    {&SpriteNameState::pressedSpriteName, &LazyLoadSpriteState::pressResLoader, &SpriteState::pressed},
    {&SpriteNameState::selectedSpriteName, &LazyLoadSpriteState::selectResLoader, &SpriteState::selected},
    {&SpriteNameState::disabledSpriteName, &LazyLoadSpriteState::disabledResLoader, &SpriteState::disabled},
};

void LazyLoadSpriteState::Init(const SpriteNameState& state, Action<const SpriteState&> action) {
    // Drops the handles and sprites of an earlier use before the count starts again.
    releaseAsset();
    callback = std::move(action);
    index = 0;
    for (const Slot& slot : SLOTS) {
        // The slot is an entry of a static table, so this reference stays valid when a load ends
        // after Init has returned.
        const auto finish = [this, &slot](const std::string&, const Ref<Object>& asset) {
            // An asset that is not a sprite leaves this place empty but is still counted.
            spriteState.*slot.sprite = asset.As<Sprite>();
            ++index;
            IsLoaded();
        };
        // Empty names are counted at once: if only the pressed sprite is named, they add 3 to
        // index, and its load adds the fourth.
        if (const std::string& name = state.*slot.name; name.empty())
            finish(name, {});
        else
            (this->*slot.loader)
                .Hold(ZoGUITools::LoadAssetAction(name, TypeOf<Sprite>(), finish, ZoEngine::LoadPriority::Prior));
    }
}

void LazyLoadSpriteState::Release() {
    // The pool clears it only later, and its control may be gone by then.
    callback = nullptr;
    releaseAsset();
    ReferencePool::Release(this);
}

void LazyLoadSpriteState::Clear() {
    index = 0;
    callback = nullptr;
}

void LazyLoadSpriteState::IsLoaded() {
    if (index >= std::ssize(SLOTS))
        CallIfSet(callback, SpriteState(spriteState));
}

void LazyLoadSpriteState::releaseAsset() {
    for (const Slot& slot : SLOTS)
        (this->*slot.loader).Release();
    spriteState = {};
}

}  // namespace velk::ZoGUI
