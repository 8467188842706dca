/*
 * Checks how MsgHandler's static routes decide which message ids are parsed and who receives a
 * message. RegIL, UnRegIL, Init and Clear change the routes, the parse functions consult them, and
 * CallIL delivers to the handlers of one id. The routes outlive a single test, so the fixture
 * empties them on the way out.
 */
#include "net/protocol/msg_handler.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "app/hot_update/hotvane_helper.h"
#include "tests/support/net/message_parser.h"
#include "tests/support/runtime_test.h"

namespace velk {

/// Outside the unnamed namespace, so that its members have names in the log.
struct ChatHandlers {
    void Hear(const Value&) { calls += "H"; }
    void Late(const Value&) { calls += "L"; }
    void Removed(const Value&) { calls += "R"; }
    void Rearrange(const Value&);

    std::string calls;
};

// Throws only after both changes, which shows that they hold although the handler failed. It runs
// again at the next delivery, when Removed is already gone and Late already there.
void ChatHandlers::Rearrange(const Value&) {
    Utils::MsgHandler::UnRegIL(1, {this, &ChatHandlers::Removed});
    Utils::MsgHandler::RegIL(1, {this, &ChatHandlers::Late});
    throw IOException("no room");
}

namespace {

using test::TextMessage;
using testing::ElementsAre;
using testing::HasSubstr;
using Utils::MsgHandler;

/// Drops every route afterwards, as a restart of the client does.
class Routing : public test::RuntimeTest {
protected:
    ~Routing() override { MsgHandler::Clear(); }
};

TEST_F(Routing, ParsesOnlyWhatIsWantedAndNotReserved) {
    package.Write("builtin/resources/MainProjectMsgId.txt", "[3, 4]");
    MsgHandler::Init();
    test::InstallParser();
    const MsgHandler::Handler handler = [](const Value&) {};
    for (const int id : {1, 2, 3})
        MsgHandler::RegIL(id, handler);
    MsgHandler::UnRegIL(2, handler);

    const std::string body = TextMessage::Body("hi");
    const auto parsedIds = [&](Value (*parse)(int, ByteView)) {
        std::vector<int> ids;
        for (int id = 1; id <= 5; ++id)
            if (const Value message = parse(id, AsBytes(body)); !message.IsEmpty())
                ids.push_back(message.As<std::shared_ptr<TextMessage>>()->id);
        return ids;
    };
    // Id 2 is still parsed although its handler was taken off. Id 3 is not, because being reserved
    // outweighs having a handler.
    EXPECT_THAT(parsedIds(MsgHandler::ParseILMesage), ElementsAre(1, 2));
    EXPECT_THAT(parsedIds(MsgHandler::ParseMessage), ElementsAre(1, 2, 3, 4, 5));
    MsgHandler::Clear();
    EXPECT_THAT(parsedIds(MsgHandler::ParseILMesage), ElementsAre());
    // Clear drops the routes but not the reserved ids, so 3 and 4 stay out without another Init.
    // This function asks for no handler, hence 1, 2 and 5.
    EXPECT_THAT(parsedIds(MsgHandler::ParseMesage), ElementsAre(1, 2, 5));
}

TEST_F(Routing, EachChangeOfTheRoutesReachesAThreadThatHasParsedBefore) {
    test::InstallParser();
    const MsgHandler::Handler handler = [](const Value&) {};
    const std::string body = TextMessage::Body("hi");
    const auto isParsed = [&](int id) { return !MsgHandler::ParseILMesage(id, AsBytes(body)).IsEmpty(); };

    // Must come before the first RegIL: it makes this thread one that has already parsed, so an
    // outdated answer would show below.
    EXPECT_FALSE(isParsed(21));
    MsgHandler::RegIL(21, handler);
    MsgHandler::RegIL(22, handler);
    EXPECT_TRUE(isParsed(21));
    EXPECT_TRUE(isParsed(22));
    package.Write("builtin/resources/MainProjectMsgId.txt", "[22]");
    // The list is read after both handlers were registered, and still takes 22 out.
    MsgHandler::Init();
    EXPECT_TRUE(isParsed(21));
    EXPECT_FALSE(isParsed(22));
    MsgHandler::Clear();
    EXPECT_FALSE(isParsed(21));
}

TEST_F(Routing, AChangeReachesAThreadThatParsesMeanwhile) {
    test::InstallParser();
    const MsgHandler::Handler handler = [](const Value&) {};
    const std::string body = TextMessage::Body("hi");
    std::atomic<int> frames = 0;
    std::atomic<bool> wasParsed = false;
    // Declared after everything it captures, so its destructor stops and joins the thread while
    // those variables still exist.
    std::jthread parsing([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            // Stored before the count goes up, so whoever sees the new count sees the result of
            // that frame or a later one.
            wasParsed = !MsgHandler::ParseILMesage(21, AsBytes(body)).IsEmpty();
            ++frames;
        }
    });
    // The frame after the one that may have been under way when the routes changed.
    const auto isParsedByTheNextFrame = [&] {
        // If 7 frames are done, the 8th may have begun before the change; only the 9th surely
        // began after it, so the wait is for a count of 9.
        const int seen = frames;
        // The deadline turns a stuck thread into a failed expectation instead of a test that
        // hangs.
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             frames < seen + 2 && std::chrono::steady_clock::now() < until;)
            std::this_thread::yield();
        EXPECT_GE(frames, seen + 2) << "the parsing thread stopped";
        return wasParsed.load();
    };

    for (int round = 0; round < 20; ++round) {
        MsgHandler::RegIL(21, handler);
        EXPECT_TRUE(isParsedByTheNextFrame()) << round;
        MsgHandler::Clear();
        EXPECT_FALSE(isParsedByTheNextFrame()) << round;
    }
}

TEST_F(Routing, KeepsTheParserUntilCleared) {
    MsgHandler::Init();
    test::InstallParser();
    // The field announces five bytes and one follows. The failure is logged and gives an empty
    // value; it does not reach the caller.
    EXPECT_TRUE(MsgHandler::ParseMesage(1, AsBytes("\x0A\x05z")).IsEmpty());
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("FormatException")));

    HotvaneHelper::Instance()->assembly = nullptr;
    // Parsing goes on without the assembly, because the parser found earlier is kept. After Clear
    // it has to be looked up again, which then throws.
    EXPECT_FALSE(MsgHandler::ParseMesage(1, {}).IsEmpty());
    MsgHandler::Clear();
    EXPECT_THROW(MsgHandler::ParseMesage(1, {}), NullReferenceException);
}

TEST_F(Routing, AMalformedListOfReservedIdsThrows) {
    package.Write("builtin/resources/MainProjectMsgId.txt", "[3,");
    EXPECT_THROW(MsgHandler::Init(), FormatException);
}

TEST_F(Routing, HandlersMayChangeTheListAndFailDuringADelivery) {
    ChatHandlers chat;
    for (const auto handler :
         {&ChatHandlers::Rearrange, &ChatHandlers::Removed, &ChatHandlers::Hear, &ChatHandlers::Hear})
        MsgHandler::RegIL(1, {&chat, handler});

    // An empty value reaches no handler; otherwise Hear would have left a second letter by the
    // check below.
    MsgHandler::CallIL(1, {});
    MsgHandler::CallIL(1, "message");
    // One delivery, traced: Rearrange fails and is logged, Removed is skipped because it was just
    // taken off, Hear runs once although registered twice, and Late has to wait for the next
    // delivery.
    EXPECT_EQ(chat.calls, "H");
    EXPECT_THAT(log.errors, ElementsAre(testing::ContainsRegex("<MsgHanler.CallIL> 1 .*Rearrange")));
    MsgHandler::CallIL(1, "message");
    EXPECT_EQ(chat.calls, "HHL");

    // This handler empties the routes while they are being delivered from, so Hear, next in line,
    // is not called and the letters stay as they were.
    MsgHandler::RegIL(2, [](const Value&) { MsgHandler::Clear(); });
    MsgHandler::RegIL(2, {&chat, &ChatHandlers::Hear});
    MsgHandler::CallIL(2, "message");
    EXPECT_EQ(chat.calls, "HHL");
}

}  // namespace
}  // namespace velk
