#pragma once

namespace velk {

/// The thresholds of gesture recognition, in pixels, degrees and seconds.
struct GestureSettings {
    /// A finger that moves less than this is still tapping or holding.
    float moveThreshold = 10;
    /// A tap lifts within this time.
    float tapMaxTime = 0.3f;
    /// A second tap within this time and distance of the first is a double tap.
    float doubleTapTime = 0.3f;
    float doubleTapDistance = 40;
    /// A still finger held this long is a long tap.
    float longTapTime = 0.6f;
    /// A movement that has reached this speed when it passes `moveThreshold` is a swipe; a slower one a drag.
    float swipeMinSpeed = 600;
    /// Two fingers must part or close by this much before a pinch begins.
    float pinchThreshold = 8;
    /// ... and turn by this much before a twist begins.
    float twistThreshold = 5;
};

}  // namespace velk
