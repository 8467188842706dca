/*
 * Measures and places the children of a row, a column or a grid, one axis at a time. A group
 * reports through Measure how large it wants to be, then ApplyLayout divides the size it was given
 * and writes sizes and positions to the children through Place. Both gather the children afresh,
 * so they agree as long as no child changes in between. Widths must be final before heights are
 * measured, because a flexible grid derives its number of rows from its width.
 */
#include "runtime/ui/layout/layout_group.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(Padding, "Padding")
    .Field("left", &Padding::left)
    .Field("right", &Padding::right)
    .Field("top", &Padding::top)
    .Field("bottom", &Padding::bottom);
VELK_REGISTER_TYPE(LayoutGroup, "LayoutGroup")
    .Base<LayoutController>()
    .Field("padding", &LayoutGroup::padding)
    .Field("childAlignment", &LayoutGroup::childAlignment);
VELK_REGISTER_TYPE(LinearLayoutGroup, "LinearLayoutGroup")
    .Base<LayoutGroup>()
    .Field("spacing", &LinearLayoutGroup::spacing)
    .Field("childControlWidth", &LinearLayoutGroup::childControlWidth)
    .Field("childControlHeight", &LinearLayoutGroup::childControlHeight)
    .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
    .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
VELK_REGISTER_TYPE(HorizontalLayoutGroup, "HorizontalLayoutGroup").Base<LinearLayoutGroup>();
VELK_REGISTER_TYPE(VerticalLayoutGroup, "VerticalLayoutGroup").Base<LinearLayoutGroup>();
VELK_REGISTER_ENUM(GridLayoutGroup::Constraint, "GridLayoutGroup.Constraint",
                   {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
VELK_REGISTER_TYPE(GridLayoutGroup, "GridLayoutGroup")
    .Base<LayoutGroup>()
    .Field("cellSize", &GridLayoutGroup::cellSize)
    .Field("spacing", &GridLayoutGroup::spacing)
    .Field("constraint", &GridLayoutGroup::constraint)
    .Field("constraintCount", &GridLayoutGroup::constraintCount)
    .Field("fillColumnsFirst", &GridLayoutGroup::fillColumnsFirst);

// Keeps the order of the transform's children, which becomes the order of placement. A disabled
// LayoutElement has no say here, so its child is laid out even with the ignore flag set.
std::vector<Ref<UiRect>> LayoutGroup::LaidOutChildren() const {
    std::vector<Ref<UiRect>> children;
    for (const Ref<Transform>& child : GetTransform()->Children()) {
        const Ref<LayoutElement> element = child->GetSceneObject()->GetComponent<LayoutElement>();
        const bool ignored = element && element->Enabled() && element->IgnoreLayout();
        if (Ref<UiRect> rect = child.As<UiRect>(); rect && child->GetSceneObject()->ActiveSelf() && !ignored)
            children.push_back(std::move(rect));
    }
    return children;
}

// Spare room may be negative, and centred content then sticks out equally at both ends. With a
// width of 200, padding of 10 on each side and content of 100 in the middle, 80 are spare and the
// content starts at 10 + 40 = 50.
float LayoutGroup::StartOf(int axis, float contentSize) const {
    const float spare = GetUiRect()->GetRect().Size()[axis] - padding.Total(axis) - contentSize;
    return padding.Before(axis) + spare * AlignmentFraction(childAlignment, axis);
}

void LayoutGroup::Place(UiRect& child, int axis, float start, float size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSize(axis, size);
    Vector2 position = child.AnchoredPosition();
    // Positions grow upwards while `start` counts down from the top, hence the minus signs. A
    // child 40 high with its pivot at 0.5 and a start of 10 lands at -10 - 40 * 0.5 = -30.
    position[axis] = axis == 0 ? start + size * child.Pivot().x : -start - size * (1 - child.Pivot().y);
    child.SetAnchoredPosition(position);
}

LayoutSize LinearLayoutGroup::SizeOfChild(const UiRect& child, int axis) const {
    const float own = child.SizeDelta()[axis];
    // A child whose size is not controlled reports it as both minimum and preferred, so the group
    // can neither squeeze nor stretch it; forced expansion still widens its slot.
    LayoutSize size = Controls(axis) ? Layout::SizeOf(child, axis) : LayoutSize{own, own, 0};
    if (axis == 0 ? childForceExpandWidth : childForceExpandHeight)
        size.flexible = std::max(size.flexible, 1.0f);
    return size;
}

LayoutSize LinearLayoutGroup::Measure(int axis) {
    const auto combine = [&](float& total, float part) {
        total = axis == m_mainAxis ? total + part : std::max(total, part);
    };
    const std::vector<Ref<UiRect>> children = LaidOutChildren();
    LayoutSize total{0, 0, 0};
    for (const Ref<UiRect>& child : children) {
        const LayoutSize size = SizeOfChild(*child, axis);
        combine(total.min, size.min);
        combine(total.preferred, size.preferred);
        combine(total.flexible, size.flexible);
    }
    // The check for no children also keeps the unsigned `size() - 1` from wrapping round.
    const float gaps = axis == m_mainAxis && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0;
    return {total.min + gaps + padding.Total(axis), total.preferred + gaps + padding.Total(axis), total.flexible};
}

void LinearLayoutGroup::PlaceInSlot(UiRect& child, int axis, float start, float slot) const {
    const float size = Controls(axis) ? slot : child.SizeDelta()[axis];
    Place(child, axis, start + (slot - size) * AlignmentFraction(childAlignment, axis), size);
}

void LinearLayoutGroup::ApplyLayout(int axis) {
    const float room = GetUiRect()->GetRect().Size()[axis];
    if (axis != m_mainAxis) {
        for (const Ref<UiRect>& child : LaidOutChildren()) {
            const LayoutSize size = SizeOfChild(*child, axis);
            // With a room of 200, padding of 20 and a child of minimum 50 and preferred 120, the
            // slot is 120, or 180 if the child is flexible. The inner maximum keeps the upper
            // bound from falling below the lower one.
            const float slot = Math::Clamp(room - padding.Total(axis), size.min,
                                           size.flexible > 0 ? std::max(room, size.min) : size.preferred);
            PlaceInSlot(*child, axis, StartOf(axis, slot), slot);
        }
        return;
    }

    const LayoutSize total = Measure(axis);
    const float spare = std::max(0.0f, room - total.preferred);
    const float share = total.flexible > 0 ? spare / total.flexible : 0;
    // Short of room, all children give way in the same proportion. With totals of 100 and 200 and
    // a room of 150 this is 0.5, so a child of minimum 20 and preferred 60 gets 40.
    const float towardsPreferred = Math::InverseLerp(total.min, total.preferred, room);
    // Alignment matters along the main axis just when nobody takes the spare room. The padding is
    // subtracted because Measure has included it and StartOf takes it off again.
    float start =
        spare > 0 && total.flexible == 0 ? StartOf(axis, total.preferred - padding.Total(axis)) : padding.Before(axis);
    for (const Ref<UiRect>& child : LaidOutChildren()) {
        const LayoutSize size = SizeOfChild(*child, axis);
        const float slot = Math::Lerp(size.min, size.preferred, towardsPreferred) + size.flexible * share;
        PlaceInSlot(*child, axis, start, slot);
        start += slot + spacing;
    }
}

std::array<int, 2> GridLayoutGroup::CellCounts(int children) const {
    // One spacing is added because the last column has none after it: a width of 320 with cells of
    // 100 and spacing of 10 gives 330 / 110 = 3 columns. The small addition below keeps rounding
    // from losing a column that fits exactly.
    const float room = GetUiRect()->GetRect().width - padding.Total(0) + spacing.x;
    const int given = constraint == Constraint::Flexible ? Math::FloorToInt((room + 1e-3f) / (cellSize.x + spacing.x))
                                                         : constraintCount;
    const int fixed = std::max(given, 1);
    const int other = children == 0 ? 0 : (children - 1) / fixed + 1;
    return constraint == Constraint::FixedRowCount ? std::array{other, fixed} : std::array{fixed, other};
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    return cells == 0 ? 0 : static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis];
}

LayoutSize GridLayoutGroup::Measure(int axis) {
    const auto children = static_cast<int>(LaidOutChildren().size());
    // The width cannot depend on itself, so this asks for one column at least and a roughly square
    // grid at best: 7 children prefer 3 columns.
    if (axis == 0 && constraint == Constraint::Flexible)
        return {padding.Total(0) + Extent(0, 1), padding.Total(0) + Extent(0, Math::CeilToInt(std::sqrt(children)))};
    const float size = padding.Total(axis) + Extent(axis, CellCounts(children)[axis]);
    return {size, size};
}

void GridLayoutGroup::ApplyLayout(int axis) {
    const std::vector<Ref<UiRect>> children = LaidOutChildren();
    const auto count = static_cast<int>(children.size());
    const int firstAxis = fillColumnsFirst ? 1 : 0;
    // Capped at the number of children so that a line that is not full is still aligned by what it
    // holds, and at least 1 because it is a divisor.
    const int perLine = std::max(1, std::min(CellCounts(count)[firstAxis], count));
    const float start = StartOf(axis, Extent(axis, axis == firstAxis ? perLine : (count + perLine - 1) / perLine));
    for (int i = 0; i < count; ++i) {
        const int cell = axis == firstAxis ? i % perLine : i / perLine;
        Place(*children[i], axis, start + static_cast<float>(cell) * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

}  // namespace velk
