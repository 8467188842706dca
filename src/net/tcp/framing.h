#pragma once

#include <optional>

#include "base/function_ref.h"
#include "net/tcp/byte_stream.h"
#include "net/tcp/net_status.h"

namespace velk::ZoEGame {

/// A frame is its total length, a message id (both 32 bits, big-endian) and the message's bytes. There is no cipher
/// and no checksum.
struct Framing {
    // In bytes, whatever their names say.
    static constexpr int MSG_LEN_BIT_COUNT = 4;
    static constexpr int MSG_ID_BIT_COUNT = 4;
    static constexpr int MSG_HEAD_BIT_COUNT = MSG_LEN_BIT_COUNT + MSG_ID_BIT_COUNT;

    static constexpr int SEND_BUFFER_SIZE = 65536;
    /// The most that one read brings, and the longest frame that is accepted.
    static constexpr int RECV_BUFFER_SIZE = 262144;
    static constexpr bool ENCRYPT = false;

    static void setBufferInt(std::span<std::uint8_t> buffer, int value, int offset);
    static int getBufferInt(ByteView buffer, int offset);
};

/// Cuts one connection's bytes into frames, however they were split on the way.
class FrameCutter : Framing {
public:
    /// Takes the bytes of one read and calls `onFrame(id, body)` for each frame that is now whole; a body is good
    /// only during that call. Gives the error for a frame of impossible length, after which the stream is lost.
    std::optional<NetStatus> ReceivePayload(ByteView bytes, FunctionRef<void(int, ByteView)> onFrame);

private:
    /// Room for an unfinished frame and one more read.
    ByteStream mRecvStream{2 * RECV_BUFFER_SIZE};
};

}  // namespace velk::ZoEGame
