#pragma once

#include <string>

#include "app/support/single.h"

namespace velk {

class Json;

/// Receives the SDK's answers as named messages, keeps what they say in `PlatformSDK` and raises `SDKEvents`.
/// Creating it starts the SDK, and raises `OnSDKInitResult` before the first `Instance` returns.
///
/// A malformed answer throws and raises nothing. Answers are never logged, since they may hold the login token.
class GameSDKListener final : public Single<GameSDKListener> {
public:
    static constexpr const char* OBJECT_NAME = "Singleton_GameSDKListener";

    // Each holds the result of the last answer of its kind.
    bool InitSuccess = false;
    bool LoginSuccess = false;
    bool LogOutSuccess = false;
    bool GiftChangeSuccess = false;
    bool SwitchSuccess = false;

#define SDK_CALLBACK(Name) void Name(const std::string& answer);
#define SDK_IGNORED_CALLBACK(Name) \
    void Name(const std::string&) {}
#include "platform/listener/callbacks.inc"

    // These can't be sent as messages.

    /// An empty `serverId` stands for the default service id.
    void onInitSuccess(const std::string& msg, const std::string& serverId);
    /// Reports success whatever `result` is.
    void OnSDKGetUpdateCDNPathFinish2(int result, const std::string& domainList);
    void GetPathSuccess(const Json& cdnpath);
    void GetPathFail(int code);
    void OnSDKALiYunUpLoad(bool result, const std::string& localPath);

private:
    void OnCreate() override;
};

}  // namespace velk
