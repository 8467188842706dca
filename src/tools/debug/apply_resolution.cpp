#include "tools/debug/apply_resolution.h"

#include <cstdint>

#include "runtime/system/screen.h"

namespace velk::Orsk::Debugger {

Vector2Int ComputeResolution(Vector2Int original, Vector2Int max) {
    int w = original.x;
    int h = original.y;
    const int pw = max.x;
    const int ph = max.y;
    if (w <= 0 || h <= 0)
        return original;
    // The ratios are compared in single precision, as the presets were tuned against them.
    const float rw = static_cast<float>(w) / static_cast<float>(pw);
    const float rh = static_cast<float>(h) / static_cast<float>(ph);
    if (pw < w && ph < h && rw > 1.1f && rh > 1.1f) {
        // Each result is below the original side, so only the product needs the wider type.
        if (rw > rh) {
            w = static_cast<int>(std::int64_t{w} * ph / h);
            h = ph;
        } else {
            h = static_cast<int>(std::int64_t{h} * pw / w);
            w = pw;
        }
    }
    return {w, h};
}

void ApplyResolution(Vector2Int original, Vector2Int max) {
    const Vector2Int size = ComputeResolution(original, max);
    Screen::SetResolution(size.x, size.y, Screen::FullScreen);
}

}  // namespace velk::Orsk::Debugger
