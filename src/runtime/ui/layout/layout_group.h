#pragma once

#include "runtime/ui/layout/layout.h"

namespace velk {

struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;

    /// Left or top.
    float Before(int axis) const { return static_cast<float>(axis == 0 ? left : top); }
    float Total(int axis) const { return Before(axis) + static_cast<float>(axis == 0 ? right : bottom); }
};

/// Places its active children, anchored to its top left corner.
class LayoutGroup : public LayoutController, public ILayoutElement {
public:
    bool ControlsChildren() const final { return true; }

    Padding padding;
    /// Where the children go when they don't fill it.
    Alignment childAlignment = Alignment::UpperLeft;

protected:
    std::vector<Ref<UiRect>> LaidOutChildren() const;
    /// Where content of that size begins, from the left or the top.
    float StartOf(int axis, float contentSize) const;
    static void Place(UiRect& child, int axis, float start, float size);
};

/// One row or one column.
class LinearLayoutGroup : public LayoutGroup {
public:
    LayoutSize Measure(int axis) override;
    void ApplyLayout(int axis) override;

    float spacing = 0;
    /// Otherwise a child keeps its own size.
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Every child takes a share of the spare room.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    explicit LinearLayoutGroup(int mainAxis) : m_mainAxis(mainAxis) {}

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    LayoutSize SizeOfChild(const UiRect& child, int axis) const;
    void PlaceInSlot(UiRect& child, int axis, float start, float slot) const;

    int m_mainAxis;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

/// Cells of one size, filled from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    LayoutSize Measure(int axis) override;
    void ApplyLayout(int axis) override;

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    /// `Flexible` has as many columns as fit.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    /// Otherwise row by row.
    bool fillColumnsFirst = false;

private:
    /// Columns and rows.
    std::array<int, 2> CellCounts(int children) const;
    float Extent(int axis, int cells) const;
};

}  // namespace velk
