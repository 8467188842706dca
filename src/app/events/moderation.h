#pragma once

#include "app/events/tables.h"
#include "base/value.h"

namespace velk::ZoEGame::Events {

struct BadWord {
    static inline SafeAction<int, const std::string&, const Value&> Check;
    static inline SafeAction<const InputReplyArgs&> CheckResult;
};

}  // namespace velk::ZoEGame::Events
