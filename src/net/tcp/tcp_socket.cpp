/*
 * Runs one TCP connection on a worker thread with asio. The caller's thread looks up the host and
 * opens the first socket; from then on a job runs the `io_context`, and the public operations only
 * post to it. Handlers thus run one after another and need no lock. Outcomes go to the listener,
 * and the job ends once `Close` has released the work guard and the last handlers have run.
 */
#include "net/tcp/tcp_socket.h"

#include <fcntl.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <deque>
#include <utility>

#include "base/text/format.h"
#include "net/tcp/framing.h"
#include "runtime/system/device.h"
#include "runtime/system/worker_pool.h"

namespace velk::ZoEGame {
namespace {

using asio::ip::tcp;

constexpr timeval BLOCKING_TIMEOUT{.tv_sec = 1};

std::deque<tcp::endpoint> FindEndpoints(const std::string& host, int port) {
    // Without this test the cast below would wrap, and 65536 would become port 0.
    if (!std::in_range<std::uint16_t>(port))
        throw ArgumentOutOfRangeException(Format("{0} is not a port.", port), "port");

    std::deque<tcp::endpoint> ipv4, ipv6;
    for (const std::string& text : Device::Current().Resolve(host)) {
        const asio::ip::address address = asio::ip::make_address(text);
        (address.is_v4() ? ipv4 : ipv6).emplace_back(address, static_cast<std::uint16_t>(port));
    }
    if (ipv4.empty() && ipv6.empty())
        throw IOException(Format("'{0}' has no address.", host));
    // IPv6 addresses are used only if there is no IPv4 one; the two are never mixed.
    return ipv4.empty() ? ipv6 : ipv4;
}

/// After `Start`, only the worker touches the fields. Its job owns the socket, so handlers may capture `this`.
class AsioSocket final : public TcpSocket, public std::enable_shared_from_this<AsioSocket> {
public:
    AsioSocket(std::deque<tcp::endpoint> endpoints, std::shared_ptr<Listener> listener)
        : m_endpoints(std::move(endpoints)), m_listener(std::move(listener)) {}

    void Start() {
        // Throws only if the socket can't be opened. A refused connection is found by the worker
        // and reported through `Fail`.
        if (const std::error_code error = ConnectToNext())
            throw IOException("No socket could be opened: " + error.message());
        // The job shares ownership, so the client may let go of the socket right after `Close`.
        WorkerPool::Run({shared_from_this(), &AsioSocket::Serve});
    }

    void BeginRead() override {
        asio::post(m_io, [this] { Read(); });
    }

    void BeginWrite(Bytes buffer, std::size_t count) override {
        asio::post(m_io, [this, write = PendingWrite{std::move(buffer), count}]() mutable {
            m_writes.push_back(std::move(write));
            // More than one entry means that a `Flush` is already waiting for room and will reach
            // this one in its turn.
            if (m_writes.size() == 1)
                Flush();
        });
    }

    void Close() override {
        asio::post(m_io, [this] {
            // Closing makes a pending connect fail, and its handler would go on to the next
            // address if one were left.
            m_endpoints.clear();
            CloseDescriptor();
            // Lets `run` return once no handlers are left; until then the guard keeps an idle
            // connection's job alive.
            m_busy.reset();
        });
    }

private:
    // `count` may be less than the buffer's size; the whole buffer is given back afterwards.
    struct PendingWrite {
        Bytes buffer;
        std::size_t count;
        std::size_t written = 0;
    };

    void Serve(const std::stop_token& stop) {
        // The callback may run on the thread that asks for the stop, which is fine because `Close`
        // only posts.
        const std::stop_callback closeAtExit(stop, [this] { Close(); });
        m_io.run();
    }

    void CloseDescriptor() {
        std::error_code ignored;
        m_socket.close(ignored);
    }

    std::error_code Open(const tcp& protocol) {
        // asio refuses to open a socket that is already open, as it is after a failed attempt.
        CloseDescriptor();
        std::error_code error;
        if (m_socket.open(protocol, error) || m_socket.set_option(tcp::no_delay(true), error) ||
            m_socket.non_blocking(true, error))
            return error;
        // Nothing here blocks, so these never end an idle connection.
        for (const int option : {SO_SNDTIMEO, SO_RCVTIMEO})
            setsockopt(m_socket.native_handle(), SOL_SOCKET, option, &BLOCKING_TIMEOUT, sizeof BLOCKING_TIMEOUT);
        // A browser that the game starts must not keep the connection open.
        fcntl(m_socket.native_handle(), F_SETFD, FD_CLOEXEC);
        return {};
    }

    std::error_code ConnectToNext() {
        const tcp::endpoint endpoint = m_endpoints.front();
        // Removed before the attempt, so no address is tried twice.
        m_endpoints.pop_front();
        if (const std::error_code error = Open(endpoint.protocol()))
            return error;
        // With two addresses, a refusal by the first starts the second, and only the failure of
        // that one is reported. A socket that can't be opened ends the search at once.
        m_socket.async_connect(endpoint, [this](const std::error_code& error) {
            if (!error)
                m_listener->EndConnect();
            else if (m_endpoints.empty() || ConnectToNext())
                m_listener->Fail(NetStatus::ErrorEndConnect);
        });
        return {};
    }

    void Read() {
        if (!m_socket.is_open())
            return m_listener->Fail(NetStatus::ErrorBeginRead);
        // The listener's view points into the one receive buffer. The next read starts only after
        // `EndRead` has returned true, so the bytes stay intact during the call.
        m_socket.async_read_some(asio::buffer(mSocketRecvBuffer), [this](std::error_code error, std::size_t count) {
            if (error)
                m_listener->Fail(error == asio::error::eof ? NetStatus::ErrorReadZero : NetStatus::ErrorEndRead);
            else if (m_listener->EndRead({mSocketRecvBuffer.data(), count}))
                Read();
        });
    }

    /// Writes without going back to the queue of handlers, so that a `Close` can't overtake what was sent before it.
    void Flush() {
        while (!m_writes.empty()) {
            PendingWrite& write = m_writes.front();
            std::error_code error;
            // Skips what has gone out already: if 60 of 100 bytes were taken, the next round
            // offers the other 40.
            write.written += m_socket.write_some(asio::buffer(write.buffer, write.count) + write.written, error);
            // The entry stays in front and is continued when there is room. The wait's own error
            // can be ignored, as a closed socket makes the next write fail.
            if (error == asio::error::would_block)
                return m_socket.async_wait(tcp::socket::wait_write, [this](std::error_code) { Flush(); });
            if (error)
                m_listener->Fail(NetStatus::ErrorEndWrite);
            // After an error the loop goes on, so that every waiting buffer gets back to the
            // listener.
            if (error || write.written == write.count) {
                m_listener->EndWrite(std::move(write.buffer));
                m_writes.pop_front();
            }
        }
    }

    std::deque<tcp::endpoint> m_endpoints;
    std::shared_ptr<Listener> m_listener;
    // Has to come before the guard and the socket, which are built on it and must be destroyed
    // first.
    asio::io_context m_io{1};
    asio::executor_work_guard<asio::io_context::executor_type> m_busy{m_io.get_executor()};
    tcp::socket m_socket{m_io};
    std::deque<PendingWrite> m_writes;
    std::array<std::uint8_t, Framing::RECV_BUFFER_SIZE> mSocketRecvBuffer;
};

}  // namespace

std::shared_ptr<TcpSocket> TcpSocket::BeginConnect(const std::string& host, int port,
                                                   std::shared_ptr<Listener> listener) {
    // `Start` calls `shared_from_this`, so the object must already belong to a `shared_ptr`.
    // Errors up to the end of `Start` are thrown to the caller; later ones reach only the
    // listener.
    const auto socket = std::make_shared<AsioSocket>(FindEndpoints(host, port), std::move(listener));
    socket->Start();
    return socket;
}

}  // namespace velk::ZoEGame
