/*
 * Tests a point against a rectangle turned to `mDir`. The height band is checked first; then the
 * four corners are built from the centre, and the point must lie between both pairs of opposite
 * edges.
 */
#include "features/home/triggers/rect_trigger_check.h"

namespace velk::ZoEGame {

RectTriggerCheck::RectTriggerCheck(int triggerID, Vector3 pos, const std::vector<std::vector<float>>& params)
    : TriggerCheckBase(triggerID, pos) {
    if (params.size() < 3)
        return;
    // A short size list leaves both widths at zero, but the heights and the direction are still
    // read.
    if (params[0].size() >= 2) {
        mXDis = params[0][0];
        mZDis = params[0][1];
    }
    ReadHeights(params[1]);
    SetDir(params[2]);
}

void RectTriggerCheck::SetDir(const std::vector<float>& values) {
    if (values.size() < 3) {
        mDir = Vector3::Forward();
        return;
    }
    mDir = Vector3(values[0], values[1], values[2]).Normalized();
    mDir.y = 0;
}

bool RectTriggerCheck::Check(Vector3 target) {
    if (!mIsEnable)
        return false;
    if (!CheckHeight(target, mUpHeight, mDownHeight))
        return Decide(false);
    const Vector3 side = Vector3::Cross(mDir, Vector3::Up());
    const Vector3 h = mDir * (mZDis / 2), s = side * (mXDis / 2);
    // Facing +z with width 2 and length 4 about the origin, the corners are a (1, 0, 2), b (1, 0,
    // -2), c (-1, 0, 2) and d (-1, 0, -2).
    const Vector3 a = Pos + h - s, b = Pos - h - s, c = Pos + h + s, d = Pos - h + s;
    // Which way the target lies from the edge that starts at `from`; opposite ways for two opposite edges put it
    // between them.
    const auto turn = [&](Vector3 from, Vector3 to) { return Vector3::Cross(to - from, target - from); };
    // With those corners, the centre gives turns of 4 and -4 about y, product -16, so it is
    // between; x = 3 gives -8 and -16, product 128, so it is not. Zero means on an edge, which
    // counts as inside.
    const bool betweenSides = Vector3::Dot(turn(a, b), turn(c, d)) <= 0;
    const bool betweenEnds = Vector3::Dot(turn(a, c), turn(b, d)) <= 0;
    return Decide(betweenSides && betweenEnds);
}

}  // namespace velk::ZoEGame
