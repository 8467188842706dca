/*
 * Drives the server clock and the timer module with simulated frames whose lengths are given in
 * seconds. The fixture installs small calendar tables, registers and starts the modules, then sets
 * the clock to a known Monday. Handlers append letters to one shared string, so a single
 * comparison checks which events came, how often and in what order; TakeCalls empties that string
 * between steps. Clock and timer tests share this setup.
 */
#include <thread>

#include "app/events/common.h"
#include "app/events/net.h"
#include "app/events/scene.h"
#include "app/modules/game_state.h"
#include "app/time/server_time_mod.h"
#include "app/time/timer_mod.h"
#include "base/text/format.h"
#include "config/tables/world/conf_calendar.h"
#include "config/tables/world/conf_day_night_alternate.h"
#include "config/tables/world/conf_shi_chen.h"
#include "tests/app/services_test.h"
#include "tests/support/kept_globals.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ClockEvents = Events::ServerTime;

struct ServerClock : test::ServicesTest {
    /// 2024-03-04 00:00:00 UTC, a Monday.
    static constexpr std::int64_t MONDAY = 1'709'510'400'000;

    ServerClock() {
        // The intervals are minutes of an hour: phase 1 covers minutes 0 to 29 and phase 2 the
        // rest. The rows stand out of order, so a lookup cannot lean on their position.
        content
            .Add<ZoEGame::ConfDayNightAlternate>(
                {{.sn = 2, .timeInterval = {30, 59}}, {.sn = 1, .timeInterval = {0, 29}}})
            .Add<ZoEGame::ConfShiChen>({{.sn = 7, .timeInterval = {0, 59}}})
            .Add<ZoEGame::ConfCalendar>(
                {{.sn = 1, .dayCount = 2}, {.sn = 2, .dayCount = 1, .seasonLock = true}, {.sn = 3, .dayCount = 2}});
        Install();
        ModuleMgr::Inst().AddModule(clock);
        ModuleMgr::Inst().AddModule(TimerMod::Inst());
        clock.SetEnable(true);
        clock.Start();
        // The arguments are the zone in hours, the opening time of the server and the current
        // time, both times in UTC milliseconds.
        clock.InitServerTime(0, MONDAY, MONDAY);
        clock.OnSCLogin(MONDAY, 0);
    }

    // Hours above 23 run into the following days, so 25:29 is Tuesday 01:29 UTC. The offset is
    // worked out in int, which holds a little over 596 hours.
    void SetClock(int hour, int minute, int second = 0) {
        clock.UpdateServerTime(MONDAY + ((hour * 60 + minute) * 60 + second) * 1000);
    }
    // Each call yields a separate handler, even for the same letter; keep the result in a variable
    // to remove or re-arm it later.
    Action<> Noting(char mark) {
        return [this, mark] { calls += mark; };
    }
    std::string TakeCalls() { return std::exchange(calls, ""); }

    ServerTimeMod& clock = ServerTimeMod::Inst();
    std::string calls;
    const test::KeptGlobals kept{ClockEvents::OnTheNextDay,           ClockEvents::OnTheZeroPointHour,
                                 ClockEvents::OnTheNextMinute,        ClockEvents::OnTheNextHour,
                                 ClockEvents::OnDayPhaseChanged,      ClockEvents::OnSeasonChanged,
                                 ClockEvents::OnShiChenChanged,       Events::Net::CSPing,
                                 Functions::Common::RefreshServerTime};
};

TEST_F(ServerClock, RaisesEachBoundaryOnceHoweverLongTheFrameButNoneForAJump) {
    ClockEvents::OnTheNextDay += Noting('D');
    ClockEvents::OnTheZeroPointHour += Noting('Z');
    ClockEvents::OnTheNextMinute += Noting('M');
    ClockEvents::OnTheNextHour += Noting('H');
    const struct {
        int hour, minute, second;
        double frame;
        const char* raised;
    } CASES[] = {{10, 0, 0, 59, ""},     {10, 0, 59, 1, "M"},       {10, 58, 50, 140, "MH"},
                 {10, 5, 0, 3600, "MH"}, {23, 59, 59, 1.5, "DZMH"}, {23, 30, 0, 6000, "DZMH"}};
    // SetClock jumps between the cases, and an event raised by the jump would show up in the next
    // comparison. From 10:58:50, 140 seconds lead to 11:01:10: three minute marks and one hour
    // mark are crossed, yet each event comes once. From 23:30, 6000 seconds end at 01:10 with all
    // four raised once, the day first.
    for (const auto& [hour, minute, second, frame, raised] : CASES) {
        SetClock(hour, minute, second);
        frames.Step(frame);
        EXPECT_EQ(TakeCalls(), raised) << hour << ':' << minute << " + " << frame;
    }
}

TEST_F(ServerClock, StandsStillAtTheLoginScreenWhilePingsGoOn) {
    Events::Net::CSPing += Noting('p');
    GameState::EnterState(States::LOGIN);
    // 160 seconds pass without moving the timestamp, while two pings still go out.
    for (int frame = 0; frame < 8; ++frame)
        frames.Step(20);
    EXPECT_EQ(clock.GetCurrentTimestamp(), MONDAY);
    EXPECT_EQ(calls, "pp");
}

TEST_F(ServerClock, ConvertsByTheServersZoneAndTurnOfTheDay) {
    std::vector<double> jumps;
    Functions::Common::RefreshServerTime += [&](double jump) { jumps.push_back(jump); };
    // Has to be set before the clock is initialised, because TheNextDay is worked out from it
    // there.
    clock.THE_NEXT_DAY_HOUR = 5;
    clock.InitServerTime(3, MONDAY - 7 * 86'400'000, MONDAY);
    EXPECT_EQ(clock.ServerTime(), DateTime(2024, 3, 4, 3));
    EXPECT_EQ(clock.GetCurrentTimestamp(), MONDAY);
    EXPECT_EQ(clock.ServerTimestampToDate(clock.GetTimestampBySecond()), clock.ServerTime());
    EXPECT_EQ(clock.TheNextDay, DateTime(2024, 3, 4, 5));
    // At 03:00 the running day is still 3 March, the seventh counted from 26 February. Past 05:00
    // it is the eighth, which opens the second week.
    EXPECT_EQ(std::pair(clock.GetOpenServerDays(), clock.GetOpenServerWeeks()), std::pair(7, 1));

    // Of these three calls just the last moves the clock, from 03:00 to one millisecond past
    // 05:00. The reported jumps are therefore the three hours of the zone change and then 7200.001
    // seconds.
    clock.ResetDaySpan(0);
    clock.ResetDaySpan(4);
    clock.ResetDaySpan(5);
    EXPECT_EQ(clock.ServerTime(), DateTime(2024, 3, 4, 5).AddMilliseconds(1));
    EXPECT_EQ(clock.TheNextDay, DateTime(2024, 3, 5, 5));
    EXPECT_EQ(std::pair(clock.GetOpenServerDays(), clock.GetOpenServerWeeks()), std::pair(8, 2));
    EXPECT_THAT(jumps, ElementsAre(10800, 7200.001));

    // SetClock counts in UTC, so with zone 3 the server reads 23:30. Both times of day have
    // passed, and the nearest is the first one tomorrow.
    SetClock(20, 30);
    const std::string TIMES[] = {"08:00:00", "20:00:00"};
    EXPECT_EQ(clock.GetNearestDateTimeByhms(TIMES), DateTime(2024, 3, 5, 8));
    clock.ResetDaySpan(0);
    EXPECT_EQ(clock.ServerDayOfWeek(), 2);

    // Sunday counts as 7. The February years include both century cases: 2100 is no leap year,
    // 2000 is one.
    EXPECT_EQ(ServerTimeMod::GetDayOfWeek({2024, 3, 3}), 7);
    for (const auto& [year, days] : {std::pair(2024, 29), {2023, 28}, {2100, 28}, {2000, 29}})
        EXPECT_EQ(ServerTimeMod::GetOneMonthDay({year, 2, 1}), days);
    EXPECT_THROW(clock.UpdateServerTime(INT64_MAX), ArgumentOutOfRangeException);
}

TEST_F(ServerClock, PhasesFollowTheirTablesAndALockedSeasonStays) {
    ClockEvents::OnDayPhaseChanged += Noting('d');
    ClockEvents::OnSeasonChanged += Noting('s');
    ClockEvents::OnShiChenChanged += Noting('c');
    const auto phases = [&] {
        return Format("{0} {1} {2} {3}", TakeCalls(), clock.CurDayPhase, clock.CurSeason, clock.CurShiChen);
    };

    // At minute 29 phase 1 is about to end. One more minute starts phase 2, and 1800 seconds later
    // the next hour brings phase 1 back together with season 2.
    SetClock(25, 29);
    Events::Scene::OnEnterScene.SafeInvoke();
    EXPECT_EQ(phases(), "dsc 1 1 7");
    frames.Step(60);
    EXPECT_EQ(phases(), "d 2 1 7");
    frames.Step(1800);
    EXPECT_EQ(phases(), "ds 1 2 7");
    // A whole hour in one frame ends in the same phase, so nothing is raised, and the locked
    // season 2 stays although it lists a single day.
    frames.Step(3600);
    EXPECT_EQ(phases(), " 1 2 7");

    SetClock(8, 0);
    // Leaving the scene drops the remembered state: on entering again all three events come,
    // though phase and last value are unchanged, and the season is worked out anew.
    Events::Scene::OnLeaveScene.SafeInvoke();
    Events::Scene::OnEnterScene.SafeInvoke();
    EXPECT_EQ(phases(), "dsc 1 3 7");
}

TEST_F(ServerClock, AnotherThreadNeverSeesAZoneChangeMoveTheTimestamp) {
    // A read that mixed the old zone with the new server time would be off by whole hours. The
    // thread is stopped and joined by its destructor, after the loop below has run.
    std::jthread reader([&](const std::stop_token& stop) {
        while (!stop.stop_requested())
            ASSERT_EQ(clock.GetCurrentTimestamp(), MONDAY);
    });
    for (int i = 0; i < 20000; ++i)
        clock.InitServerTime(i % 12, MONDAY, MONDAY);
}

using Timers = ServerClock;

TEST_F(Timers, ACallbackHasOneTimerThatSettingRearmsAndReopens) {
    const Action<> a = Noting('a');
    TimerMod::SetTimeout(a, 1);
    TimerMod::SetTimeout(Noting('b'), 3);
    TimerMod::RemoveTimeaction(a);
    EXPECT_FALSE(TimerMod::IsHaveTimer(a));
    // Setting a removed callback again revives its timer with the new delay, and it still runs
    // ahead of the one set after it.
    TimerMod::SetTimeout(a, 3);
    frames.Step(2.5);
    EXPECT_EQ(calls, "");
    frames.Step(0.5);
    frames.Step(5);
    EXPECT_EQ(TakeCalls(), "ab");

    // The interval takes over the timer of the preceding call, and a zero interval fires once in
    // the frame instead of looping.
    TimerMod::SetTimeout(a, 0, true);
    TimerMod::SetTimeInterval(a, 0);
    frames.Step(1);
    EXPECT_EQ(calls, "a");
}

TEST_F(Timers, OnlyServerLoopsMakeUpForLostTime) {
    TimerMod::SetTimeInterval(Noting('c'), 8);
    TimerMod::SetTimeoutServer(Noting('s'), 0, true, 10);
    // The server loop falls due at 0, 10, 20 and 30 and delivers all four calls. The plain
    // interval fires once for the 35 seconds and counts its 8 seconds anew, so it stays silent at
    // 40.
    frames.Step(35);
    frames.StepFrames(5);
    EXPECT_EQ(TakeCalls(), "scsss");
    frames.Step(5);
    EXPECT_EQ(calls, "s");
}

TEST_F(Timers, PauseHoldsPausableTimersEvenClosedOnes) {
    const Action<> closed = Noting('x');
    TimerMod::SetTimeout(closed, 1);
    TimerMod::SetTimeout(Noting('p'), 2);
    TimerMod::SetTimeout(Noting('n'), 2, false, false);
    TimerMod::RemoveTimeaction(closed);
    TimerMod::Inst().Pause = true;
    // The five paused seconds count for the unpausable timer alone. The removed one is merely
    // closed and can still be looked up until an unpaused frame clears it away.
    frames.Step(5);
    EXPECT_TRUE(TimerMod::GetTimer(closed));
    TimerMod::Inst().Pause = false;
    frames.Step(1);
    EXPECT_FALSE(TimerMod::GetTimer(closed));
    EXPECT_EQ(TakeCalls(), "n");
    frames.Step(1);
    EXPECT_EQ(calls, "p");
}

TEST_F(Timers, SurviveCallbacksThatThrowAddRearmOrDisposeOfEverything) {
    // Re-arming from inside its own call does not keep the timer: it is gone once the frame is
    // over.
    Action<> rearming = [&] { TimerMod::SetTimeout(rearming, 1); };
    TimerMod::SetTimeInterval([] { throw Exception("boom"); }, 1);
    TimerMod::SetTimeInterval(rearming, 1);
    // The timer added during a tick must wait for a later frame.
    TimerMod::SetTimeout([&] { TimerMod::SetTimeout(Noting('l'), 0.5f); }, 1);
    frames.Step(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom")));
    EXPECT_FALSE(TimerMod::GetTimer(rearming));
    EXPECT_EQ(calls, "");

    TimerMod::SetTimeout([] { TimerMod::Inst().Dispose(); }, 1);
    TimerMod::SetTimeout(Noting('x'), 1);
    ReferencePool::EnableStrictCheck = true;
    // Dispose runs in the middle of this tick, after the throwing timer and before x, which must
    // not fire any more. With the strict check on, a timer released twice would make the pool's
    // Update throw.
    frames.Step(1);
    frames.Step(1);
    ReferencePool::Update();
    EXPECT_EQ(calls, "l");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom")));
    EXPECT_EQ(ReferencePool::GetAllReferencePoolInfos().at(0).UsingReferenceCount, 0);
}

}  // namespace
}  // namespace velk
