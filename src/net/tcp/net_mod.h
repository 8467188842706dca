#pragma once

#include <array>

#include "app/modules/module.h"
#include "net/tcp/tcp_client.h"

namespace velk::ZoEGame {

/// Steps the connection, offers it to the hot-update code through `Functions::Net`, reports on it through
/// `Events::Net`, and retries it after 1, 2 and 4 seconds. Main thread only.
class NetMod final : public ZoEModule {
public:
    static NetMod& Inst();

    void Start() override;
    void Update() override;
    void Dispose() override;
    bool EnableInCurrentState() const override { return true; }

    TcpClient& GetTcpClient() { return _client; }
    NetStatus GetNetStatus() const { return _client.netStatus; }

    void Connect(const std::string& ip, int port) { _client.Connect(ip, port); }
    /// After `Close` it only hides the loading indicator.
    void Reconnect();
    /// Raises `OnConnectFailed`, and cancels a retry that is waiting.
    void Close();
    /// Raises `OnConnectFailed`, forgets the address and counts the retries afresh. One that is waiting stays.
    void Remove();

    /// Does nothing unless connected. A message that can't be written is dropped without a word.
    void Send(const std::shared_ptr<Message::MessageBase>& msg);
    Bytes GetChatMessageByte(const Message::IMessage& msg) { return _client.WriteBuffer(msg); }

    void OnApplicationPause(bool isPause);

    /// While set, `Functions::Net::CheckSendOfflineServer` may take a message in the server's place.
    bool IsOfflineBattle = false;

private:
    /// The seconds before each attempt of a cycle.
    static constexpr std::array<int, 3> DELAY_TIME{1, 2, 4};

    void onTcpClientConnected();
    void onTcpClientConnectFailed();
    bool OfflineServerTakes(const std::shared_ptr<Message::MessageBase>& msg) const;

    TcpClient _client;
    /// The cycles that have failed since the last connect.
    int reconnectTimes = 0;
    /// The attempts used in this cycle.
    std::size_t recordReconnectTimes = 0;
};

}  // namespace velk::ZoEGame
