/*
 * Drives the TCP client against a loopback server and compares the bytes, events and statuses that
 * come out. The cutter and the byte stream are tested alone first; the other tests share a fixture
 * whose handlers note messages and failures in one list, so that their order shows. Workers set
 * the status in the background, while Update delivers messages and reports failures. Tests
 * therefore either step with Update or wait without it to see a status before it is handled.
 */
#include "net/tcp/tcp_client.h"

#include <latch>

#include "app/hot_update/hotvane_helper.h"
#include "app/support/d.h"
#include "base/text/format.h"
#include "net/protocol/msg_handler.h"
#include "runtime/system/worker_pool.h"
#include "tests/support/net/loopback_server.h"
#include "tests/support/net/message_parser.h"
#include "tests/support/runtime_test.h"
#include "tests/support/scripted_device.h"

namespace velk::ZoEGame {
namespace {

using test::Frame;
using test::TextMessage;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int CHAT = 0x01020384;
/// The parser waits for the test when it meets this id.
constexpr int HELD = 7;

// A latch cannot be reset, so a run of the program may parse HELD just once.
std::latch parserEntered{1}, parserReleased{1};

Value Parse(int id, CodedInputStream* input) {
    if (id == HELD) {
        parserEntered.count_down();
        parserReleased.wait();
    }
    return TextMessage::Parse(id, input);
}

std::string Chat(const std::string& text) {
    return Frame(CHAT, TextMessage::Body(text));
}

/// A text whose frame has so many bytes, from 16,396 up.
std::string TextFilling(int frameLength) {
    // Eight bytes are the frame's head, and four are the field's tag and its three-byte length. A
    // length takes three bytes from 16,384 on, and 16,384 + 12 gives 16,396.
    return std::string(frameLength - 8 - 4, 'x');
}

TEST(FrameCutter, GivesTheSameFramesWhereverTheStreamIsSplit) {
    const std::string stream = Frame(1, "one") + Frame(-2, "") + Frame(3, "three");
    // The stream has 11 + 8 + 13 = 32 bytes, so the two cuts make 561 pairs, among them cuts
    // inside a head and pieces without a byte.
    for (std::size_t first = 0; first <= stream.size(); ++first) {
        for (std::size_t second = first; second <= stream.size(); ++second) {
            FrameCutter cutter;
            std::string seen;
            for (const std::string& piece :
                 {stream.substr(0, first), stream.substr(first, second - first), stream.substr(second)})
                cutter.ReceivePayload(AsBytes(piece),
                                      [&](int id, ByteView body) { seen += Format("{0}={1};", id, AsText(body)); });
            ASSERT_EQ(seen, "1=one;-2=;3=three;") << first << ' ' << second;
        }
    }
}

TEST(ByteStream, RefusesWhatDoesNotFitUntilRebuilt) {
    ByteStream stream(4);
    stream.AddBuffer(AsBytes("abc"));
    EXPECT_EQ(AsText(stream.ReadZeroCopy(2)), "ab");
    // One of the four bytes is free at the end and two are wanted. The two bytes already read give
    // no room until Rebuild moves the unread c to the front. The refused bytes leave nothing
    // behind.
    EXPECT_THROW(stream.AddBuffer(AsBytes("de")), IndexOutOfRangeException);
    stream.Rebuild();
    stream.AddBuffer(AsBytes("def"));
    EXPECT_EQ(AsText(stream.Peek(9)), "cdef");
}

class Connection : public test::RuntimeTest {
protected:
    Connection() {
        test::InstallParser(Parse);
        for (const int id : {CHAT, HELD})
            Utils::MsgHandler::RegIL(id, [this](const Value& msg) { events.push_back(TextMessage::TextOf(msg)); });
        client.OnSocketConnect = [] {};
        client.OnSocketConnectFailed = [this] { events.push_back("failed"); };
    }
    // The handlers capture this fixture, so they must be gone before it is.
    ~Connection() override { Utils::MsgHandler::Clear(); }

    [[nodiscard]] bool StepUntil(FunctionRef<bool()> done) {
        // The condition is tested before Update, so a status that fulfils it has not been handled
        // yet when this returns.
        return frames.RunUntil([&] { return done() || (client.Update(), false); });
    }

    /// Without a step, so that the status stays to be seen.
    NetStatus AwaitChangeFrom(NetStatus status) {
        EXPECT_TRUE(frames.RunUntil([&] { return client.netStatus != status; }));
        return client.netStatus;
    }

    // The handshake completes in the listening socket's queue, so the client can reach Network
    // before the server accepts.
    void FinishConnecting() {
        ASSERT_TRUE(StepUntil([&] { return client.netStatus == NetStatus::Network; }));
        server.Accept();
    }

    void Connect() {
        events.clear();
        client.Connect("127.0.0.1", server.Port());
        FinishConnecting();
    }

    void AwaitEvents(std::size_t count) {
        ASSERT_TRUE(StepUntil([&] { return events.size() >= count; }));
    }

    test::ScriptedDevice device;
    test::LoopbackServer server;
    TcpClient client;
    std::vector<std::string> events;
};

TEST_F(Connection, FramesArriveWholeAndInOrderAndUnwantedOnesAreDropped) {
    Connect();
    const std::string frame = Chat("split");
    // The frame has 8 + 2 + 5 = 15 bytes, so the cuts run from 1 to 14. Waiting for the leading
    // message makes the client read before the rest of the split frame is sent.
    for (std::size_t cut = 1; cut < frame.size(); ++cut) {
        server.Send(Chat(ToText(cut)) + frame.substr(0, cut));
        AwaitEvents(1);
        server.Send(frame.substr(cut));
        AwaitEvents(2);
        EXPECT_THAT(std::exchange(events, {}), ElementsAre(ToText(cut), "split"));
    }

    const std::string longest = TextFilling(262'144);
    // The id without a handler and the body that promises 127 bytes but ends there leave no event,
    // and the connection goes on. A frame of 262,144 bytes still passes.
    server.Send(Frame(99, "no handler") + Frame(CHAT, "\x0A\x7F") + Frame(CHAT, "") + Chat(longest) + Chat(longest));
    AwaitEvents(3);
    EXPECT_TRUE((events == std::vector<std::string>{"", longest, longest}));
    EXPECT_EQ(client.netStatus, NetStatus::Network);
}

TEST_F(Connection, AnErrorIsReportedAfterTheMessagesBeforeIt) {
    // The third argument replaces the length in the head, which counts the head too: 7 is less
    // than its 8 bytes, and 20 promises more than the 11 that are sent.
    const std::pair<std::string, NetStatus> cases[] = {
        {Frame(CHAT, "", 7), NetStatus::ErrorMsgHeadSmall},
        {Frame(CHAT, "", -1), NetStatus::ErrorMsgHeadSmall},
        {Frame(CHAT, "", 262'145), NetStatus::ErrorMsgLengthBig},
        {Frame(CHAT, "cut", 20), NetStatus::ErrorReadZero},
    };
    for (const auto& [ending, error] : cases) {
        Connect();
        server.Send(Chat("last") + ending);
        server.Drop();
        // No Update runs during this wait, so the message is still undelivered when the error is
        // set. The one Update below then gives both, the message first, and resets the client.
        EXPECT_EQ(AwaitChangeFrom(NetStatus::Network), error);
        client.Update();
        EXPECT_THAT(events, ElementsAre("last", "failed"));
        EXPECT_EQ(client.netStatus, NetStatus::None);
        EXPECT_FALSE(client.mSocket);
    }
}

TEST_F(Connection, AMissingParserEndsIt) {
    HotvaneHelper::Instance()->assembly = nullptr;
    Connect();
    server.Send(Chat("lost"));
    EXPECT_EQ(AwaitChangeFrom(NetStatus::Network), NetStatus::ErrorMsgParse);
    D::Update();
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("message parser")));
}

TEST_F(Connection, ABrokenPipeIsAStatus) {
    client.OnSocketConnect = [&] {
        server.Accept();
        server.Abort();
        for (int i = 0; i < 3; ++i)
            client.Send(TextMessage(CHAT, "anyone?"));
    };
    client.Connect("127.0.0.1", server.Port());
    // This relies on the error values standing at or after ErrorBeginConnect in the enum.
    ASSERT_TRUE(StepUntil([&] { return client.netStatus >= NetStatus::ErrorBeginConnect; }));
    WorkerPool::Shutdown();
    EXPECT_EQ(client.netStatus, NetStatus::ErrorEndWrite) << "the read that failed next must not replace it";
}

TEST_F(Connection, FailedConnectsHaveTheirStatuses) {
    // The port stays known but nobody listens there, so the last case gets as far as a refused
    // connection. The others fail earlier, at an unknown host and at a port above 65,535.
    server.StopListening();
    const std::tuple<const char*, int, NetStatus> cases[] = {
        {"unknown.example", 1, NetStatus::ErrorBeginConnect},
        {"127.0.0.1", 70'000, NetStatus::ErrorBeginConnect},
        {"127.0.0.1", server.Port(), NetStatus::ErrorEndConnect},
    };
    for (const auto& [host, port, error] : cases) {
        client.Connect(host, port);
        client.Update();
        EXPECT_EQ(AwaitChangeFrom(NetStatus::ConnectTimeout), error);
        client.Update();
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("failed"));
    }
}

TEST_F(Connection, AConnectHasTenSeconds) {
    client.Connect("127.0.0.1", server.Port());
    client.Update();
    // Loopback always answers, so the status is put back to that of a connect that hangs.
    AwaitChangeFrom(NetStatus::ConnectTimeout);
    client.netStatus = NetStatus::ConnectTimeout;

    // Ten seconds exactly are still in time; the next step goes beyond them.
    frames.Step(10);
    client.Update();
    EXPECT_THAT(events, IsEmpty());
    frames.Step();
    client.Update();
    EXPECT_THAT(events, ElementsAre("failed"));
    server.Accept();
    EXPECT_EQ(server.Receive(1), "");
}

TEST_F(Connection, TriesEachIpv4AddressInTurn) {
    device.hosts["game.example"] = {"::1", "127.0.0.2", "127.0.0.1"};
    client.Connect("game.example", server.Port());
    FinishConnecting();
}

TEST_F(Connection, UsesIpv6WhenThereIsNothingElse) {
    std::optional<test::LoopbackServer> modern;
    try {
        modern.emplace(/*ipv6=*/true);
    } catch (const IOException&) {
        GTEST_SKIP() << "This machine has no IPv6 loopback";
    }
    device.hosts["game.example"] = {"::1"};
    client.Connect("game.example", modern->Port());
    EXPECT_TRUE(StepUntil([&] { return client.netStatus == NetStatus::Network; }));
}

TEST_F(Connection, SendsWholeFramesInOrderUpToTheLimit) {
    client.Send(TextMessage(CHAT, "too early"));
    Connect();

    // More than the system buffers, so that writes are cut short and have to wait.
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        const std::string text = i % 2 ? TextFilling(65'528) : ToText(i);
        client.Send(TextMessage(CHAT, text));
        expected += Chat(text);
    }
    EXPECT_TRUE(server.Receive(expected.size()) == expected);

    // The logged length is the frame's plus 8: 65,528 came to 65,536 above and passed, while
    // 65,529 comes to 65,537. From 65,537 on, writing the message itself runs out of room and
    // throws.
    client.Send(TextMessage(5, TextFilling(65'529)));
    client.Send(TextMessage(6, TextFilling(65'536)));
    EXPECT_THROW(client.Send(TextMessage(CHAT, TextFilling(65'537))), EndOfStreamException);
    EXPECT_THAT(log.errors, ElementsAre("TcpClient send buffer is too small  MsgId 5 Length 65537",
                                        "TcpClient send buffer is too small  MsgId 6 Length 65544"));
    EXPECT_EQ(AsText(client.WriteBuffer(TextMessage(CHAT, "hi"))), "\x0A\x02hi");

    client.Send(TextMessage(CHAT, "good"));
    client.Send(TextMessage(CHAT, "bye"));
    client.Close();
    EXPECT_EQ(server.Receive(100), Chat("good") + Chat("bye"));
}

TEST_F(Connection, AHandlerMayCloseOrReconnect) {
    Action<> reaction = [&] { client.Close(); };
    // This handler joins the one from the constructor, which still notes the texts. The reaction
    // is taken out before it runs, so it happens once.
    Utils::MsgHandler::RegIL(CHAT, [&](const Value&) { EventExtension::SafeInvoke(std::exchange(reaction, {})); });

    Connect();
    server.Send(Chat("kicked") + Chat("dropped"));
    server.Drop();
    // Once the status changes, the loss of the connection is known but not handled. After Close,
    // neither the second message nor the failure may come out.
    AwaitChangeFrom(NetStatus::Network);
    client.Update();
    client.Update();
    EXPECT_THAT(events, ElementsAre("kicked"));
    EXPECT_EQ(client.netStatus, NetStatus::Close);

    reaction = [&] { client.Reconnect(); };
    Connect();
    server.Send(Chat("moved") + Chat("dropped"));
    AwaitEvents(1);
    FinishConnecting();
    server.Send(Chat("welcome"));
    AwaitEvents(2);
    EXPECT_THAT(events, ElementsAre("moved", "welcome"));
}

TEST_F(Connection, ACompletionThatRacesWithAReconnectChangesNothing) {
    Connect();
    // One worker stops inside the first frame, with a faulty frame behind it. When it is released
    // after the reconnect, neither the stale text nor the error may touch the new connection.
    server.Send(Frame(HELD, TextMessage::Body("stale")) + Frame(CHAT, "", 7));
    parserEntered.wait();
    client.Reconnect();
    FinishConnecting();
    parserReleased.count_down();

    server.Send(Chat("fresh"));
    AwaitEvents(1);
    EXPECT_EQ(client.netStatus, NetStatus::Network);
    // With both workers gone, the only error is the one that the shutdown gave the new socket.
    WorkerPool::Shutdown();
    EXPECT_NE(client.netStatus, NetStatus::ErrorMsgHeadSmall);
    client.Update();
    EXPECT_THAT(events, ElementsAre("fresh", "failed"));
}

TEST_F(Connection, ClearAndRemoveForgetTheAddress) {
    client.Connect("127.0.0.1", server.Port());
    client.Remove();
    EXPECT_EQ(client.netStatus, NetStatus::Connect) << "there is no socket yet";
    FinishConnecting();
    // Now there is a socket, so Remove does take effect and Reconnect has no address to go to.
    client.Remove();
    client.Reconnect();
    EXPECT_EQ(client.netStatus, NetStatus::None);

    Connect();
    client.Clear();
    client.Reconnect();
    // After the workers have ended, no late completion can replace Close or raise a failure.
    WorkerPool::Shutdown();
    client.Update();
    EXPECT_EQ(client.netStatus, NetStatus::Close);
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace velk::ZoEGame
