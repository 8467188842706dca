/*
 * Gathers the active children in sibling order and sets them at equal angular steps on a circle. A
 * layout pass enters through SetLayoutHorizontal, which refills m_RectChildren and hands over to
 * SetChildrenPos; that takes the step from ArcFor and the facing from RotationAt. SetDirty asks
 * the layout system for such a pass when the group is enabled, its children change or its own
 * rectangle changes.
 */
#include "ui/lists/circle_layout_group.h"

#include "base/reflection/describe.h"

namespace velk {
namespace {

bool TakesPart(const SceneObject& child) {
    // A child without any LayoutElement takes part, and one with several is left out only if they
    // all ignore the layout. The empty test is needed because all_of is true for an empty range.
    const auto elements = child.GetComponents<LayoutElement>();
    return child.ActiveInHierarchy() &&
           (elements.empty() || !std::ranges::all_of(elements, &LayoutElement::IgnoreLayout));
}

}  // namespace

VELK_REGISTER_ENUM(CircleLayoutGroup::RotateType, "CircleLayoutGroup.RotateType",
                   {{"None", CircleLayoutGroup::RotateType::None},
                    {"FaceOut", CircleLayoutGroup::RotateType::FaceOut},
                    {"FaceCenter", CircleLayoutGroup::RotateType::FaceCenter},
                    {"AlongArc", CircleLayoutGroup::RotateType::AlongArc}});
VELK_REGISTER_TYPE(CircleLayoutGroup, "CircleLayoutGroup")
    .Base<UiComponent>()
    .Field("m_Radius", &CircleLayoutGroup::m_Radius)
    .Field("m_AngleOffset", &CircleLayoutGroup::m_AngleOffset)
    .Field("m_AngleSpace", &CircleLayoutGroup::m_AngleSpace)
    .Field("m_IsExpandAngle", &CircleLayoutGroup::m_IsExpandAngle)
    .Field("m_ExpandAngleRange", &CircleLayoutGroup::m_ExpandAngleRange)
    .Field("m_IsExpandClosed", &CircleLayoutGroup::m_IsExpandClosed)
    .Field("m_IsClockWise", &CircleLayoutGroup::m_IsClockWise)
    .Field("m_IsMiddle", &CircleLayoutGroup::m_IsMiddle)
    .Field("rotateType", &CircleLayoutGroup::rotateType);

void CircleLayoutGroup::SetLayoutHorizontal() {
    m_RectChildren.clear();
    for (const Ref<Transform>& child : GetTransform()->Children())
        if (Ref<UiRect> rect = child.As<UiRect>(); rect && TakesPart(*child->GetSceneObject()))
            m_RectChildren.push_back(std::move(rect));
    SetChildrenPos();
}

void CircleLayoutGroup::SetChildrenPos() {
    // This can run long after the pass that gathered the children, so empty references go first
    // and the rest close the gap.
    std::erase_if(m_RectChildren, [](const Ref<UiRect>& child) { return !child; });
    const Arc arc = ArcFor(static_cast<float>(m_RectChildren.size()));
    for (std::size_t i = 0; i < m_RectChildren.size(); ++i) {
        // Three children with a step of 20, an offset of 90 and m_IsMiddle have a length of 40 and
        // stand at 70, 90 and 110.
        const float angle = arc.step * static_cast<float>(i) + m_AngleOffset - (m_IsMiddle ? arc.length / 2 : 0);
        // Clockwise negates the whole angle, offset included: an offset of 90 then puts the first
        // child at the bottom.
        const Quaternion turn = Quaternion::AngleAxis(m_IsClockWise ? -angle : angle, Vector3::Forward());
        const Vector3 position = turn * Vector3(m_Radius, 0, 0);
        m_RectChildren[i]->SetLocalPosition(position);
        m_RectChildren[i]->SetLocalRotation(RotationAt(turn, position));
    }
}

CircleLayoutGroup::Arc CircleLayoutGroup::ArcFor(float count) const {
    // A single child stands exactly at the offset, and count - 1 below cannot be zero.
    if (count <= 1)
        return {0, 0};
    if (!m_IsExpandAngle)
        return {m_AngleSpace, m_AngleSpace * (count - 1)};
    // Four children over 360 get a step of 90, or 120 when closed, where the last one lands on the
    // first.
    return {m_ExpandAngleRange / (m_IsExpandClosed ? count - 1 : count), m_ExpandAngleRange};
}

Quaternion CircleLayoutGroup::RotationAt(Quaternion turn, Vector3 position) const {
    switch (rotateType) {
        // The position serves as the up direction, so the child's top points away from the centre.
        case RotateType::FaceOut: return Quaternion::LookRotation(Vector3::Forward(), position);
        case RotateType::FaceCenter: return Quaternion::LookRotation(Vector3::Forward(), -position);
        case RotateType::AlongArc: return turn;
        default: return Quaternion::Identity();
    }
}

void CircleLayoutGroup::SetDirty() {
    if (!IsActiveAndEnabled())
        return;
    // A rebuild forgets the marks that it causes itself.
    if (Layout::IsRebuilding())
        CallAfter(0, {this, &CircleLayoutGroup::SetDirty});
    else
        Layout::MarkDirty(GetUiRect());
}

bool CircleLayoutGroup::isRootLayoutGroup() const {
    const Ref<Transform>& parent = GetTransform()->Parent();
    return !parent || std::ranges::none_of(parent->GetSceneObject()->GetComponents<ILayoutController>(),
                                           &ILayoutController::ControlsChildren);
}

void CircleLayoutGroup::OnRectChanged() {
    if (isRootLayoutGroup())
        SetDirty();
}

}  // namespace velk
