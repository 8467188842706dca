#pragma once

#include <cstdint>

namespace velk::ZoEGame {

/// The state of a `TcpClient`. Its next step reports an error status and goes back to `None`.
enum class NetStatus : std::int32_t {
    None,
    /// Asked for; the next step starts it.
    Connect,
    /// Under way, with its deadline running.
    ConnectTimeout,
    /// Made; the next step reports it.
    Connected,
    /// Messages are sent and delivered.
    Network,
    /// Closed on request.
    Close,
    /// Never set by the client.
    Exception,
    /// Also a host that does not resolve.
    ErrorBeginConnect,
    ErrorEndConnect,
    ErrorBeginRead,
    ErrorEndRead,
    ErrorBeginWrite,
    ErrorEndWrite,
    /// The peer closed.
    ErrorReadZero,
    ErrorMsgHeadSmall,
    ErrorMsgLengthBig,
    ErrorMsgParse,
};

}  // namespace velk::ZoEGame
