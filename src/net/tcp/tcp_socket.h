#pragma once

#include <memory>
#include <string>

#include "base/bytes.h"
#include "net/tcp/net_status.h"

namespace velk::ZoEGame {

/// One attempt to connect, and the connection that comes of it. The operations return at once; a worker carries them
/// out in the order they were asked, and ends when the socket is closed or the program does.
class TcpSocket {
public:
    /// Hears of completions on the worker, one at a time, and for a moment even after `Close`.
    class Listener {
    public:
        virtual ~Listener() = default;

        virtual void EndConnect() = 0;
        /// Whether to go on reading.
        virtual bool EndRead(ByteView bytes) = 0;
        /// Gives the buffer back, whether or not it could be written.
        virtual void EndWrite(Bytes buffer) = 0;
        virtual void Fail(NetStatus error) = 0;
    };

    /// Resolves `host` inside this call and tries its IPv4 addresses in turn; its IPv6 ones when it has none. Throws
    /// when there is nothing to try.
    static std::shared_ptr<TcpSocket> BeginConnect(const std::string& host, int port,
                                                   std::shared_ptr<Listener> listener);

    virtual ~TcpSocket() = default;

    /// Once, after the connect has completed.
    virtual void BeginRead() = 0;
    /// Sends the first `count` bytes, whole and after those of earlier calls.
    virtual void BeginWrite(Bytes buffer, std::size_t count) = 0;
    /// Earlier writes still go out, unless they would have to wait for the peer.
    virtual void Close() = 0;
};

}  // namespace velk::ZoEGame
