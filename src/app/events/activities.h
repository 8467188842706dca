/*
 * Declares hooks for several game activities as static members, so code can raise or answer one
 * without knowing the other side. Being inline, each hook is one object shared by the whole
 * program and needs no definition in a source file.
 */
#pragma once

#include "app/events/tables.h"
#include "base/value.h"

namespace velk::ZoEGame::Events {

struct DemonTower {
    static inline SafeAction<> RefreshHeadUI;
};

struct KillBandit {
    static inline SafeAction<bool> OnSuppressBanditInfoUpdate;
    static inline SafeAction<> OnBanditTeleportFinish;
    // The list is passed by reference; a handler that needs it after the call must copy it.
    static inline SafeAction<const std::vector<std::int64_t>&> OnBattleNpcFlagChange;
};

struct MaskedArena {
    static inline SafeAction<std::int64_t> ActorMaskeArenaBoxChanged;
    static inline SafeFunc<int, std::optional<std::string>> GetBoxIconBySN;
};

struct Build {
    static inline SafeAction<std::int64_t, float, float> OnSelectBuildingTarget;
    // The Value is also a reference, so a handler that stores it needs a copy.
    static inline SafeAction<int, const Value&> OnBuildSpecialFunInvoke;
};

}  // namespace velk::ZoEGame::Events

namespace velk::ZoEGame::Functions {

struct PlayBack {
    static inline SafeAction<> OnUIPlayBackShow;
    static inline SafeAction<> OnPlayBackRefreshTime;
    static inline SafeAction<> OnSetTipStr;
    static inline SafeAction<> OnBattleEnd;
};

struct JPush {
    static inline SafeAction<> OnCSSendJPushRid;
};

}  // namespace velk::ZoEGame::Functions
