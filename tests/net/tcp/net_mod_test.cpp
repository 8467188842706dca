/*
 * Runs NetMod against a real server on the loopback address and drives it through the static slots
 * in Functions::Net. Handlers on the static events each append a word to one string, so a
 * comparison checks which events came and in what order. Nothing moves by itself: AwaitEvents
 * updates the module until something is reported, and SecondsUntilRetry moves the clock and the
 * timers on.
 */
#include "net/tcp/net_mod.h"

#include "app/events/common.h"
#include "app/events/net.h"
#include "app/modules/game_state.h"
#include "app/time/timer_mod.h"
#include "base/text/format.h"
#include "tests/support/kept_globals.h"
#include "tests/support/net/loopback_server.h"
#include "tests/support/net/message_parser.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEGame {
namespace {

using test::TextMessage;

class NetModule : public test::RuntimeTest {
protected:
    NetModule() {
        Events::Net::OnConnectFailed += [this] { events += "failed "; };
        Events::Net::ShowLoading += [this](float a, float b) { events += Format("show({0},{1}) ", a, b); };
        Events::Net::HideLoading += [this] { events += "hide "; };
        Events::Net::OnNetworkReconnect += [this](int cycle) { events += Format("cycle{0} ", cycle); };
        Events::Net::CSLogin += [this] { events += "login "; };
        Events::Net::CSAccountReconnect += [this] { events += "resume "; };
        Events::Net::CSPing += [this] { events += "ping "; };
        Events::Net::CSClientWakeUp += [this] { events += "wake "; };
        Events::Net::OnSendMsg += [this](const Value&) { events += "sent "; };
        net.Start();
    }
    // Also runs after a test that has already called Dispose, so a second call must do no harm.
    ~NetModule() override { net.Dispose(); }

    // Empties the string, so each check sees only what happened since the one before.
    std::string TakeEvents() { return std::exchange(events, ""); }

    std::string AwaitEvents() {
        // The comma runs Update first and then tests for events, so everything reported in one
        // Update is returned together. The timers are not updated here, only in SecondsUntilRetry.
        EXPECT_TRUE(frames.RunUntil([&] { return net.Update(), !events.empty(); }));
        return TakeEvents();
    }

    /// 0 when none comes.
    double SecondsUntilRetry() {
        // Up to 39 steps of a quarter second, 9.75 in all, which is well beyond the longest delay
        // of 4. The module itself is not updated, so a retry that has begun still shows as
        // Connect.
        for (double seconds = 0.25; seconds < 10; seconds += 0.25) {
            frames.Step(0.25);
            TimerMod::Inst().Update();
            if (net.GetNetStatus() == NetStatus::Connect)
                return seconds;
        }
        return 0;
    }

    void Connect() {
        Functions::Net::Connect.SafeInvoke("127.0.0.1", server.Port());
        // The event comes before Accept because the system completes a connection to a listening
        // socket by itself.
        EXPECT_EQ(AwaitEvents(), GameState::IsState(States::LOGIN) ? "login " : "resume ");
        server.Accept();
    }

    // Needs a server that no longer listens and an attempt or connection about to fail. Three
    // failures each bring a retry, after 1, 2 and 4 seconds; the fourth ends the cycle with its
    // number, and no further retry follows.
    void ExpectFailingCycle(int number) {
        for (const double delay : {1, 2, 4}) {
            EXPECT_EQ(AwaitEvents(), "failed show(20,1) ");
            EXPECT_THAT(SecondsUntilRetry(), testing::AllOf(testing::Ge(delay), testing::Le(delay + 0.25)));
        }
        EXPECT_EQ(AwaitEvents(), Format("failed cycle{0} ", number));
        EXPECT_EQ(SecondsUntilRetry(), 0);
    }

    test::LoopbackServer server;
    NetMod& net = NetMod::Inst();
    std::string events;
    // Members are initialised before the constructor's body, so this takes the globals before
    // handlers that capture the fixture are added. Being last, it is also destroyed first, while
    // the string they write to still exists.
    const test::KeptGlobals kept{Events::Net::OnConnectFailed, Events::Net::ShowLoading,
                                 Events::Net::HideLoading,     Events::Net::OnNetworkReconnect,
                                 Events::Net::CSLogin,         Events::Net::CSAccountReconnect,
                                 Events::Net::CSPing,          Events::Net::CSClientWakeUp,
                                 Events::Net::OnSendMsg,       GameState::CurrentState};
};

TEST_F(NetModule, ADropIsRetriedAfterOneTwoAndFourSeconds) {
    GameState::CurrentState = States::LOGIN;
    Connect();
    // Outside the login state a new connection resumes the account, so the retry below reports
    // resume where the first connection reported login.
    GameState::CurrentState = States::NORMAL;
    server.Drop();
    EXPECT_EQ(AwaitEvents(), "failed show(20,1) ");
    EXPECT_GT(SecondsUntilRetry(), 0);
    EXPECT_EQ(AwaitEvents(), "resume ");

    server.Accept();
    // Listening has to end before the drop, or the first retry would succeed.
    server.StopListening();
    server.Drop();
    // The delays start at one second again, because the retry before this one succeeded.
    ExpectFailingCycle(1);
    Functions::Net::ReConnect.SafeInvoke();
    ExpectFailingCycle(2);

    Functions::Net::RemoveConnect.SafeInvoke();
    // Reported at once, without the loading sign of a retry. The cycle after it is number 1 again,
    // so removing the connection also resets the count.
    EXPECT_EQ(TakeEvents(), "failed ");
    Functions::Net::ReConnect.SafeInvoke();
    ExpectFailingCycle(1);
}

TEST_F(NetModule, CloseCancelsTheRetryAndRefusesReconnects) {
    Connect();
    server.Drop();
    // Waits until the drop has been noticed and a retry is pending; without that, Close would have
    // nothing to cancel.
    AwaitEvents();
    Functions::Net::CloseConnect.SafeInvoke();
    EXPECT_EQ(SecondsUntilRetry(), 0);
    EXPECT_EQ(TakeEvents(), "failed ");
    Functions::Net::ReConnect.SafeInvoke();
    // After Close a reconnect only hides the loading sign, and the status stays as it is.
    EXPECT_EQ(TakeEvents(), "hide ");
    EXPECT_EQ(net.GetNetStatus(), NetStatus::Close);
}

TEST_F(NetModule, SendsWhatTheOfflineServerLeaves) {
    const auto send = [&](int id, std::size_t length = 0) {
        Functions::Net::Send(std::make_shared<TextMessage>(id, std::string(length, 'x')));
        return TakeEvents();
    };
    EXPECT_EQ(send(1), "");
    Connect();
    net.IsOfflineBattle = true;
    EXPECT_EQ(send(2), "sent ");
    // True means that the offline server takes the message, so 3 is neither sent nor announced.
    // Outside an offline battle the same message goes out, as the last send shows.
    Functions::Net::CheckSendOfflineServer = [](const auto& msg) { return msg->MessageID() == 3; };
    EXPECT_EQ(send(3), "");
    EXPECT_EQ(send(4, 65'520), "sent ") << "refused as too long, but announced";
    // The longer message is not even announced, and the two refusals together log one error.
    EXPECT_EQ(send(5, 70'000), "");
    EXPECT_EQ(log.errors.size(), 1u);
    net.IsOfflineBattle = false;
    EXPECT_EQ(send(3), "sent ");

    net.Dispose();
    // Only 2 and the second 3 arrive: nothing of the refused messages may have reached the
    // connection.
    EXPECT_EQ(server.Receive(100), test::Frame(2, TextMessage::Body("")) + test::Frame(3, TextMessage::Body("")));
    EXPECT_FALSE(Functions::Net::Send);
}

TEST_F(NetModule, APausePingsOnlyInTheGame) {
    // The first pair gives the list its element type, which the braces after it cannot do. No
    // connection is made here, so the pings are announced even without one.
    for (const auto& [state, expected] :
         {std::pair(States::LOGIN, ""), {States::CREATEROLE, "ping "}, {States::NORMAL, "ping wake "}}) {
        GameState::CurrentState = state;
        Events::Common::OnApplicationPause.SafeInvoke(true);
        Events::Common::OnApplicationPause.SafeInvoke(false);
        EXPECT_EQ(TakeEvents(), expected);
    }
}

}  // namespace
}  // namespace velk::ZoEGame
