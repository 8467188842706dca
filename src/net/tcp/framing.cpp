#include "net/tcp/framing.h"

#include "base/errors.h"

namespace velk::ZoEGame {

void Framing::setBufferInt(std::span<std::uint8_t> buffer, int value, int offset) {
    for (long long i = 0; i < 4; ++i)
        At(buffer, offset + i) = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

int Framing::getBufferInt(ByteView buffer, int offset) {
    std::uint32_t value = 0;
    for (long long i = 0; i < 4; ++i)
        value = value << 8 | At(buffer, offset + i);
    return static_cast<int>(value);
}

std::optional<NetStatus> FrameCutter::ReceivePayload(ByteView bytes, FunctionRef<void(int, ByteView)> onFrame) {
    mRecvStream.AddBuffer(bytes);
    while (mRecvStream.AvailableLength() >= MSG_HEAD_BIT_COUNT) {
        const ByteView head = mRecvStream.Peek(MSG_HEAD_BIT_COUNT);
        const int total = getBufferInt(head, 0);
        if (total < MSG_HEAD_BIT_COUNT)
            return NetStatus::ErrorMsgHeadSmall;
        if (total > RECV_BUFFER_SIZE)
            return NetStatus::ErrorMsgLengthBig;
        if (mRecvStream.AvailableLength() < total)
            break;
        onFrame(getBufferInt(head, MSG_LEN_BIT_COUNT), mRecvStream.ReadZeroCopy(total).subspan(MSG_HEAD_BIT_COUNT));
    }
    mRecvStream.Rebuild();
    return std::nullopt;
}

}  // namespace velk::ZoEGame
