#pragma once

#include <string_view>

namespace velk {

/// Where the game logic reports its performance figures. This client records none, so the calls do nothing.
struct RecordUtils {
    static void LogCaton() {}
    static void Log(std::string_view /*log*/) {}
    static void LogTimeLine(std::string_view /*log*/) {}
    static void LogTimeLineFPS(std::string_view /*log*/) {}
    static void LogUI(std::string_view /*log*/) {}

    static inline float startTime = 0;
    static inline bool IsCaton = false;
    static inline float CatonStartTime = 0;
    static inline float TimelineStartTime = 0;
    static inline float UIStartTime = 0;
    static inline bool IsPlayTimeline = false;
    static inline int maxTriangles = 0;
    static inline int maxVertices = 0;
    static inline int maxBatches = 0;
};

}  // namespace velk
