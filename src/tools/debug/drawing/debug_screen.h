#pragma once

#include <cstdint>

#include "runtime/scene/component.h"

namespace velk {

/// Counts frames a second, measured over windows of at least a second of clock time.
class DebugScreen final : public Component {
public:
    static constexpr std::int64_t WINDOW_MILLISECONDS = 1000;

    /// 0 until a full window has passed.
    static inline std::int64_t mLastFps = 0;

protected:
    void OnUpdate() override;

private:
    std::int64_t mFrameCount = 0;
    std::int64_t mLastFrameTime = 0;
    bool mStarted = false;
};

}  // namespace velk
