#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "tests/support/http/test_http_server.h"

namespace velk::test {

/// The ways in which a faulty CDN, or a proxy in front of it, spoils a reply.
enum class Damage {
    /// The connection drops halfway through the body.
    CutShort,
    /// A 206 that starts elsewhere than was asked.
    OtherRange,
    /// A 200 with the whole body, to a range request.
    WholeForRange,
    /// One byte of the body has a bit flipped.
    FlippedByte,
    /// Nothing comes until the server is destroyed.
    Stall,
    /// More bytes are announced than come.
    LongerLength,
    ServerError,
    NotFound,
    /// A 200 whose body is an HTML page as long as the real body.
    ErrorPage,
};

/// Spoils the replies of a `TestHttpServer` on request. Safe on the server's threads.
class ReplyDamage {
public:
    static constexpr int ALWAYS = -1;

    struct Order {
        Damage damage;
        /// The end of the targets to spoil, such as "update.txt".
        std::string targetEnd;
        /// Any method when empty.
        std::string method = "GET";
        /// So many replies, or `ALWAYS`.
        int times = 1;
        /// The byte to flip, or to cut before; halfway through the body when it is not within it.
        std::size_t at = std::string::npos;
    };

    void Add(Order order);
    void Clear();
    /// The orders that are not used up.
    std::size_t Pending() const;
    /// Spoils the reply with the first order that matches it.
    void Apply(const TestHttpServer::Request& request, TestHttpServer::Reply& reply);

    static void Spoil(const Order& order, const TestHttpServer::Request& request, TestHttpServer::Reply& reply);

private:
    mutable std::mutex m_mutex;
    std::vector<Order> m_orders;
};

}  // namespace velk::test
