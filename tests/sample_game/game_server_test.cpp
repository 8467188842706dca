#include "server/game_server.h"

#include <arpa/inet.h>
#include <errno.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <thread>

#include "actor_record.h"
#include "base/io/binary.h"
#include "base/wire/coded_stream.h"
#include "message_id.h"

namespace sample {
namespace {

struct Frame {
    int id = 0;
    velk::Bytes body;
};

/// The game connection as the client speaks it, over a plain socket that gives up on a read after half a second.
class Connection {
public:
    /// `receiveBuffer`, when given, is the most that the system holds for it unread.
    explicit Connection(int port, int receiveBuffer = 0) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0)
            setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        const timeval wait{0, 500'000};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~Connection() { close(m_socket); }

    /// With an empty text in field 1. `times` over, it stops short where the server would keep it waiting.
    void Send(MessageId id, int times = 1) {
        velk::BinaryWriter frames;
        for (int time = 0; time < times; ++time) {
            frames.WriteBigEndian<std::uint32_t>(10);
            frames.WriteBigEndian<std::uint32_t>(id);
            frames.Write<std::uint8_t>(0x0A);
            frames.Write<std::uint8_t>(0);
        }
        SendBytes(frames.Written(), times > 1 ? MSG_DONTWAIT : 0);
    }

    void SendBytes(std::span<const std::uint8_t> bytes, int flags = 0) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t wrote = send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | flags);
            if (wrote < 0 && errno == EAGAIN)
                return;
            ASSERT_GT(wrote, 0);
            sent += static_cast<std::size_t>(wrote);
        }
    }

    /// None once the server has said nothing for half a second.
    std::optional<Frame> Next() {
        velk::Bytes header(8);
        if (!ReadAll(header))
            return std::nullopt;
        velk::BinaryReader reader(header);
        const auto size = reader.ReadBigEndian<std::uint32_t>();
        Frame frame{static_cast<int>(reader.ReadBigEndian<std::uint32_t>()), velk::Bytes(size - 8)};
        return ReadAll(frame.body) ? std::optional(frame) : std::nullopt;
    }

private:
    bool ReadAll(velk::Bytes& bytes) {
        for (std::size_t got = 0; got < bytes.size();) {
            const ssize_t read = recv(m_socket, bytes.data() + got, bytes.size() - got, 0);
            if (read <= 0)
                return false;
            got += static_cast<std::size_t>(read);
        }
        return true;
    }

    int m_socket;
};

ActorRecord RecordOf(const Frame& frame) {
    ActorRecord record;
    velk::CodedInputStream input(frame.body);
    record.MergeFrom(input);
    return record;
}

TEST(GameServer, AClientInTheValleyHearsItsActorsComeAndWalkUntilItLeaves) {
    const GameServer server;
    Connection client(server.Port());
    client.Send(ENTER_VALLEY);

    std::set<std::int64_t> appeared;
    int moves = 0;
    while (moves < 2) {
        const std::optional<Frame> frame = client.Next();
        ASSERT_TRUE(frame) << "the crowd went quiet";
        const ActorRecord record = RecordOf(*frame);
        if (frame->id == ACTOR_APPEAR)
            appeared.insert(record.actor);
        else if (frame->id == ACTOR_MOVE) {
            EXPECT_TRUE(appeared.contains(record.actor)) << "it came first";
            ++moves;
        }
    }
    EXPECT_EQ(appeared.size(), 10u);

    // Left before the first second is out, in which every one of them has set off: the rest never do. The welcome
    // marks where the server has read the leave; what was on its way before it may still come.
    client.Send(LEAVE_VALLEY);
    client.Send(LOGIN);
    for (std::optional<Frame> frame = client.Next(); frame && frame->id != WELCOME; frame = client.Next())
        ASSERT_TRUE(IsActorMessage(frame->id));
    for (std::optional<Frame> frame; (frame = client.Next());)
        EXPECT_EQ(frame->id, CHAT);

    client.Send(ENTER_VALLEY);
    const std::optional<Frame> again = client.Next();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, ACTOR_APPEAR) << "a new crowd, for the hero who comes back";
}

TEST(GameServer, ServesOthersWhileAClientSpeaksNonsenseOrNeverReads) {
    const GameServer server;
    // Asks for far more than it reads, from a crowd in the valley and a login after login.
    Connection hog(server.Port(), 4096);
    hog.Send(ENTER_VALLEY);
    hog.Send(LOGIN, 40'000);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::uint8_t nonsense[][10] = {
        {0, 0, 0, 4, 0, 0, 0x03, 0xE9},                // shorter than its header
        {0, 0, 0x10, 0x01, 0, 0, 0x03, 0xE9},          // beyond the longest frame
        {0, 0, 0, 10, 0, 0, 0x03, 0xE9, 0x0A, 0x7F},   // a login whose text runs past its end
        {0, 0, 0, 10, 0, 0, 0x03, 0xE9, 0x0A, 0xFF}};  // and whose length never ends
    std::vector<std::unique_ptr<Connection>> speakers;
    for (const auto& frame : nonsense)
        speakers.emplace_back(std::make_unique<Connection>(server.Port()))->SendBytes(frame);

    Connection other(server.Port());
    other.Send(LOGIN);
    std::optional<Frame> welcome;
    for (int tries = 0; tries < 10 && !welcome; ++tries)
        welcome = other.Next();
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->id, WELCOME);
    for (const auto& speaker : speakers)
        EXPECT_FALSE(speaker->Next()) << "it is dropped";
}

}  // namespace
}  // namespace sample
