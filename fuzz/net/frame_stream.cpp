#include "base/random.h"
#include "fuzz/support/target.h"
#include "net/tcp/framing.h"
#include "tests/support/net/loopback_server.h"

namespace velk::ZoEGame {
namespace {

/// The frames that come out, put back into their wire form, and the error that ends them.
std::pair<std::string, std::optional<NetStatus>> Cut(ByteView stream, int longestRead) {
    Random random(stream.size());
    FrameCutter cutter;
    std::string frames;
    std::optional<NetStatus> error;
    while (!stream.empty() && !error) {
        const ByteView read = stream.first(std::min<std::size_t>(stream.size(), random.Range(1, longestRead + 1)));
        stream = stream.subspan(read.size());
        error = cutter.ReceivePayload(read, [&](int id, ByteView body) { frames += test::Frame(id, AsText(body)); });
    }
    return {frames, error};
}

}  // namespace

VELK_FUZZ_TARGET(input) {
    const auto outcome = Cut(input, Framing::RECV_BUFFER_SIZE);
    fuzz::Expect(AsText(input).starts_with(outcome.first));
    fuzz::Expect(Cut(input, 12) == outcome);
}

}  // namespace velk::ZoEGame
