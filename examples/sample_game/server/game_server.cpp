/*
 * Speaks the game's framed protocol over TCP, with every handler on the one thread that runs the
 * io_context, so session state needs no lock. An accepted socket becomes a session that alternates
 * between reading a header and reading the body it announces. Replies and the crowd's orders go
 * through one send queue, while a timer drives the crowd between messages. A session has no owner
 * but its pending handlers, and ends once none of them is left.
 */
#include "server/game_server.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <optional>
#include <thread>

#include "base/io/binary.h"
#include "message_id.h"
#include "server/crowd.h"

namespace sample {
namespace {

using asio::ip::tcp;

constexpr std::uint32_t HEADER_SIZE = 8;
// Counts the header too, so a body has at most 4088 bytes.
constexpr std::uint32_t MAX_FRAME_SIZE = 4096;
constexpr std::uint8_t TEXT_FIELD_TAG = 0x0A;
/// What may wait to be sent to a client that reads slowly; one that lets more pile up is dropped.
constexpr std::size_t MAX_UNSENT = 1 << 20;
/// How often the valley's crowd moves on.
constexpr std::chrono::milliseconds CROWD_STEP{250};

constexpr const char* CHAT_LINES[] = {"Innkeeper: The pass is open again, traveller.",
                                      "Lin: Some scoundrel has made off with my horse!",
                                      "阿青: 别理那个笨蛋，先喝杯茶。"};

// The size on the wire includes the header: a 5-byte body is announced as 13, which is what
// OnHeader subtracts from.
void AppendFrame(velk::BinaryWriter& out, MessageId id, std::span<const std::uint8_t> body) {
    out.WriteBigEndian<std::uint32_t>(static_cast<std::uint32_t>(HEADER_SIZE + body.size()));
    out.WriteBigEndian<std::uint32_t>(id);
    out.WriteBytes(body);
}

void AppendFrame(velk::BinaryWriter& out, MessageId id, std::string_view text) {
    velk::BinaryWriter body;
    body.Write(TEXT_FIELD_TAG);
    body.WriteString(text);
    AppendFrame(out, id, body.Written());
}

void AppendFrame(velk::BinaryWriter& out, const Crowd::Order& order) {
    velk::Bytes body(static_cast<std::size_t>(order.record.Size()));
    velk::CodedOutputStream stream(body);
    order.record.WriteTo(stream);
    AppendFrame(out, order.id, body);
}

// Has to be held by a shared_ptr before ReadHeader, because each handler keeps the session alive
// through shared_from_this().
class Session : public std::enable_shared_from_this<Session> {
public:
    // The timer takes its executor from m_socket, since the parameter has been moved from by then;
    // m_socket must stay declared before m_crowdTimer.
    explicit Session(tcp::socket socket) : m_socket(std::move(socket)), m_crowdTimer(m_socket.get_executor()) {}

    void ReadHeader() { Read(HEADER_SIZE, &Session::OnHeader); }

private:
    void Read(std::size_t size, void (Session::*next)()) {
        // Header and body share this buffer, so OnHeader keeps the id in m_id before the body
        // overwrites it.
        m_buffer.resize(size);
        asio::async_read(m_socket, asio::buffer(m_buffer),
                         [self = shared_from_this(), next](std::error_code error, std::size_t) {
                             try {
                                 if (!error)
                                     return (*self.*next)();
                             } catch (const std::exception&) {
                                 // A client that speaks nonsense, or has gone, is dropped.
                             }
                             // Reached on an error or an exception. No further read starts, and
                             // the crowd must stop because its timer would otherwise keep the
                             // session alive.
                             self->StopCrowd();
                         });
    }

    void OnHeader() {
        velk::BinaryReader header(m_buffer);
        const auto size = header.ReadBigEndian<std::uint32_t>();
        m_id = header.ReadBigEndian<std::uint32_t>();
        // The lower bound also keeps the unsigned subtraction from wrapping: a size of 4 would ask
        // for almost 4 GiB. A size of exactly 8 is an empty body.
        if (size >= HEADER_SIZE && size <= MAX_FRAME_SIZE)
            Read(size - HEADER_SIZE, &Session::OnBody);
        else
            StopCrowd();
    }

    void OnBody() {
        if (velk::BinaryReader body(m_buffer); m_id == LOGIN && body.Read<std::uint8_t>() == TEXT_FIELD_TAG) {
            velk::BinaryWriter reply;
            AppendFrame(reply, WELCOME, body.ReadString());
            for (const char* line : CHAT_LINES)
                AppendFrame(reply, CHAT, line);
            Send(reply.Written());
        } else if (m_id == ENTER_VALLEY) {
            // A fresh crowd each time, which the first step brings in.
            StopCrowd();
            m_crowd.emplace();
            StepCrowd(std::chrono::steady_clock::now());
        } else if (m_id == LEAVE_VALLEY) {
            StopCrowd();
        }
        // The next read starts only after the message is handled, so m_buffer has one user at a
        // time. If Send dropped the client, this read fails and ends the session.
        ReadHeader();
    }

    void StopCrowd() {
        // Cancelling can't recall a handler that is already queued, so the empty m_crowd is what
        // makes a late StepCrowd return.
        m_crowd.reset();
        m_crowdTimer.cancel();
    }

    /// Never waits for the client, so that one that does not read holds up nobody else.
    void Send(std::span<const std::uint8_t> frames) {
        if (m_sending.size() + m_unsent.size() + frames.size() > MAX_UNSENT)
            return Drop();
        m_unsent.insert(m_unsent.end(), frames.begin(), frames.end());
        // An empty m_sending means that no write is under way. Otherwise the bytes wait, and the
        // running write's handler sends them.
        if (m_sending.empty())
            SendUnsent();
    }

    void SendUnsent() {
        // m_sending is empty here, so the swap takes the whole queue. It must then stay untouched
        // until the handler runs, as the write refers to its memory.
        std::swap(m_sending, m_unsent);
        asio::async_write(m_socket, asio::buffer(m_sending),
                          [self = shared_from_this()](std::error_code error, std::size_t) {
                              self->m_sending.clear();
                              if (error)
                                  self->Drop();
                              else if (!self->m_unsent.empty())
                                  self->SendUnsent();
                          });
    }

    /// The read under way ends with an error, and the session with it.
    void Drop() {
        StopCrowd();
        std::error_code ignored;
        m_socket.close(ignored);
    }

    void StepCrowd(std::chrono::steady_clock::time_point last) {
        if (!m_crowd)
            return;
        const auto now = std::chrono::steady_clock::now();
        m_orders.clear();
        // Uses the time that really passed, so a timer that fires after 260 ms moves the crowd by
        // 0.26 s.
        m_crowd->Step(std::chrono::duration<float>(now - last).count(), m_orders);
        if (!m_orders.empty()) {
            velk::BinaryWriter frames;
            for (const Crowd::Order& order : m_orders)
                AppendFrame(frames, order);
            Send(frames.Written());
        }
        // Send may have dropped the client and emptied m_crowd; no new wait may start then.
        if (!m_crowd)
            return;
        m_crowdTimer.expires_after(CROWD_STEP);
        m_crowdTimer.async_wait([self = shared_from_this(), now](std::error_code error) {
            if (!error)
                self->StepCrowd(now);
        });
    }

    tcp::socket m_socket;
    velk::Bytes m_buffer;
    std::uint32_t m_id = 0;
    std::optional<Crowd> m_crowd;
    std::vector<Crowd::Order> m_orders;
    asio::steady_timer m_crowdTimer;
    /// Frames on their way to the client, and those that wait for them to go.
    velk::Bytes m_sending, m_unsent;
};

}  // namespace

// The order of members matters: the acceptor needs the context, and the port is read from the
// acceptor once the system has replaced port 0 with a free one.
struct GameServer::State {
    void Accept() {
        acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
            if (!error)
                std::make_shared<Session>(std::move(socket))->ReadHeader();
            Accept();
        });
    }

    asio::io_context context;
    tcp::acceptor acceptor{context, {asio::ip::address_v4::loopback(), 0}};
    const int port = acceptor.local_endpoint().port();
    std::jthread thread;
};

GameServer::GameServer() : m_state(std::make_unique<State>()) {
    // Comes before run(), which would return at once with no work pending.
    m_state->Accept();
    m_state->thread = std::jthread([this] { m_state->context.run(); });
}

GameServer::~GameServer() {
    // Without the stop the join would never end, since an accept is always pending.
    m_state->context.stop();
    m_state->thread.join();
}

int GameServer::Port() const {
    return m_state->port;
}

}  // namespace sample
