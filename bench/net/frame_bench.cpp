/*
 * Times the receipt, parsing and dispatch of 200,000 framed messages by TcpClient against a small
 * hand-written client, both fed the same bytes over loopback. PlainClient parses on a reader
 * thread and passes batches under a mutex to whichever thread calls Update. Every message adds 1
 * to a shared step count, so a transfer is over once the count reaches FRAME_COUNT. Both
 * connections stay open across the turns, and the plain server is dropped last so that the reader
 * can end.
 */
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "base/random.h"
#include "bench/support/comparison.h"
#include "net/protocol/msg_handler.h"
#include "net/tcp/tcp_client.h"
#include "tests/support/net/loopback_server.h"
#include "tests/support/net/message_parser.h"

namespace velk::bench {
namespace {

using ZoEGame::NetStatus;
using ZoEGame::TcpClient;

constexpr int FRAME_COUNT = 200'000;
constexpr int ID_COUNT = 16;

/// A number and a payload that is passed over, so that the parser costs little beside the dispatch.
struct Move {
    static std::shared_ptr<Move> Parse(CodedInputStream& input) {
        auto move = std::make_shared<Move>();
        while (const std::uint32_t tag = input.ReadTag()) {
            if (tag == MakeTag(2, WireType::Varint))
                move->steps = input.ReadInt32();
            else
                input.SkipField(tag);
        }
        return move;
    }

    int steps = 0;
};

std::string MakeStream() {
    Random random(1);
    std::string stream;
    // The tail \x10\x01 is field 2 as a varint of value 1, which Move::Parse reads into steps; the
    // text before it is skipped.
    for (int i = 0; i < FRAME_COUNT; ++i)
        stream +=
            test::Frame(i % ID_COUNT, test::TextMessage::Body(std::string(random.Range(8, 388), 'x')) + "\x10\x01");
    return stream;
}

/// A reader thread that cuts and parses frames into a guarded queue, which the main thread drains.
class PlainClient {
public:
    explicit PlainClient(int port) : m_socket(test::ConnectToLoopback(port)), m_reader([this] { Read(); }) {}

    /// The server must have closed.
    ~PlainClient() {
        // The join returns only after read has yielded 0 or an error, so the socket is closed once
        // nobody reads it.
        m_reader.join();
        close(m_socket);
    }

    void Update() {
        {
            // The lock covers only the swap, so handlers run without holding up the reader.
            const std::lock_guard lock(m_mutex);
            m_batch.swap(m_queue);
        }
        for (const auto& [id, move] : m_batch)
            handlers.at(id)(*move);
        m_batch.clear();
    }

    // Used by Update alone, so it may be filled after the reader has started; an id without an
    // entry makes at() throw.
    std::unordered_map<int, std::function<void(const Move&)>> handlers;

private:
    void Read() {
        // A full read can land behind the held part of a frame, hence twice the size.
        Bytes buffer(2 * TcpClient::RECV_BUFFER_SIZE);
        std::size_t held = 0;
        for (ssize_t count; (count = read(m_socket, buffer.data() + held, TcpClient::RECV_BUFFER_SIZE)) > 0;) {
            const ByteView rest = Cut(ByteView(buffer).first(held + count));
            std::memmove(buffer.data(), rest.data(), held = rest.size());
        }
    }

    ByteView Cut(ByteView bytes) {
        const auto intAt = [&](int at) {
            return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        };
        // The first four bytes give the length including the 8-byte header: a total of 30 means 22
        // bytes of payload. An incomplete frame is returned for the next read.
        for (std::size_t total; bytes.size() >= 8 && bytes.size() >= (total = intAt(0)); bytes = bytes.subspan(total)) {
            m_input.Reset(bytes.subspan(8, total - 8));
            std::shared_ptr<Move> move = Move::Parse(m_input);
            // Taken after parsing, to keep the guarded stretch short.
            const std::lock_guard lock(m_mutex);
            m_queue.emplace_back(intAt(4), std::move(move));
        }
        return bytes;
    }

    int m_socket;
    CodedInputStream m_input;
    std::mutex m_mutex;
    std::vector<std::pair<int, std::shared_ptr<Move>>> m_queue, m_batch;
    // Declared last, so that the mutex and queues exist before the thread starts.
    std::thread m_reader;
};

}  // namespace

VELK_BENCHMARK(FrameDispatch) {
    const std::string stream = MakeStream();
    test::LoopbackServer ourServer, plainServer;
    int steps = 0;

    test::InstallParser([](int, CodedInputStream* input) { return Value(Move::Parse(*input)); });
    TcpClient ours;
    ours.OnSocketConnect = [] {};
    ours.Connect("127.0.0.1", ourServer.Port());
    while (ours.netStatus != NetStatus::Network)
        ours.Update();
    ourServer.Accept();

    PlainClient plain(plainServer.Port());
    plainServer.Accept();
    for (int id = 0; id < ID_COUNT; ++id) {
        Utils::MsgHandler::RegIL(id, [&](const Value& move) { steps += move.As<std::shared_ptr<Move>>()->steps; });
        plain.handlers[id] = [&](const Move& move) { steps += move.steps; };
    }

    const auto transfer = [&](test::LoopbackServer& server, auto& client) {
        // Sending needs its own thread, since the stream may exceed what the socket buffers hold
        // while nobody drains them.
        const std::jthread sender([&] { server.Send(stream); });
        // Like a game, it steps now and then instead of fighting the reader for the lock.
        for (steps = 0; steps < FRAME_COUNT; std::this_thread::sleep_for(std::chrono::microseconds(200)))
            client.Update();
    };
    Compare(
        {.target = 1.5, .realTime = true}, [&] { transfer(ourServer, ours); }, [&] { transfer(plainServer, plain); });
    plainServer.Drop();
}

}  // namespace velk::bench
