/*
 * Keeps a list of orders under a mutex and changes a reply by the first one that matches its
 * request. `Apply` picks the order and counts it down, while `Spoil` does the damage from its
 * arguments alone and needs no lock. Sizes and positions refer to the whole body, from which the
 * server later cuts the asked range.
 */
#include "tests/support/http/reply_damage.h"

#include <algorithm>

#include "base/text/format.h"
#include "base/text/parse.h"

namespace velk::test {
namespace {

constexpr std::string_view ERROR_PAGE = "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body>";

/// Where the asked range begins; 0 without one.
std::size_t RangeStart(const TestHttpServer::Request& request) {
    const auto range = request.headers.find("range");
    if (range == request.headers.end() || !range->second.starts_with("bytes="))
        return 0;
    const std::string& text = range->second;
    // For "bytes=100-199" the dash is at 9, so 3 characters from 6 on give 100. Text that does not
    // parse gives 0.
    return TryParse<std::size_t>(text.substr(6, text.find('-') - 6)).value_or(0);
}

}  // namespace

void ReplyDamage::Add(Order order) {
    const std::lock_guard lock(m_mutex);
    m_orders.push_back(std::move(order));
}

void ReplyDamage::Clear() {
    const std::lock_guard lock(m_mutex);
    m_orders.clear();
}

std::size_t ReplyDamage::Pending() const {
    const std::lock_guard lock(m_mutex);
    return m_orders.size();
}

void ReplyDamage::Apply(const TestHttpServer::Request& request, TestHttpServer::Reply& reply) {
    const std::lock_guard lock(m_mutex);
    const auto order = std::ranges::find_if(m_orders, [&](const Order& candidate) {
        return (candidate.method.empty() || candidate.method == request.method) &&
               request.target.ends_with(candidate.targetEnd);
    });
    if (order == m_orders.end())
        return;
    Spoil(*order, request, reply);
    // An order for 2 replies drops to 1 and stays, then to 0 and goes. Until then it hides later
    // orders that match the same request.
    if (order->times != ALWAYS && --order->times == 0)
        m_orders.erase(order);
}

void ReplyDamage::Spoil(const Order& order, const TestHttpServer::Request& request, TestHttpServer::Reply& reply) {
    const std::size_t size = reply.body.size();
    // The server sends the asked range of the body after this, unless the reply is verbatim.
    const std::size_t start = std::min(RangeStart(request), size);
    // Without a usable position, takes the middle of what is sent: for 100 bytes asked from 40 on,
    // that is 70, and `CutShort` then lets 30 through. Its `max` keeps a position before the range
    // from wrapping below zero.
    const std::size_t at = order.at < size ? order.at : start + (size - start) / 2;
    switch (order.damage) {
        case Damage::CutShort: reply.cutAfter = std::max(at, start) - start; break;
        case Damage::OtherRange: {
            // A range from 40 is answered from 20; a request from 0 is answered from the middle.
            const std::size_t other = start > 0 ? start / 2 : size / 2;
            reply.headers["Content-Range"] = Format("bytes {0}-{1}/{2}", other, size - 1, size);
            reply.body = reply.body.substr(other);
            reply.status = 206;
            reply.verbatim = true;
            break;
        }
        case Damage::WholeForRange: reply.verbatim = true; break;
        case Damage::FlippedByte:
            if (size > 0)
                reply.body[at] = static_cast<char>(reply.body[at] ^ 1);
            break;
        case Damage::Stall: reply.stall = true; break;
        case Damage::LongerLength:
            // The limit is taken before the padding, so the 100 spaces add to the length but are
            // not sent.
            reply.cutAfter = size - start;
            reply.body += std::string(100, ' ');
            break;
        case Damage::ServerError: reply = {.body = "Service Unavailable", .status = 503}; break;
        case Damage::NotFound: reply = {.body = "Not Found", .status = 404}; break;
        case Damage::ErrorPage: {
            // Cut or padded to the old size, so that a check of the length alone cannot tell the
            // page from the real body.
            std::string page(ERROR_PAGE.substr(0, size));
            page.resize(size, ' ');
            reply = {.body = std::move(page)};
            break;
        }
    }
}

}  // namespace velk::test
