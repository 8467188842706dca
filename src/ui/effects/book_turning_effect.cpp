/*
 * Turns pages by laying three rotating copies over a scroll view's content. Each drag event and
 * each glide step calls `Turn`, which chooses a page if none is being turned, places and rotates
 * the copies from the content's position, and drops the page once the turn is complete.
 * `showFristItem` is the state that the steps share: the geometry helpers read it, so it must be
 * set before they are called. `Correct` glides the content to the nearer end after a drag, and
 * `isDrop` holds it back during one.
 */
#include "ui/effects/book_turning_effect.h"

#include "base/reflection/describe.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/time.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(BookTurningEffect, "ZoGUI.BookTurningEffect");

void BookTurningEffect::Describe(TypeBuilder<BookTurningEffect>& type) {
    type.Base<ScrollView>()
        .Field("cellRotationByDisParm_1", &BookTurningEffect::cellRotationByDisParm_1)
        .Field("ShowAllCunt", &BookTurningEffect::ShowAllCunt)
        .Field("CriticalAngle", &BookTurningEffect::CriticalAngle)
        .Field("SwitchToleranceError", &BookTurningEffect::SwitchToleranceError)
        .Field("CoverColor", &BookTurningEffect::CoverColor)
        .Field("CorrectXValue", &BookTurningEffect::CorrectXValue)
        .Field("CorrectXSpeed", &BookTurningEffect::CorrectXSpeed)
        .Field("Hight_Z", &BookTurningEffect::Hight_Z)
        .Field("TempItem1", &BookTurningEffect::TempItem1)
        .Field("TempItem2", &BookTurningEffect::TempItem2)
        .Field("TempItem3", &BookTurningEffect::TempItem3)
        .Field("TempImage3", &BookTurningEffect::TempImage3)
        .Field("scrollRect", &BookTurningEffect::scrollRect);
}

float BookTurningEffect::GetAngleByTwoVector(Vector2 from, Vector2 to) {
    const float angle = Vector2::Angle(from, to);
    return from.x * to.y - from.y * to.x > 0 ? -angle : angle;
}

float BookTurningEffect::DownX() {
    // Zero means not yet computed; after that the value is kept, even if the page width changes.
    // For pages 100 wide and the default settings it is 300 - 173.2 - 100 = 26.8.
    if (downX == 0)
        downX = Spine() - CriticalSpan() - PageWidth();
    return downX;
}

void BookTurningEffect::InitThreeItem() {
    for (const Ref<UiRect>& copy : Copies())
        if (copy)
            copy->GetSceneObject()->SetActive(false);
}

void BookTurningEffect::UpdateMaskColor(bool isShow, float angle) {
    // The factor scales the cover's own alpha: 135 degrees gives (135 - 90) / 90 = 0.5.
    if (TempImage3)
        TempImage3->SetColor(CoverColor * Color{1, 1, 1, isShow ? (std::abs(angle) - 90) / 90 : 0});
}

void BookTurningEffect::OnBeginDrag(PointerEventData& data) {
    ScrollView::OnBeginDrag(data);
    isDrop = true;
}

void BookTurningEffect::OnDrag(PointerEventData& data) {
    ScrollView::OnDrag(data);
    Turn();
}

void BookTurningEffect::OnEndDrag(PointerEventData& data) {
    ScrollView::OnEndDrag(data);
    isDrop = false;
    Turn();
}

void BookTurningEffect::OnEnable() {
    ScrollView::OnEnable();
    // Without a limit on the distance, a turn that was left unfinished completes in one step.
    Correct(INFINITY);
}

void BookTurningEffect::OnLateUpdate() {
    ScrollView::OnLateUpdate();
    Correct(Time::DeltaTime() * CorrectXSpeed);
}

void BookTurningEffect::OnStart() {
    if (!content || content->ChildCount() == 0)
        return;
    contentRect = content;
    const Ref<SceneObject> page = content->GetChild(0)->GetSceneObject();
    sizeDelta = UiRect::Of(page)->SizeDelta();
    // They are made from the bottom up, so that the leaf, made last, lies above its back and the
    // page underneath.
    if (!HasCopies())
        for (Ref<UiRect>* copy : {&TempItem3, &TempItem2, &TempItem1})
            *copy = CopyPage(page);
    if (!TempImage3)
        AddCover();
}

void BookTurningEffect::OnDestroy() {
    for (const Ref<UiRect>& copy : Copies())
        if (copy)
            DestroyNow(copy->GetSceneObject());
}

Ref<UiRect> BookTurningEffect::CopyPage(const Ref<SceneObject>& page) const {
    // The copies go beside the content, not into it: there they would scroll along and count as
    // pages in `ChildCount()`.
    const Ref<UiRect> copy = UiRect::Of(Instantiate(page, content->Parent()));
    copy->GetSceneObject()->SetActive(false);
    copy->SetAnchors({0, 1}, {0, 1});
    return copy;
}

void BookTurningEffect::AddCover() {
    const Ref<UiRect> cover = UiRect::Create("ImageMask", TempItem3);
    cover->Stretch();
    TempImage3 = cover->GetSceneObject()->AddComponent<Image>();
    TempImage3->SetColor(CoverColor);
    TempImage3->raycastTarget = false;
}

void BookTurningEffect::Turn() {
    if (!contentRect)
        return;
    const float x = contentRect->AnchoredPosition().x;
    curDragDire = std::exchange(lastContentX, x) > x ? DragForward::ReverseX : DragForward::ForwardX;
    if (!showFristItem)
        ChoosePage();
    // `ChoosePage` may have found no page, and `UpdateInfo` runs outside code that may have
    // changed this object, so both are checked again.
    if (!showFristItem || !contentRect)
        return;
    if (HasCopies()) {
        PlaceCopies();
        RotateCopies();
    }
    EndTurnIfDone();
}

// Picks the child whose right edge has just left a resting place. With pages 100 wide and four
// shown, content dragged left to -10 gives ceil((250 + 10) / 100) = 3, whose right edge is at 290,
// just short of the spine at 300. Dragged right to -90, it gives ceil((50 + 90) / 100) = 2, with
// its edge at 110, just past the left end at 100.
void BookTurningEffect::ChoosePage() {
    const bool leftwards = curDragDire == DragForward::ReverseX;
    const float reach = sizeDelta.x * (ShowAllCunt - (leftwards ? 1.5f : 3.5f));
    // Pages without a width give no usable index; it must not overflow.
    const int page = Math::ToInt<std::int16_t>(std::ceil((reach - lastContentX) / sizeDelta.x));
    if (leftwards && page + 3 >= contentRect->ChildCount())
        return;
    cur_index = page - 1;
    if (page < 0 || page >= contentRect->ChildCount())
        return;
    showFristItem = contentRect->GetChild(page).As<UiRect>();
    if (!showFristItem || !HasCopies())
        return;

    const auto copies = Copies();
    // The action is copied for each call, so a callback that replaces `UpdateInfo` doesn't destroy
    // the one that is running.
    for (int i = 0; i < std::ssize(copies); ++i)
        if (const auto fill = UpdateInfo; fill && copies[i])
            fill(page + i, copies[i]->GetSceneObject());
    for (const Ref<UiRect>& copy : copies) {
        if (!copy)
            continue;
        copy->SetLocalRotation({});
        copy->GetSceneObject()->SetActive(true);
    }
}

void BookTurningEffect::PlaceCopies() {
    const auto place = [this](UiRect& copy, float pivotX, float x) {
        copy.SetPivot({pivotX, 0.5f});
        copy.SetAnchoredPosition3D({x, PagePosition().y, Hight_Z});
    };
    place(*TempItem1, 0, PagePosition().x + PageWidth());
    place(*TempItem2, 1, Spine());
    place(*TempItem3, 0, Spine());
}

float BookTurningEffect::LeafAngle(float hinge) const {
    constexpr float FLAT_MARGIN = 0.1f;
    // The leaf and its back are the two sides of a tent that stands between the hinge and the spine.
    const float halfSpan = (Spine() - hinge) / 2;
    // This also keeps the cosine below 1, within the range of `acos`.
    if (PageWidth() - halfSpan <= FLAT_MARGIN)
        return 0;
    // One fast drag can take the hinge further beyond the spine than the leaf reaches.
    const float cosine = std::max(-1.0f, halfSpan / PageWidth());
    const float angle = std::acos(cosine) * Math::RAD_TO_DEG * cellRotationByDisParm_1;
    // Near the spine the tent would stand too steep, so the angle grows in proportion to the span
    // instead. With width 100 and hinge 250, acos(0.25) is 75.5 degrees, so 50 / 173.2 * 30 = 8.7
    // is used. At a span of 173.2 both formulas give 30, so the leaf doesn't jump.
    return angle > CriticalAngle ? (Spine() - hinge) / CriticalSpan() * CriticalAngle : angle;
}

void BookTurningEffect::RotateCopies() {
    const float width = PageWidth(), hinge = PagePosition().x + width, leafAngle = LeafAngle(hinge);
    TempItem1->SetLocalEulerAngles({0, leafAngle, 0});

    // The tip as seen from above, with the spine as the origin.
    const float along = GetAdioinEdge(leafAngle, width);
    const Vector2 tip(hinge + along - Spine(), std::sqrt(width * width - along * along));
    TempItem2->SetSizeDelta({tip.Magnitude(), TempItem2->SizeDelta().y});

    const float lift = GetAngleByTwoVector({tip.x, 0}, tip);
    isShowColor = tip.x > 0;
    // The back turns about the spine from -180 (flat on the right) through -90 to 0 (flat on the
    // left). For hinge 250 the tip is at about (48.9, 15.1), `lift` is -17.1 and the angle -162.9.
    // A tip right above the spine has no direction to measure from, hence the fixed -90.
    const float backAngle = tip.x < 0 ? -lift : isShowColor ? -180 - lift : -90;
    TempItem2->SetLocalEulerAngles({0, backAngle, 0});
    UpdateMaskColor(isShowColor, backAngle);
}

void BookTurningEffect::EndTurnIfDone() {
    const float hinge = PagePosition().x + PageWidth();
    // With four pages of 100 shown and a tolerance of 0.1, a turn ends at a hinge of 270 or more,
    // or 110 or less. The copies stay visible in their last pose.
    if (hinge >= sizeDelta.x * (ShowAllCunt - 1) * (1 - SwitchToleranceError) ||
        hinge <= sizeDelta.x * (ShowAllCunt - 3) * (1 + SwitchToleranceError))
        showFristItem = nullptr;
}

void BookTurningEffect::Correct(float maxDistance) {
    if (isDrop || !HasCopies() || !showFristItem || !contentRect)
        return;
    const float width = PageWidth(), x = PagePosition().x;
    if (std::abs(x - width * (ShowAllCunt - 4)) < CorrectXValue ||
        std::abs(width * (ShowAllCunt - 2) - x) < CorrectXValue)
        return;

    const float hinge = TempItem1->AnchoredPosition().x;
    // A tip still right of the spine sends the leaf back to the right; otherwise the turn is
    // completed to the left. The `min` keeps a long frame from overshooting.
    const float move = isShowColor ? std::min(Spine() - hinge, maxDistance)
                                   : -std::min(hinge - width * (ShowAllCunt - 3), maxDistance);
    contentRect->SetAnchoredPosition(contentRect->AnchoredPosition() + Vector2(move, 0));
    Turn();
}

}  // namespace velk::ZoGUI
