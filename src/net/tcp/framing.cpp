/*
 * Converts header numbers to and from big-endian bytes, and cuts received bytes into frames.
 * Between reads the cutter keeps nothing but the start of one unfinished frame.
 */
#include "net/tcp/framing.h"

#include <algorithm>

#include "base/errors.h"

namespace velk::ZoEGame {

void Framing::setBufferInt(std::span<std::uint8_t> buffer, int value, int offset) {
    // The shifts are 24, 16, 8 and 0, so 258 is stored as 0, 0, 1, 2. The 64-bit index keeps
    // `offset + i` from overflowing.
    for (long long i = 0; i < 4; ++i)
        At(buffer, offset + i) = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

int Framing::getBufferInt(ByteView buffer, int offset) {
    std::uint32_t value = 0;
    for (long long i = 0; i < 4; ++i)
        value = value << 8 | At(buffer, offset + i);
    // A length with its top bit set comes out negative, and the cutter then refuses it as smaller
    // than a header.
    return static_cast<int>(value);
}

std::optional<NetStatus> FrameCutter::ReceivePayload(ByteView bytes, FunctionRef<void(int, ByteView)> onFrame) {
    // Whole frames are read where they lie. Only one that is split between reads goes through the stream.
    while (true) {
        const int held = mRecvStream.AvailableLength();
        const ByteView frame = held > 0 ? mRecvStream.Peek(held) : bytes;
        // Until eight bytes are there, the header itself is the goal. A 20-byte frame that comes
        // as 5 and 15 bytes is held at 5, filled to 8, read as 20 long, filled to 20 and
        // delivered.
        const int total = std::ssize(frame) < MSG_HEAD_BIT_COUNT ? MSG_HEAD_BIT_COUNT : getBufferInt(frame, 0);
        if (total < MSG_HEAD_BIT_COUNT)
            return NetStatus::ErrorMsgHeadSmall;
        if (total > RECV_BUFFER_SIZE)
            return NetStatus::ErrorMsgLengthBig;

        // Takes no more than this frame needs, so the stream never holds bytes of the next one.
        // With nothing held, this is the part of `bytes` that `frame` covers.
        const ByteView missing = bytes.first(std::min<std::size_t>(total - held, bytes.size()));
        bytes = bytes.subspan(missing.size());
        if (std::ssize(frame) >= total) {
            // Only resets the window; `frame` still points at intact bytes. Doing it before the
            // call leaves the stream empty even if `onFrame` throws.
            mRecvStream.Init();
            onFrame(getBufferInt(frame, MSG_LEN_BIT_COUNT), frame.first(total).subspan(MSG_HEAD_BIT_COUNT));
        } else if (missing.empty()) {
            return std::nullopt;
        } else {
            mRecvStream.AddBuffer(missing);
        }
    }
}

}  // namespace velk::ZoEGame
