#pragma once

#include "runtime/scene/component.h"

namespace velk::ZoEGame {

/// Answers `Events::BadWord::Check`. In this build every text gets the same verdict, at once and without a search.
class BadWordManager final : public Component {
public:
    /// Becomes the only subscriber.
    void Init();
    /// Raises `Events::BadWord::CheckResult` inside this call, with action 1 and result 1.
    void Post(int msgType, const std::string& content, const Value& extension);
};

}  // namespace velk::ZoEGame
