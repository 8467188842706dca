#pragma once

#include <atomic>

#include "base/delegate.h"
#include "base/value.h"
#include "net/protocol/message_printer.h"
#include "net/tcp/framing.h"

namespace velk::ZoEGame {

class TcpSocket;

/// The connection to the game server. Frames are cut and parsed on a worker; `Update` hands the messages to
/// `MsgHandler` in the order they arrived. It never reconnects by itself.
///
/// Main thread only. Hooks and message handlers may call any operation. Closing the socket, in whichever way, drops
/// the messages that have not been delivered, and nothing that it still had under way reaches a later connection.
class TcpClient final : public Framing, public MessagePrinter {
    struct Shared;
    const std::shared_ptr<Shared> m_shared;

public:
    using ByteStream = ZoEGame::ByteStream;

    TcpClient();
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    /// The next `Update` starts it, and looks the host up. It has ten seconds.
    void Connect(std::string ip, int port);
    /// Connects to the same address again. Without one it only closes the socket.
    void Reconnect();
    /// Calls no hook.
    void Close();
    /// Closes, and forgets the address.
    void Clear();
    /// The same, but leaves the status at `None`. Does nothing without a socket.
    void Remove();

    /// Does nothing unless the status is `Network`. A frame of more than 65,528 bytes is logged and dropped; one that
    /// does not even fit the send buffer throws.
    void Send(const Message::MessageBase& msg);
    /// The message's bytes without a header. Throws beyond `SEND_BUFFER_SIZE`.
    Bytes WriteBuffer(const Message::IMessage& msg);

    /// Once a frame.
    void Update();

    /// The status is `Network` by then, so it may send. What a hook throws is logged, and so is a missing one.
    Action<> OnSocketConnect;
    /// After a time-out or the connection's first error, once what arrived before that has been delivered.
    Action<> OnSocketConnectFailed;

    std::atomic<NetStatus>& netStatus;
    std::shared_ptr<TcpSocket> mSocket;
    /// Kept for the hot-update code.
    int SessionIndex = 0;

private:
    class Connection;

    struct Package {
        int id;
        Value message;
    };

    void BeginConnect();
    void AnnounceConnection();
    void GiveUp();
    void OnClose();
    void ForgetAddress();
    void DealMessage();
    Bytes GetSocketSendBuffer();

    std::string mIP;
    int mPort = 0;
    float connectValidTime = 0;
    /// What this step delivers, and how far it has come.
    std::vector<Package> m_batch;
    std::size_t m_delivered = 0;
};

}  // namespace velk::ZoEGame
