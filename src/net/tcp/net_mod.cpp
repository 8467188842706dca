/*
 * Ties the client to the game's events and runs the retry cycle. `Start` subscribes the handlers
 * and `Update` steps the client, whose two hooks report a connection made or failed. A failure
 * either sets a timer that calls `Reconnect` or, once the delays are used up, ends the cycle and
 * raises `OnNetworkReconnect`. A successful connect clears both counters.
 */
#include "net/tcp/net_mod.h"

#include "app/events/common.h"
#include "app/events/net.h"
#include "app/modules/game_state.h"
#include "app/support/d.h"
#include "app/time/timer_mod.h"
#include "base/immortal.h"

namespace velk::ZoEGame {

NetMod& NetMod::Inst() {
    static Immortal<NetMod> _inst;
    return *_inst;
}

void NetMod::Start() {
    _client.OnSocketConnect = {this, &NetMod::onTcpClientConnected};
    _client.OnSocketConnectFailed = {this, &NetMod::onTcpClientConnectFailed};
    Functions::Net::Connect += {this, &NetMod::Connect};
    Functions::Net::Send += {this, &NetMod::Send};
    Functions::Net::ReConnect += {this, &NetMod::Reconnect};
    Functions::Net::CloseConnect += {this, &NetMod::Close};
    Functions::Net::RemoveConnect += {this, &NetMod::Remove};
    Events::Common::OnApplicationPause += {this, &NetMod::OnApplicationPause};
}

void NetMod::Dispose() {
    _client.OnSocketConnect = nullptr;
    _client.OnSocketConnectFailed = nullptr;
    // Mirrors the subscriptions in `Start`: a handler added there needs its removal here, or it
    // would still be called after disposal.
    Functions::Net::Connect -= {this, &NetMod::Connect};
    Functions::Net::Send -= {this, &NetMod::Send};
    Functions::Net::ReConnect -= {this, &NetMod::Reconnect};
    Functions::Net::CloseConnect -= {this, &NetMod::Close};
    Functions::Net::RemoveConnect -= {this, &NetMod::Remove};
    Events::Common::OnApplicationPause -= {this, &NetMod::OnApplicationPause};
    _client.Close();
}

void NetMod::Update() {
    try {
        _client.Update();
    } catch (...) {
        D::exception(*CurrentException());
    }
}

void NetMod::Reconnect() {
    // A requested close is final for retries: only a new `Connect` leads out of this status, not a
    // timer that fires late.
    if (GetNetStatus() == NetStatus::Close)
        Events::Net::HideLoading.SafeInvoke();
    else
        _client.Reconnect();
}

void NetMod::Close() {
    Events::Net::OnConnectFailed.SafeInvoke();
    _client.Close();
    // Names the same target and method that the failure hook gave to the timer. The counters stay,
    // unlike in `Remove`, so a later failure goes on within the same cycle.
    TimerMod::RemoveTimeaction({this, &NetMod::Reconnect});
}

void NetMod::Remove() {
    Events::Net::OnConnectFailed.SafeInvoke();
    reconnectTimes = 0;
    recordReconnectTimes = 0;
    _client.Remove();
}

void NetMod::Send(const std::shared_ptr<Message::MessageBase>& msg) {
    // Comes before the offline check, so even in an offline battle a message is offered to the
    // offline handler only while connected.
    if (GetNetStatus() != NetStatus::Network)
        return;
    try {
        if (OfflineServerTakes(msg))
            return;
        _client.Send(Require(msg, "The message"));
        // Raised once the client has returned without throwing, which does not mean that the bytes
        // have left the device.
        Events::Net::OnSendMsg.SafeInvoke(msg);
    } catch (...) {
        // The hot-update code sends unguarded, and counts on going on.
    }
}

void NetMod::OnApplicationPause(bool isPause) {
    // Acts on going into the background, not on coming back, and only in these two states.
    if (!isPause || !(GameState::IsState(States::CREATEROLE) || GameState::IsState(States::NORMAL)))
        return;
    Events::Net::CSPing.SafeInvoke();
    if (GameState::IsState(States::NORMAL))
        Events::Net::CSClientWakeUp.SafeInvoke();
}

void NetMod::onTcpClientConnected() {
    reconnectTimes = 0;
    recordReconnectTimes = 0;
    (GameState::IsLoggingIn() ? Events::Net::CSLogin : Events::Net::CSAccountReconnect).SafeInvoke();
}

void NetMod::onTcpClientConnectFailed() {
    Events::Net::OnConnectFailed.SafeInvoke();
    // Three failures in a row wait 1, 2 and 4 seconds. The fourth finds the counter at 3, starts
    // it afresh and reports cycle 1 without setting a timer, so the next attempt has to be asked
    // for from elsewhere.
    if (recordReconnectTimes == DELAY_TIME.size()) {
        recordReconnectTimes = 0;
        Events::Net::OnNetworkReconnect.SafeInvoke(++reconnectTimes);
        return;
    }
    Events::Net::ShowLoading.SafeInvoke(20, 1);
    const auto delay = static_cast<float>(At(DELAY_TIME, recordReconnectTimes++));
    // Runs once; each further attempt is set up by the failure before it.
    TimerMod::SetTimeout({this, &NetMod::Reconnect}, delay, /*loop=*/false, /*canPause=*/true);
}

bool NetMod::OfflineServerTakes(const std::shared_ptr<Message::MessageBase>& msg) const {
    return IsOfflineBattle && EventExtension::SafeInvoke(Functions::Net::CheckSendOfflineServer, msg);
}

}  // namespace velk::ZoEGame
