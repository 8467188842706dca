#pragma once

#include <string>

namespace velk::test {

/// A frame as it lies on the wire. A `length` other than 0 replaces the true one.
std::string Frame(int id, std::string_view body, int length = 0);

/// A game server on a free loopback port, with one client at a time and no thread of its own. Its operations block,
/// and throw after half a minute.
class LoopbackServer {
public:
    explicit LoopbackServer(bool ipv6 = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }

    /// Drops the client that it has, and takes the next.
    void Accept();
    void Send(std::string_view bytes);
    /// Fewer than `count` bytes only when the client has closed.
    std::string Receive(std::size_t count);
    void Drop();
    /// Drops the client with a reset instead of an orderly end.
    void Abort();
    /// From now on connects are refused.
    void StopListening();

private:
    int m_listener = -1;
    int m_client = -1;
    int m_port = 0;
};

/// A connected, blocking socket to a port of 127.0.0.1, which the caller closes.
int ConnectToLoopback(int port);

}  // namespace velk::test
