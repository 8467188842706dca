/*
 * Turns the distance that a page has travelled into a rotation about its right edge and into Pos,
 * the hinge for the next page. UpdatePos limits the distance and places the page, then D_Delta or
 * S_Delta picks a stage by _vx. Init must come first, as the stages read the control's depths.
 */
#include "ui/lists/fold_page_item.h"

#include "base/reflection/describe.h"
#include "ui/lists/fold_page_ctrol.h"

namespace velk {

VELK_REGISTER_TYPE(FoldPageItem, "FoldPageItem").Base<UiComponent>();

void FoldPageItem::OnAttached() {
    UiComponent::OnAttached();
    Measure();
}

void FoldPageItem::Measure() {
    Widget = GetUiRect();
    _width = Widget->GetRect().width;
}

void FoldPageItem::Init(int index, int max, const Ref<FoldPageCtrol>& pageCtrol) {
    const Vector2 rightEdge(1, 0.5f);
    Widget->SetPivot(rightEdge);
    Widget->SetAnchors(rightEdge, rightEdge);
    _pageCtrol = pageCtrol;
    _index = index;
    // With a width of 100 and a max of 4, index -1 starts at -100 and can reach 300.
    _vx = _min = _width * static_cast<float>(index);
    _max = _min + _width * static_cast<float>(max);
}

float FoldPageItem::_z1() const {
    return -_pageCtrol->Z_Value1 * _width;
}

float FoldPageItem::_z2() const {
    return -_pageCtrol->Z_Value2 * _width;
}

void FoldPageItem::UpdatePos(float x, Vector3 pos) {
    _vx -= x;
    if (_vx < _min) {
        _vx = _min;
        return InitPos();
    }
    _vx = std::min(_vx, _max);
    Widget->SetLocalPosition(pos);
    IsOdd() ? S_Delta() : D_Delta();
}

void FoldPageItem::InitPos() {
    // Turned by 180 degrees about a hinge at -_width, such a page covers the same strip, from
    // -_width to 0, as a flat one hinged at 0.
    const bool foldedBack = _index < 0 && IsOdd();
    const float x = foldedBack ? -_width : -_width * static_cast<float>(std::max(_index, 0));
    Widget->SetLocalPosition({x, 0, 0});
    Turn(foldedBack ? 180 : 0);
    Pos = {foldedBack ? 0 : x - _width, 0, 0};
}

void FoldPageItem::D_Delta() {
    const Vector3 hinge = Widget->LocalPosition();
    if (_vx < 0) {
        InitPos();
    } else if (_vx < 2 * _width) {
        const float z = hinge.z * _pageCtrol->Z_Value1;
        Pos = {-Tilt(z - hinge.z) - _vx, 0, z};
    } else if (_vx < 4 * _width) {
        // The depth is 0 at two widths, all of _z2 at three and 0 again at four.
        const float z = (1 - std::abs((_vx - 3 * _width) / _width)) * _z2();
        Pos = {hinge.x - Tilt(z), 0, z};
    } else {
        LieFlat();
    }
}

void FoldPageItem::S_Delta() {
    const Vector3 hinge = Widget->LocalPosition();
    if (_vx < -_width) {
        InitPos();
    } else if (_vx < _width) {
        // The angle runs from 180 at -_width through 270, edge on, at 0 to 360, flat, at _width.
        Turn(std::acos(-_vx / _width) * Math::RAD_TO_DEG + 180);
        Pos = {-(_width + _vx), 0, -std::sqrt(_width * _width - _vx * _vx)};
    } else if (_vx < 5 * _width) {
        Pos = {hinge.x - Tilt(-hinge.z), 0, 0};
    } else {
        LieFlat();
    }
}

float FoldPageItem::Tilt(float depth) {
    // Keeps the arcsine and the root below within their domains.
    depth = Math::Clamp(depth, -_width, _width);
    Turn(std::asin(depth / _width) * Math::RAD_TO_DEG);
    return std::sqrt(_width * _width - depth * depth);
}

void FoldPageItem::LieFlat() {
    Turn(0);
    Pos = Widget->LocalPosition() - Vector3(_width, 0, 0);
}

}  // namespace velk
