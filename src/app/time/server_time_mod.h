#pragma once

#include <atomic>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/modules/module.h"
#include "base/time/date_time.h"

namespace velk {

/// The server's clock, with the day phase, double-hour and season that follow from it.
///
/// A timestamp is Unix time in milliseconds; a `DateTime` is what a wall clock shows in the server's zone. From login
/// on the clock advances by unscaled frame time and raises `Events::ServerTime`; setting it raises none of those.
/// `ServerTime`, `GetCurrentTimestamp` and the conversions are safe on any thread, the rest on the main thread.
class ServerTimeMod final : public ZoEModule {
public:
    static constexpr std::int64_t MILLISECONDS_PER_HOUR = 3'600'000;
    static constexpr int THE_ZERO_POINT_HOUR = 0;

    static ServerTimeMod& Inst();

    ServerTimeMod() { SetServerTime(LocalTime()); }

    void Start() override;
    void Dispose() override;
    void Update() override;
    void Clear() override;
    void DaySpan() override;
    void DaySpanHour0() override { DaySpan(); }
    void OnStateChange() override;
    bool EnableInCurrentState() const override { return true; }

    /// Starts the clock, sets it unless `time` is 0 or less, and reads the phase tables. Zones are in hours.
    void OnSCLogin(std::int64_t time, int timeZone);
    void InitServerTime(int serverTimeZone, std::int64_t openTime, std::int64_t serverCurrTime);
    /// Raises `Functions::Common::RefreshServerTime` with the new time minus the old, in seconds.
    void UpdateServerTime(std::int64_t time);
    /// Jumps 1 ms past a boundary that the server has crossed first: for 0, a midnight within the hour; for
    /// `THE_NEXT_DAY_HOUR`, today's turn of the day.
    void ResetDaySpan(int hour);
    /// Reads the phase tables from the configuration.
    void GetTimeConfig();

    DateTime ServerTime() const { return m_serverTime; }
    void SetServerTime(DateTime time);
    static DateTime LocalTime();
    static float RealDelta();

    DateTime ServerTimestampToDate(std::int64_t ms) const;
    /// Mind the argument's type: 32 bits are seconds.
    DateTime ServerTimestampToDate(std::int32_t seconds) const;
    static DateTime ServerTimestampToDate(std::int64_t ms, int timeZone);
    std::int64_t GetCurrentTimestamp() const { return m_timestamp; }
    std::int64_t GetTimestamp(DateTime dateTime) const;
    int GetTimestampBySecond() const { return static_cast<int>(GetCurrentTimestamp() / 1000); }

    /// The first turn of the day after that moment.
    DateTime GetDaySpanTime(std::int64_t ms) const { return NextDayTurn(ServerTimestampToDate(ms)); }
    /// A time whose date is the game day's.
    DateTime GetCurDateTime() const { return ServerTime() - TimeSpan::FromHours(THE_NEXT_DAY_HOUR); }
    /// These two count a begun day or week as whole.
    int GetOpenServerDays() const;
    int GetOpenServerWeeks() const;
    TimeSpan OpenServerTimeSpan() const { return ServerTime() - ServerOpenInitTime; }

    bool IsSameDay(std::int64_t ms) const { return IsSameDay(ServerTimestampToDate(ms)); }
    bool IsSameDay(DateTime dateTime) const { return IsSameDay(dateTime, ServerTime()); }
    static bool IsSameDay(DateTime left, DateTime right) { return left.Date() == right.Date(); }

    /// Today at "h:m:s"; now for a text of fewer parts. Throws for parts that are no time of day.
    DateTime GetDateTimeByhms(std::string_view text) const;
    /// The first of those times that is still to come today, else the first one tomorrow; now for an empty list.
    DateTime GetNearestDateTimeByhms(std::span<const std::string> texts) const;
    /// The number of days in its month.
    static int GetOneMonthDay(DateTime dateTime);
    /// 1 is Monday and 7 Sunday.
    static int GetDayOfWeek(DateTime dateTime);
    int ServerDayOfWeek() const { return GetDayOfWeek(ServerTime()); }

    /// The hour at which the game's day turns. `OnTheNextDay` is raised at midnight all the same.
    int THE_NEXT_DAY_HOUR = 0;
    DateTime ServerOpenTime = LocalTime();
    /// The turn of the day on the opening date.
    DateTime ServerOpenInitTime = LocalTime();
    /// The next turn of the day and the next midnight, as of the last `UpdateServerTime`.
    DateTime TheNextDay;
    DateTime TheNextDayZeroHour;

    /// Row numbers of the phase tables; 0 until evaluated.
    int CurDayPhase = 0;
    int CurSeason = 0;
    int CurShiChen = 0;

private:
    void Advance(float seconds);
    DateTime DayTurnOn(DateTime date) const;
    DateTime NextDayTurn(DateTime after) const;

    void OnEnterScene();
    void OnLevelScene();
    void OnNextMinute();
    void GetDayPhase();
    void GetShiChen();
    void GetSeason();

    std::atomic<std::int64_t> mServerUTCOffset = 0;
    std::atomic<DateTime> m_serverTime;
    /// Kept beside the time, so that no thread combines a new zone with an old time.
    std::atomic<std::int64_t> m_timestamp = 0;
    bool mIsLogin = false;
    float mLastPingTime = 0;

    /// From a phase's number to its last minute within the hour.
    std::map<int, int> mDayNightTimeInterval;
    std::map<int, int> mShiChenTimeInterval;
    /// From a season's number to whether it is locked.
    std::map<int, bool> mCalendarDic;
    /// The hour at which each season ends.
    std::vector<int> mCalendarCompareList;
    int SeasonTotalHours = 0;
};

}  // namespace velk
