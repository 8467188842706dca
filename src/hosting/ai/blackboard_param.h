#pragma once

#include "base/delegate.h"
#include "base/value.h"
#include "hosting/timers/time.h"

namespace velk::AIBT {

/// One entry of a blackboard. Its operations are handed the server time, so that an update can judge it by one
/// reading of a clock that another thread advances.
class BlackboardParam {
public:
    explicit BlackboardParam(::velk::Value value) : Value(std::move(value)) {}
    virtual ~BlackboardParam() = default;

    virtual void Update(std::int64_t now) = 0;
    virtual bool IsExpired(std::int64_t now) const = 0;
    bool IsExpired() const { return IsExpired(HostingServer::Time::Now()); }

    ::velk::Value Value;
};

/// Lasts until the end of the first update that meets it.
class SnapBoardParam : public BlackboardParam {
public:
    using BlackboardParam::BlackboardParam;
    using BlackboardParam::IsExpired;

    void Update(std::int64_t) override { IsTick = true; }
    bool IsExpired(std::int64_t) const override { return IsTick; }

    bool IsTick = false;
};

/// Lasts until the first update after its time.
class TimeBlackBoardParam : public BlackboardParam {
public:
    TimeBlackBoardParam(::velk::Value value, int millis)
        : BlackboardParam(std::move(value)), ExpireTime(HostingServer::Time::Now() + millis) {}
    using BlackboardParam::IsExpired;

    void Update(std::int64_t) override {}
    bool IsExpired(std::int64_t now) const override { return ExpireTime < now; }

    std::int64_t ExpireTime;
};

/// Its value is an action, which that last update runs.
class FunctionalParam : public TimeBlackBoardParam {
public:
    FunctionalParam(Action<> action, int millis) : TimeBlackBoardParam(std::move(action), millis) {}

    void Update(std::int64_t now) override {
        if (IsExpired(now))
            Value.As<Action<>>()();
    }
};

}  // namespace velk::AIBT
