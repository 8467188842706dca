#pragma once

#include "app/events/tables.h"
#include "base/value.h"

namespace velk::ZoEGame::Events {

struct Net {
    static inline Action<> OnStopHttp;
    static inline SafeAction<> OnConnectFailed;
    static inline SafeAction<const Value&> OnSendMsg;
    static inline SafeAction<> CSLogin;
    static inline SafeAction<> CSAccountReconnect;
    static inline SafeAction<> CSPing;
    static inline SafeAction<> CSClientWakeUp;
    static inline SafeAction<const Action<>&> OnConnectWebFailed;
    static inline SafeAction<int> OnNetworkReconnect;
    static inline SafeAction<float, float> ShowLoading;
    static inline SafeAction<> HideLoading;
};

}  // namespace velk::ZoEGame::Events

namespace velk::ZoEGame::Functions {

struct Net {
    static inline SafeAction<const std::string&, int> Connect;
    static inline SafeAction<> ReConnect;
    static inline SafeAction<> ReturnToLogin;
    static inline SafeAction<> ReturnToServerList;
    static inline SafeAction<> CloseConnect;
    static inline SafeAction<> RemoveConnect;
    static inline Action<const std::shared_ptr<Message::MessageBase>&> Send;
    static inline Delegate<bool(const std::shared_ptr<Message::MessageBase>&)> CheckSendOfflineServer;
};

}  // namespace velk::ZoEGame::Functions
