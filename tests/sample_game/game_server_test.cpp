#include "server/game_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>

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
    explicit Connection(int port) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        const timeval wait{0, 500'000};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~Connection() { close(m_socket); }

    /// With an empty text in field 1.
    void Send(MessageId id) {
        velk::BinaryWriter frame;
        frame.WriteBigEndian<std::uint32_t>(10);
        frame.WriteBigEndian<std::uint32_t>(id);
        frame.Write<std::uint8_t>(0x0A);
        frame.Write<std::uint8_t>(0);
        ASSERT_EQ(write(m_socket, frame.Written().data(), frame.Written().size()), 10);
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

}  // namespace
}  // namespace sample
