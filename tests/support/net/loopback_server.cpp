/*
 * Wraps blocking POSIX sockets for tests that play the server's side of a connection by hand, with
 * one listening socket and at most one client. Failed socket calls become exceptions through one
 * helper, and a closed descriptor is marked with -1. Accept must come before sending or receiving.
 */
#include "tests/support/net/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "base/errors.h"
#include "base/io/binary.h"

namespace velk::test {
namespace {

// Passes on any result that isn't negative; otherwise errno supplies the message, so nothing may
// run between the socket call and this check.
template <class Result>
Result Checked(Result result) {
    if (result < 0)
        throw IOException(std::strerror(errno));
    return result;
}

template <class T>
void SetOption(int socket, int level, int option, const T& value) {
    Checked(setsockopt(socket, level, option, &value, sizeof value));
}

// Resetting the descriptor to -1 makes a second call do nothing, so dropping twice can't close a
// number that has since been reused.
void CloseIfOpen(int& socket) {
    if (socket >= 0)
        close(std::exchange(socket, -1));
}

sockaddr_in Ipv4Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// Gives the port that the system chose.
int Bind(int socket, auto address) {
    // `address` is a copy, which getsockname overwrites with the bound address. Binding to port 0
    // lets the system choose, so the port is known only afterwards.
    socklen_t size = sizeof address;
    Checked(bind(socket, reinterpret_cast<sockaddr*>(&address), size));
    Checked(getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size));
    if constexpr (requires { address.sin_port; })
        return ntohs(address.sin_port);
    else
        return ntohs(address.sin6_port);
}

}  // namespace

std::string Frame(int id, std::string_view body, int length) {
    BinaryWriter head;
    // The length counts its own four bytes and the id's four: a body of 5 bytes gives 13.
    head.WriteBigEndian(length != 0 ? length : static_cast<int>(body.size()) + 8);
    head.WriteBigEndian(id);
    return std::string(AsText(head.Written())).append(body);
}

LoopbackServer::LoopbackServer(bool ipv6) : m_listener(Checked(socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0))) {
    // Accepted sockets inherit these.
    for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO})
        SetOption(m_listener, SOL_SOCKET, option, timeval{.tv_sec = 30});
    SetOption(m_listener, IPPROTO_TCP, TCP_NODELAY, 1);

    m_port = ipv6 ? Bind(m_listener, sockaddr_in6{.sin6_family = AF_INET6, .sin6_addr = in6addr_loopback})
                  : Bind(m_listener, Ipv4Loopback(0));
    Checked(listen(m_listener, SOMAXCONN));
}

LoopbackServer::~LoopbackServer() {
    Drop();
    StopListening();
}

void LoopbackServer::Accept() {
    Drop();
    m_client = Checked(accept(m_listener, nullptr, nullptr));
}

void LoopbackServer::Send(std::string_view bytes) {
    while (!bytes.empty())
        bytes.remove_prefix(Checked(send(m_client, bytes.data(), bytes.size(), MSG_NOSIGNAL)));
}

std::string LoopbackServer::Receive(std::size_t count) {
    std::string bytes(count, 0);
    // Waits for the full count; an orderly close before the first byte gives an empty string.
    bytes.resize(Checked(recv(m_client, bytes.data(), count, MSG_WAITALL)));
    return bytes;
}

void LoopbackServer::Drop() {
    CloseIfOpen(m_client);
}

void LoopbackServer::Abort() {
    // With a linger time of zero, close discards unsent data and resets the connection.
    SetOption(m_client, SOL_SOCKET, SO_LINGER, linger{.l_onoff = 1, .l_linger = 0});
    Drop();
}

void LoopbackServer::StopListening() {
    CloseIfOpen(m_listener);
}

int ConnectToLoopback(int port) {
    const int connected = Checked(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Ipv4Loopback(port);
    // The system completes the connection from the listen queue, so one thread can connect first
    // and call Accept afterwards.
    Checked(connect(connected, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return connected;
}

}  // namespace velk::test
