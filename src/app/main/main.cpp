#include "app/main/main.h"

#include <algorithm>
#include <mutex>

#include "app/events/common.h"
#include "app/main/android_key.h"
#include "app/main/game_looper.h"
#include "app/modules/module_mgr.h"
#include "app/storage/folder_mod.h"
#include "app/support/d.h"
#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "net/web/web_task.h"
#include "platform/game_sdk.h"
#include "platform/platform_sdk.h"
#include "runtime/android/permissions.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/system/clock.h"
#include "runtime/system/device.h"
#include "runtime/system/main_thread.h"

namespace velk {
namespace {

constexpr const char* PUSH_PERMISSIONS[] = {
    "android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE",
    "android.permission.ACCESS_FINE_LOCATION", "android.permission.READ_PHONE_STATE"};

/// For so many seconds of each period the device's status is refreshed in every frame.
constexpr float STATUS_WINDOW = 0.1f;

class ActionQueue {
public:
    void Enqueue(Action<> action) {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(action));
    }

    void Drain() {
        while (TakeBatch())
            for (Action<>& action : m_batch)
                EventExtension::SafeInvoke(std::move(action));
    }

private:
    // The two lists trade places, so the lock is taken once a batch and neither is allocated again.
    bool TakeBatch() {
        m_batch.clear();
        const std::lock_guard lock(m_mutex);
        m_batch.swap(m_waiting);
        return !m_batch.empty();
    }

    std::mutex m_mutex;
    std::vector<Action<>> m_waiting;
    std::vector<Action<>> m_batch;
};

ActionQueue& TheActionQueue() {
    static Immortal<ActionQueue> actionQueue;
    return *actionQueue;
}

}  // namespace

VELK_REGISTER_TYPE(Main, "Main").Base<Component>().Field("LimitFrameRate", &Main::LimitFrameRate);

Main::Main() : mLastFrameTime(Clock::Current().UtcNow()) {}

void Main::RunOnMainThread(Action<> action) {
    TheActionQueue().Enqueue(std::move(action));
}

bool Main::IsMainThread() {
    return OnMainThread();
}

bool Main::IsUseSDK() {
    return ZoEGame::PlatformSDK::isUseSDK();
}

bool Main::JiGuangPermissionCheack() {
    return !std::ranges::all_of(PUSH_PERMISSIONS,
                                [](const char* permission) { return Permissions::Current().IsGranted(permission); });
}

void Main::LoadWebFile(std::string url, Action<const std::string&> callback, Action<> errorCallback) {
    GetSceneObject()->AddComponent<ZoEGame::WebTask>()->Init(std::move(url), std::move(callback),
                                                             std::move(errorCallback));
}

void Main::SetSlowLogicInterval(float seconds) {
    if (seconds > 0)
        mSlowLogicInterval = seconds;
}

void Main::SetSlowLogicClearCount(int count) {
    if (count > 1)
        mSlowLogicClearCount = count;
}

void Main::OnCreate() {
    ZoEngine::ZoERoot::IsEditor = false;
    ZoEngine::EngineDelegate::IsUseSDK = IsUseSDK;
    ZoEngine::EngineDelegate::GetFolder = [](int type) { return FolderMod::GetFolder(type); };
    GetSceneObject()->AddComponent<GameLooper>();
}

void Main::OnUpdate() {
    AndroidKey::UpdateKey();
    RefreshDeviceStatus();
    if (const Action<> once = std::exchange(Functions::Common::NextFrameExecute, {}))
        once();
    if (modMgr)
        modMgr->Update();
    TheActionQueue().Drain();
    CountFrame();
    D::Update();
}

void Main::OnLateUpdate() {
    if (modMgr)
        modMgr->LateUpdate();
}

void Main::OnDisable() {
    Events::Common::OnMainDisable.SafeInvoke();
}

void Main::OnAppPause(bool paused) {
    Events::Common::OnApplicationPause.SafeInvoke(paused);
}

void Main::OnAppFocus(bool focused) {
    Events::Common::OnApplicationFocus.SafeInvoke(focused);
}

void Main::RefreshDeviceStatus() {
    mStartTime += Time::DeltaTime();
    if (mStartTime > STATUS_WINDOW && mStartTime < mTimeSpan)
        return;

    const std::shared_ptr<ZoEGame::PlatformSDK> sdk = ZoEGame::PlatformSDK::Instance();
    const Battery battery = Device::Current().GetBattery();
    sdk->batteryData = battery.level * 100;
    sdk->batteryStatus = static_cast<int>(battery.status);
    sdk->wifiData = GameSDK::QM_GetWifiInfo();
    sdk->netWorkState = GameSDK::QM_GetNetWorkType();
    if (mStartTime >= mTimeSpan)
        mStartTime = 0;
}

void Main::CountFrame() {
    // UTC and never negative: a clock that is put back must not stop the count, and the network watch with it.
    const DateTime nowUpdate = Clock::Current().UtcNow();
    const double secsUpdate = (nowUpdate - std::exchange(mLastFrameTime, nowUpdate)).TotalSeconds();
    ++mFrameCount;
    mFrameTime += static_cast<float>(std::max(secsUpdate, 0.0));
    if (mFrameTime < 1)
        return;

    mLastFps = std::exchange(mFrameCount, 0);
    mFrameTime -= std::floor(mFrameTime);
    if (initSDK)
        RefreshNetType();
}

void Main::RefreshNetType() {
    const int reachability = static_cast<int>(Device::Current().GetReachability());
    if (std::exchange(NetworkType, reachability) != reachability)
        Events::Common::OnNetworkOnline.SafeInvoke(reachability > 0);
}

}  // namespace velk
