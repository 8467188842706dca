#pragma once

#include <string>

#include "app/support/safe_slots.h"
#include "base/time/date_time.h"
#include "runtime/scene/component.h"

namespace velk {

class ModuleMgr;

/// The application's root component. Each frame it runs the modules, takes over work from other threads and prints
/// their log entries; `StartUp`, beside it, gets the game going. Main thread only, except where said.
class Main final : public Component {
public:
    Main();

    /// Empty until the game has started.
    static inline Ref<Main> Inst;
    /// The platform's folder in CDN and patch paths.
    static inline std::string platformName = "android";
    /// The resource version that the SDK was started with.
    static inline std::string currenrVersion;
    /// The local `Resources` folder, once the game has started.
    static inline std::string resourcesPath;
    /// Raised by the buttons of the start-up notice.
    static inline SafeAction<> LimitHintTipCallBack;

    /// Runs `action` in the next step, or later in this one when the queue is being drained. What it throws is
    /// logged. Safe on any thread; it is static because a worker may not look through `Inst`.
    static void RunOnMainThread(Action<> action);
    static bool IsMainThread();

    /// What the engine layer's hook of that name answers.
    static bool IsUseSDK();
    /// True when a permission that the push service needs is *missing*.
    static bool JiGuangPermissionCheack();

    /// Starts a `WebTask` on this object.
    void LoadWebFile(std::string url, Action<const std::string&> callback, Action<> errorCallback);

    // These four are defined in app/startup.
    /// Back to the state `INIT` with no modules, engine root, resources or running game logic. Frames go on, and
    /// nothing starts again by itself.
    void ClearMemory();
    /// Checks the patched files on the loading screen, and then restarts the application.
    void RepairGame();
    /// Shows the notice whose buttons raise `LimitHintTipCallBack`.
    void ShowLimitHint();
    /// Runs the start-up from its opening on.
    void GameStartByLimitTip();

    /// The frames of the last full second.
    int LastFPS() const { return mLastFps; }

    /// Ignored unless above 0.
    void SetSlowLogicInterval(float seconds);
    /// Ignored unless above 1.
    void SetSlowLogicClearCount(int count);

    int LimitFrameRate = 30;
    /// The network state last seen: at first the SDK's code, then a `Reachability`.
    int NetworkType = 0;
    /// Null until the modules have been registered.
    ModuleMgr* modMgr = nullptr;
    /// Set once the SDK has answered; from then on the network is watched.
    bool initSDK = false;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

    void RefreshDeviceStatus();
    void CountFrame();
    void RefreshNetType();

    float mSlowLogicInterval = 0.1f;
    int mSlowLogicClearCount = 3;

    /// The seconds between two refreshes of the device's status, and those since the last.
    float mTimeSpan = 60;
    float mStartTime = 0;

    int mFrameCount = 0;
    float mFrameTime = 0;
    int mLastFps = 0;
    DateTime mLastFrameTime;
};

}  // namespace velk
