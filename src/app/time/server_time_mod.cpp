/*
 * Keeps the server's wall clock running between the times it is given, and derives day phase,
 * season and double-hour from it. `Update` moves the clock by the frame time while logged in, and
 * `Advance` raises an event for each kind of boundary crossed. `Start` ties those events to the
 * phase methods, which raise their own on a change. They find no phase until `GetTimeConfig` has
 * read the tables.
 */
#include "app/time/server_time_mod.h"

#include <algorithm>

#include "app/events/common.h"
#include "app/events/net.h"
#include "app/events/scene.h"
#include "app/modules/game_state.h"
#include "base/immortal.h"
#include "base/math/scalar.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "config/tables/world/conf_calendar.h"
#include "config/tables/world/conf_day_night_alternate.h"
#include "config/tables/world/conf_shi_chen.h"
#include "engine/core/zoe_time_mgr.h"
#include "runtime/system/clock.h"

namespace velk {
namespace {

using ClockEvents = Events::ServerTime;

constexpr float PING_SECONDS = 60;
constexpr int DAY_PHASE_COUNT = 4;
constexpr int SEASON_COUNT = 4;

/// In whole ticks, which a double can't hold. Throws `ArgumentOutOfRangeException`.
DateTime DateOf(std::int64_t unixMilliseconds, std::int64_t zoneMilliseconds) {
    // At 10,000 ticks per millisecond this comes to 4e18, so even the sum of two spans stays below
    // the 9.2e18 that 64 bits hold. A wild timestamp thus ends up out of range instead of wrapping
    // round to a plausible date.
    constexpr std::int64_t BEYOND_ANY_DATE = 400'000'000'000'000;
    const auto span = [=](std::int64_t ms) {
        return TimeSpan{std::clamp(ms, -BEYOND_ANY_DATE, BEYOND_ANY_DATE) * TimeSpan::TICKS_PER_MILLISECOND};
    };
    return DateTime::UnixEpoch() + (span(unixMilliseconds) + span(zoneMilliseconds));
}

template <class Conf>
void ReadEndMinutes(std::map<int, int>& endMinutes) {
    Conf::ForEach([&](const auto& row) { endMinutes[row->sn] = At(row->timeInterval, 1); });
}

/// 0 when every phase has ended.
int PhaseAt(const std::map<int, int>& endMinutes, int minute) {
    // Walks in order of phase number, so the end minutes must rise with it. An end is inclusive:
    // with ends 14, 29, 44 and 59, minute 29 gives phase 2 and minute 30 phase 3.
    const auto found = std::ranges::find_if(endMinutes, [minute](const auto& phase) { return phase.second >= minute; });
    return found == endMinutes.end() ? 0 : found->first;
}

void ChangePhase(int& current, int phase, const SafeAction<>& changed) {
    // `current` holds the new phase before the event goes out, so handlers read the right one.
    if (std::exchange(current, phase) != phase)
        changed.SafeInvoke();
}

}  // namespace

ServerTimeMod& ServerTimeMod::Inst() {
    static Immortal<ServerTimeMod> instance;
    return *instance;
}

void ServerTimeMod::Start() {
    OnLevelScene();
    Events::Scene::OnEnterScene += {this, &ServerTimeMod::OnEnterScene};
    Events::Scene::OnLeaveScene += {this, &ServerTimeMod::OnLevelScene};
    ClockEvents::OnTheZeroPointHour += {this, &ServerTimeMod::GetSeason};
    ClockEvents::OnTheNextMinute += {this, &ServerTimeMod::OnNextMinute};
    ClockEvents::OnTheNextHour += {this, &ServerTimeMod::GetSeason};
}

void ServerTimeMod::Dispose() {
    Events::Scene::OnEnterScene -= {this, &ServerTimeMod::OnEnterScene};
    Events::Scene::OnLeaveScene -= {this, &ServerTimeMod::OnLevelScene};
    ClockEvents::OnTheZeroPointHour -= {this, &ServerTimeMod::GetSeason};
    ClockEvents::OnTheNextMinute -= {this, &ServerTimeMod::OnNextMinute};
    ClockEvents::OnTheNextHour -= {this, &ServerTimeMod::GetSeason};
}

void ServerTimeMod::Update() {
    const float delta = RealDelta();
    if (mIsLogin)
        Advance(delta);
    // Counts whether or not the clock runs, so the ping doesn't depend on a login.
    mLastPingTime += delta;
    if (mLastPingTime > PING_SECONDS) {
        mLastPingTime = 0;
        Events::Net::CSPing.SafeInvoke();
    }
}

void ServerTimeMod::Advance(float seconds) {
    const DateTime before = ServerTime();
    const DateTime after = before.AddSeconds(seconds);
    // Set before the events, so that their handlers, such as `GetDayPhase`, read the new time.
    SetServerTime(after);

    // Compares whole units, so a long frame raises each event once, however many minutes it skips.
    // Going from 23:59:59.99 to 00:00:00.01 raises all four.
    const auto entersAnother = [&](std::int64_t unit) { return before.Ticks() / unit != after.Ticks() / unit; };
    if (entersAnother(TimeSpan::TICKS_PER_DAY)) {
        ClockEvents::OnTheNextDay.SafeInvoke();
        ClockEvents::OnTheZeroPointHour.SafeInvoke();
    }
    if (entersAnother(TimeSpan::TICKS_PER_MINUTE))
        ClockEvents::OnTheNextMinute.SafeInvoke();
    if (entersAnother(TimeSpan::TICKS_PER_HOUR))
        ClockEvents::OnTheNextHour.SafeInvoke();
}

void ServerTimeMod::Clear() {
    mLastPingTime = 0;
    OnLevelScene();
}

void ServerTimeMod::DaySpan() {
    ClockEvents::OnDayPhaseChanged.SafeInvoke();
}

void ServerTimeMod::OnStateChange() {
    ZoEModule::OnStateChange();
    if (GameState::IsState(States::LOGIN))
        mIsLogin = false;
    if (GameState::IsLoggingIn())
        Clear();
}

void ServerTimeMod::OnSCLogin(std::int64_t time, int timeZone) {
    mIsLogin = true;
    if (time > 0) {
        // The offset goes first, as `UpdateServerTime` converts with it. Zone 8 gives 28,800,000
        // ms.
        mServerUTCOffset = timeZone * MILLISECONDS_PER_HOUR;
        ServerOpenInitTime = DayTurnOn(ServerOpenTime);
        UpdateServerTime(time);
    }
    GetTimeConfig();
}

void ServerTimeMod::InitServerTime(int serverTimeZone, std::int64_t openTime, std::int64_t serverCurrTime) {
    mServerUTCOffset = serverTimeZone * MILLISECONDS_PER_HOUR;
    ServerOpenTime = ServerTimestampToDate(openTime);
    ServerOpenInitTime = DayTurnOn(ServerOpenTime);
    UpdateServerTime(serverCurrTime);
}

// A jump raises no clock events, so the phases stay as they are until the next minute, hour or
// scene.
void ServerTimeMod::UpdateServerTime(std::int64_t time) {
    const DateTime before = ServerTime();
    const DateTime after = ServerTimestampToDate(time);
    SetServerTime(after);
    TheNextDay = NextDayTurn(after);
    TheNextDayZeroHour = after.Date().AddDays(1);
    Functions::Common::RefreshServerTime.SafeInvoke((after - before).TotalSeconds());
}

void ServerTimeMod::ResetDaySpan(int hour) {
    const bool isMidnight = hour == THE_ZERO_POINT_HOUR;
    const TimeSpan left = (isMidnight ? TheNextDayZeroHour : TheNextDay) - ServerTime();
    if (isMidnight ? left <= TimeSpan::FromHours(1) : hour == THE_NEXT_DAY_HOUR && ServerTime().Hour() < hour)
        UpdateServerTime(GetCurrentTimestamp() + left.Ticks / TimeSpan::TICKS_PER_MILLISECOND + 1);
}

void ServerTimeMod::GetTimeConfig() {
    mDayNightTimeInterval.clear();
    mShiChenTimeInterval.clear();
    mCalendarDic.clear();
    mCalendarCompareList.clear();
    SeasonTotalHours = 0;

    ReadEndMinutes<ZoEGame::ConfDayNightAlternate>(mDayNightTimeInterval);
    ZoEGame::ConfCalendar::ForEach([this](const auto& row) {
        // `dayCount` is added up as hours: four rows of 6 give the ends 6, 12, 18 and 24.
        SeasonTotalHours += row->dayCount;
        mCalendarCompareList.push_back(SeasonTotalHours);
        mCalendarDic[row->sn] = row->seasonLock;
    });
    ReadEndMinutes<ZoEGame::ConfShiChen>(mShiChenTimeInterval);
}

void ServerTimeMod::SetServerTime(DateTime time) {
    m_serverTime = time;
    m_timestamp = GetTimestamp(time);
}

DateTime ServerTimeMod::LocalTime() {
    return Clock::Current().LocalNow();
}

float ServerTimeMod::RealDelta() {
    return ZoEngine::ZoETimeMgr::UnScaledDeltaTime();
}

DateTime ServerTimeMod::ServerTimestampToDate(std::int64_t ms) const {
    return DateOf(ms, mServerUTCOffset);
}

DateTime ServerTimeMod::ServerTimestampToDate(std::int32_t seconds) const {
    // Multiplied in 64 bits, because 32 would overflow beyond 2,147,483 seconds, which is under 25
    // days.
    return DateOf(seconds * std::int64_t{1000}, mServerUTCOffset);
}

DateTime ServerTimeMod::ServerTimestampToDate(std::int64_t ms, int timeZone) {
    return DateOf(ms, timeZone * MILLISECONDS_PER_HOUR);
}

std::int64_t ServerTimeMod::GetTimestamp(DateTime dateTime) const {
    // Undoes `ServerTimestampToDate`: 08:00 on 1 January 1970 in zone 8 gives 28,800,000 -
    // 28,800,000 = 0.
    return (dateTime - DateTime::UnixEpoch()).Ticks / TimeSpan::TICKS_PER_MILLISECOND - mServerUTCOffset;
}

int ServerTimeMod::GetOpenServerDays() const {
    return Math::CeilToInt(OpenServerTimeSpan().TotalDays());
}

int ServerTimeMod::GetOpenServerWeeks() const {
    // Whole numbers would round down before the ceiling: 8 days are 2 weeks, not 1.
    return Math::CeilToInt(GetOpenServerDays() / 7.0);
}

DateTime ServerTimeMod::GetDateTimeByhms(std::string_view text) const {
    const DateTime now = ServerTime();
    const std::vector<std::string> parts = Split(text, ":");
    if (parts.size() < 3)
        return now;
    return {now.Year(), now.Month(), now.Day(), Parse<int>(parts[0]), Parse<int>(parts[1]), Parse<int>(parts[2])};
}

DateTime ServerTimeMod::GetNearestDateTimeByhms(std::span<const std::string> texts) const {
    // Goes by list order, so the texts must run from early to late. With 12:00:00 and 18:00:00,
    // 13:00 gives today's 18:00 and 19:00 gives tomorrow's 12:00.
    for (const std::string& text : texts)
        if (const DateTime today = GetDateTimeByhms(text); today > ServerTime())
            return today;
    return texts.empty() ? ServerTime() : GetDateTimeByhms(texts.front()).AddDays(1);
}

int ServerTimeMod::GetOneMonthDay(DateTime dateTime) {
    constexpr int dictMonthDay[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = dateTime.Year();
    const bool isLeapYear = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return dateTime.Month() == 2 && isLeapYear ? 29 : dictMonthDay[dateTime.Month() - 1];
}

int ServerTimeMod::GetDayOfWeek(DateTime dateTime) {
    const DayOfWeek day = dateTime.GetDayOfWeek();
    return day == DayOfWeek::Sunday ? 7 : static_cast<int>(day);
}

DateTime ServerTimeMod::DayTurnOn(DateTime date) const {
    return date.Date() + TimeSpan::FromHours(THE_NEXT_DAY_HOUR);
}

DateTime ServerTimeMod::NextDayTurn(DateTime after) const {
    // With a turn at 5, 03:00 gives 05:00 today, and 05:00 itself gives 05:00 tomorrow.
    return DayTurnOn(after).AddDays(after.Hour() < THE_NEXT_DAY_HOUR ? 0 : 1);
}

void ServerTimeMod::OnEnterScene() {
    GetDayPhase();
    GetSeason();
    GetShiChen();
}

void ServerTimeMod::OnLevelScene() {
    // Raises no event, but the next evaluation finds a change from 0 and raises one even for the
    // same phase as before.
    CurDayPhase = CurSeason = CurShiChen = 0;
}

void ServerTimeMod::OnNextMinute() {
    GetDayPhase();
    GetShiChen();
}

void ServerTimeMod::GetDayPhase() {
    // The minute within the hour, so the cycle repeats hourly. Without a match the current phase
    // stays.
    const int phase = PhaseAt(mDayNightTimeInterval, ServerTime().Minute());
    if (phase >= 1 && phase <= DAY_PHASE_COUNT)
        ChangePhase(CurDayPhase, phase, ClockEvents::OnDayPhaseChanged);
}

void ServerTimeMod::GetShiChen() {
    const int period = PhaseAt(mShiChenTimeInterval, ServerTime().Minute());
    if (period >= 1)
        ChangePhase(CurShiChen, period, ClockEvents::OnShiChenChanged);
}

void ServerTimeMod::GetSeason() {
    // Only the hours within the day count, so the seasons start afresh every 24 hours.
    int hours = (ServerTime() - ServerOpenTime).Hours();
    if (SeasonTotalHours > 0 && hours > SeasonTotalHours)
        hours %= SeasonTotalHours;

    const auto running = std::ranges::find_if(mCalendarCompareList, [hours](int end) { return end > hours; });
    // The place in the table plus one, so rows must be numbered from 1 in table order for
    // `mCalendarDic` to match.
    const int season = static_cast<int>(running - mCalendarCompareList.begin()) + 1;
    // The lock of the season now running counts, not that of the next: while it is locked, no
    // other takes over. `contains` comes first because `at` throws for a number without a row.
    const bool isLocked = mCalendarDic.contains(CurSeason) && mCalendarDic.at(CurSeason);
    if (running != mCalendarCompareList.end() && season <= SEASON_COUNT && !isLocked)
        ChangePhase(CurSeason, season, ClockEvents::OnSeasonChanged);
}

}  // namespace velk
