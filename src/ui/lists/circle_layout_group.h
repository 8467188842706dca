#pragma once

#include "runtime/ui/layout/layout.h"

namespace velk {

/// Places its active children on a circle about its pivot. Angles are degrees, anticlockwise from the right. After
/// changing a field, call `SetDirty`.
class CircleLayoutGroup final : public UiComponent, public ILayoutController {
public:
    enum class RotateType { None, FaceOut, FaceCenter, AlongArc };

    /// Does the whole layout.
    void SetLayoutHorizontal();
    void SetLayoutVertical() {}
    /// Places the children of the last pass again.
    void SetChildrenPos();
    void SetDirty();
    /// No group lays it out in turn.
    bool isRootLayoutGroup() const;
    /// Those of the last pass.
    const std::vector<Ref<UiRect>>& rectChildren() const { return m_RectChildren; }

    void ApplyLayout(int axis) override { axis == 0 ? SetLayoutHorizontal() : SetLayoutVertical(); }
    bool ControlsChildren() const override { return true; }

    float m_Radius = 100;
    /// Of the first child, or with `m_IsMiddle` of the arc's middle.
    float m_AngleOffset = 0;
    /// Between two children, unless they are spread.
    float m_AngleSpace = 20;
    /// Spreads the children over `m_ExpandAngleRange`.
    bool m_IsExpandAngle = false;
    float m_ExpandAngleRange = 360;
    /// When spread, the last child stands at the very end of the range.
    bool m_IsExpandClosed = false;
    bool m_IsClockWise = false;
    bool m_IsMiddle = false;
    RotateType rotateType = RotateType::None;

private:
    struct Arc {
        float step;
        float length;
    };

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { Layout::MarkDirty(GetUiRect()); }
    void OnChildrenChanged() override { SetDirty(); }
    void OnRectChanged() override;

    Arc ArcFor(float count) const;
    Quaternion RotationAt(Quaternion turn, Vector3 position) const;

    std::vector<Ref<UiRect>> m_RectChildren;
};

}  // namespace velk
