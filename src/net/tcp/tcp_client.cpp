/*
 * Drives one connection as a state machine on `netStatus`, stepped by `Update` on the main thread.
 * A request becomes a socket, a made connection is announced and begins to read, and an error
 * first lets the received messages out and then ends in `GiveUp`. The worker's side is
 * `Connection`, which parses frames and hands messages and errors over through `Shared`. It may do
 * so only while `current` points to it, and `OnClose` clears that pointer, so late callbacks of an
 * old socket change nothing. Send buffers circulate: the main thread takes one, and the worker
 * returns it after the write.
 */
#include "net/tcp/tcp_client.h"

#include <iterator>
#include <mutex>

#include "app/support/d.h"
#include "app/support/thread_safe_queue.h"
#include "base/reflection/describe.h"
#include "net/protocol/msg_handler.h"
#include "net/tcp/tcp_socket.h"
#include "runtime/scene/time.h"

namespace velk::ZoEGame {
namespace {

constexpr float CONNECT_SECONDS = 10;

// Logs what a hook throws, so that the caller's remaining steps still run, such as the start of
// reading after the connect hook.
void CallHook(const Action<>& hook) {
    try {
        hook();
    } catch (...) {
        D::exception(*CurrentException());
    }
}

}  // namespace

VELK_REGISTER_ENUM(NetStatus, "ZoEGame.NetStatus",
                   {{"None", NetStatus::None},
                    {"Connect", NetStatus::Connect},
                    {"ConnectTimeout", NetStatus::ConnectTimeout},
                    {"Connected", NetStatus::Connected},
                    {"Network", NetStatus::Network},
                    {"Close", NetStatus::Close},
                    {"Exception", NetStatus::Exception},
                    {"ErrorBeginConnect", NetStatus::ErrorBeginConnect},
                    {"ErrorEndConnect", NetStatus::ErrorEndConnect},
                    {"ErrorBeginRead", NetStatus::ErrorBeginRead},
                    {"ErrorEndRead", NetStatus::ErrorEndRead},
                    {"ErrorBeginWrite", NetStatus::ErrorBeginWrite},
                    {"ErrorEndWrite", NetStatus::ErrorEndWrite},
                    {"ErrorReadZero", NetStatus::ErrorReadZero},
                    {"ErrorMsgHeadSmall", NetStatus::ErrorMsgHeadSmall},
                    {"ErrorMsgLengthBig", NetStatus::ErrorMsgLengthBig},
                    {"ErrorMsgParse", NetStatus::ErrorMsgParse}});

/// What the client shares with its connections, which may outlive it.
struct TcpClient::Shared {
    /// Only a live connection's first error counts.
    void setNetStatus(NetStatus error) {
        // Relies on the order of the enum: only the values between `None` and `Close` may be
        // replaced. A failed exchange reloads `seen` and the range is tested again, so if
        // `ErrorReadZero` got in first, a later `ErrorEndWrite` is ignored.
        NetStatus seen = status;
        while (seen > NetStatus::None && seen < NetStatus::Close && !status.compare_exchange_weak(seen, error)) {
        }
    }

    std::atomic<NetStatus> status = NetStatus::None;
    // Spare buffers for reuse, not messages that wait to be sent.
    ThreadSafeQueue<Bytes> mSocketSendBufferQueue;

    /// Guards the two below. It is never held while code of the package runs.
    std::mutex mutex;
    // Only compared by address, never followed. Null while no connection counts.
    const Connection* current = nullptr;
    std::vector<Package> mReceivePackageIL;
};

/// The worker's side of one socket. It has a stream of its own, and changes the client only while it is current.
class TcpClient::Connection final : public TcpSocket::Listener {
public:
    explicit Connection(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    void EndConnect() override {
        WhileCurrent([&] { m_shared->status = NetStatus::Connected; });
    }

    bool EndRead(ByteView bytes) override {
        // Spares a closed connection the parsing. It can't replace the second test, since the main
        // thread may close while the parser runs without the lock.
        if (!WhileCurrent([] {}))
            return false;
        const std::optional<NetStatus> error = Parse(bytes);
        // Messages go in before the error and under the same lock, so a step that sees the error
        // also finds everything that came before it.
        const bool isCurrent = WhileCurrent([&] {
            PushPackages();
            if (error)
                m_shared->setNetStatus(*error);
        });
        // Holds either messages of a closed connection, which are dropped, or the moved-from
        // remains of those handed over.
        m_parsed.clear();
        // False ends the socket's reading.
        return isCurrent && !error;
    }

    // Needs no test for being current: a spare buffer serves any later connection.
    void EndWrite(Bytes buffer) override { m_shared->mSocketSendBufferQueue.Enqueue(std::move(buffer)); }

    void Fail(NetStatus error) override {
        WhileCurrent([&] { m_shared->setNetStatus(error); });
    }

private:
    /// The test and the effect are one step: a close comes either before both or after both.
    bool WhileCurrent(FunctionRef<void()> effect) {
        // The mutex is not recursive, so an effect must not call `WhileCurrent` again.
        const std::lock_guard lock(m_shared->mutex);
        const bool isCurrent = m_shared->current == this;
        if (isCurrent)
            effect();
        return isCurrent;
    }

    std::optional<NetStatus> Parse(ByteView bytes) {
        try {
            return m_cutter.ReceivePayload(bytes, [this](int id, ByteView body) {
                // An id that yields an empty value is skipped without an error.
                if (Value message = Utils::MsgHandler::ParseILMesage(id, body); !message.IsEmpty())
                    m_parsed.push_back({id, std::move(message)});
            });
        } catch (...) {
            // The connection ends, but frames parsed earlier in this read stay in `m_parsed`: if
            // the third one throws, the first two are still delivered.
            D::threadException(*CurrentException());
            return NetStatus::ErrorMsgParse;
        }
    }

    void PushPackages() {
        std::vector<Package>& waiting = m_shared->mReceivePackageIL;
        // With nothing waiting, a swap avoids moving the elements; otherwise they go behind the
        // older ones to keep the order of arrival.
        if (waiting.empty())
            waiting.swap(m_parsed);
        else
            std::ranges::move(m_parsed, std::back_inserter(waiting));
    }

    const std::shared_ptr<Shared> m_shared;
    FrameCutter m_cutter;
    std::vector<Package> m_parsed;
};

// `netStatus` refers into `Shared`, so `m_shared` has to be declared, and thereby initialized,
// before it.
TcpClient::TcpClient() : m_shared(std::make_shared<Shared>()), netStatus(m_shared->status) {}

TcpClient::~TcpClient() {
    OnClose();
}

void TcpClient::Connect(std::string ip, int port) {
    mIP = std::move(ip);
    mPort = port;
    // Has to come before the new status: until it has run, the old connection could still write
    // its own over it.
    OnClose();
    netStatus = NetStatus::Connect;
}

void TcpClient::Reconnect() {
    OnClose();
    if (!mIP.empty())
        netStatus = NetStatus::Connect;
}

void TcpClient::Close() {
    OnClose();
    netStatus = NetStatus::Close;
}

void TcpClient::Clear() {
    Close();
    ForgetAddress();
}

void TcpClient::Remove() {
    if (!mSocket)
        return;
    OnClose();
    ForgetAddress();
    netStatus = NetStatus::None;
}

void TcpClient::Send(const Message::MessageBase& msg) {
    if (netStatus != NetStatus::Network)
        return;

    Bytes buffer = GetSocketSendBuffer();
    CodedOutputStream output(buffer, MSG_HEAD_BIT_COUNT);
    msg.WriteTo(output);
    // The position began at eight, so this is already the length of the whole frame: a body of 12
    // bytes gives 20.
    const int total = static_cast<int>(output.Position());
    // The header is counted twice, so the last eight bytes of the buffer are never sent.
    if (const int length = total + MSG_HEAD_BIT_COUNT; length > SEND_BUFFER_SIZE) {
        D::error("TcpClient send buffer is too small  MsgId {0} Length {1}", msg.MessageID(), length);
        m_shared->mSocketSendBufferQueue.Enqueue(std::move(buffer));
        return;
    }

    setBufferInt(buffer, total, 0);
    setBufferInt(buffer, msg.MessageID(), MSG_LEN_BIT_COUNT);
    // The buffer now belongs to the socket, and `EndWrite` brings it back. A failed write shows up
    // later, as an error status.
    if (mSocket)
        mSocket->BeginWrite(std::move(buffer), total);
    else
        m_shared->setNetStatus(NetStatus::ErrorBeginWrite);
}

Bytes TcpClient::WriteBuffer(const Message::IMessage& msg) {
    Bytes buffer = GetSocketSendBuffer();
    CodedOutputStream output(buffer);
    msg.WriteTo(output);
    // Copies out just the bytes written, so that the full-size buffer can go back to the spares.
    Bytes written(buffer.data(), buffer.data() + output.Position());
    m_shared->mSocketSendBufferQueue.Enqueue(std::move(buffer));
    return written;
}

void TcpClient::Update() {
    switch (netStatus) {
        case NetStatus::None:
        case NetStatus::Close:
        case NetStatus::Exception: break;
        case NetStatus::Connect: BeginConnect(); break;
        case NetStatus::ConnectTimeout:
            // Checked once a step, so the attempt ends with the first `Update` after the deadline.
            if (::velk::Time::RealTime() > connectValidTime)
                GiveUp();
            break;
        case NetStatus::Connected: AnnounceConnection(); break;
        case NetStatus::Network: DealMessage(); break;
        default:
            DealMessage();
            // A handler may have closed the connection on purpose, and that must not be reported
            // as a failure.
            if (netStatus != NetStatus::Close)
                GiveUp();
    }
}

void TcpClient::BeginConnect() {
    // Set before the socket starts: the worker may store `Connected` before `BeginConnect`
    // returns, and this would overwrite it.
    netStatus = NetStatus::ConnectTimeout;
    connectValidTime = ::velk::Time::RealTime() + CONNECT_SECONDS;

    const auto connection = std::make_shared<Connection>(m_shared);
    {
        const std::lock_guard lock(m_shared->mutex);
        // Also has to precede the socket, or an early callback would be taken for that of an old
        // connection.
        m_shared->current = connection.get();
    }
    try {
        mSocket = TcpSocket::BeginConnect(mIP, mPort, connection);
    } catch (...) {
        // A bad port, a host without an address or a socket that can't be opened ends here. The
        // status set next makes the following step call the failure hook.
        OnClose();
        m_shared->setNetStatus(NetStatus::ErrorBeginConnect);
    }
}

void TcpClient::AnnounceConnection() {
    // Reading has not begun and `Send` did nothing until now, so this can't hide an error from the
    // worker.
    netStatus = NetStatus::Network;
    CallHook(OnSocketConnect);
    // The hook may have closed the socket, and asked for another.
    if (mSocket)
        mSocket->BeginRead();
}

void TcpClient::GiveUp() {
    OnClose();
    // Set before the hook, so that a `Connect` or `Reconnect` asked for in it is not overwritten.
    netStatus = NetStatus::None;
    CallHook(OnSocketConnectFailed);
}

void TcpClient::OnClose() {
    // Declared outside the locked block, so the messages are destroyed after the mutex is
    // released.
    std::vector<Package> dropped;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->current = nullptr;
        m_shared->mReceivePackageIL.swap(dropped);
    }
    m_batch.clear();
    // Together with the emptied batch this ends a `DealMessage` loop that is under way when a
    // handler closes.
    m_delivered = 0;
    if (const std::shared_ptr<TcpSocket> socket = std::exchange(mSocket, nullptr))
        socket->Close();
}

void TcpClient::ForgetAddress() {
    mIP.clear();
    mPort = 0;
}

void TcpClient::DealMessage() {
    // Only a step from inside a handler finds a batch under way.
    if (m_delivered == m_batch.size()) {
        m_batch.clear();
        m_delivered = 0;
        const std::lock_guard lock(m_shared->mutex);
        // Takes all that has arrived so far under a short lock; what comes later waits for another
        // step.
        m_shared->mReceivePackageIL.swap(m_batch);
    }

    while (m_delivered < m_batch.size()) {
        // Taken out first: a handler that closes the connection empties the batch.
        const Package package = std::move(m_batch[m_delivered++]);
        try {
            Utils::MsgHandler::CallIL(package.id, package.message);
        } catch (...) {
            D::exception(*CurrentException());
            D::error("message.Key = {0}", package.id);
        }
    }
}

Bytes TcpClient::GetSocketSendBuffer() {
    Bytes buffer;
    // Allocates only when no spare is left. A reused buffer still has its old contents, of which
    // nothing beyond the new message is sent.
    if (!m_shared->mSocketSendBufferQueue.Dequeue(buffer))
        buffer.resize(SEND_BUFFER_SIZE);
    return buffer;
}

}  // namespace velk::ZoEGame
