#pragma once

#include "runtime/ui/controls/scroll_view.h"
#include "runtime/ui/graphics/image.h"

namespace velk::ZoGUI {

/// A horizontal scroll view whose pages, the equally wide children of its content, turn like the leaves of a book.
///
/// Three copies of the first page are drawn over the content: the leaf, its back, which joins the leaf's tip to the
/// spine, and the page underneath. The spine lies one page from the view's right edge. After a drag the content glides
/// until the leaf lies flat. Child 0 is only the pattern for the copies: child i stands at x = (i - 1) page widths.
class BookTurningEffect final : public ScrollView {
public:
    /// `ReverseX` is to the left.
    enum class DragForward { ForwardX, ReverseX };

    static float GetAdioinEdge(float angle, float c) { return std::cos(angle * Math::DEG_TO_RAD) * c; }
    /// Negative when the turn is counter-clockwise.
    static float GetAngleByTwoVector(Vector2 from, Vector2 to);

    /// The page's x at which the leaf reaches `CriticalAngle`. The first read needs a page that is being turned.
    float DownX();
    /// Hides the copies.
    void InitThreeItem();
    /// The cover darkens from nothing at 90 degrees to `CoverColor` at 180.
    void UpdateMaskColor(bool isShow, float angle);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    static void Describe(TypeBuilder<BookTurningEffect>& type);

    /// The leaf's rotation for each degree of its geometric angle.
    float cellRotationByDisParm_1 = 1;
    /// How many page widths the view shows.
    int ShowAllCunt = 4;
    /// Above it the leaf's angle follows the drag linearly.
    int CriticalAngle = 30;
    /// How much earlier, as a fraction, a turn counts as ended.
    float SwitchToleranceError = 0;
    Color CoverColor;
    /// This near to lying flat, the content stops gliding.
    float CorrectXValue = 0;
    /// Units a second.
    float CorrectXSpeed = 1;
    /// The copies' z.
    float Hight_Z = 0.001f;
    /// Fills a copy with the page of an index.
    Action<int, const Ref<SceneObject>&> UpdateInfo;
    /// The page before the turned one.
    int cur_index = 0;
    /// For hot-update code.
    Ref<ScrollView> scrollRect;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    std::array<Ref<UiRect>, 3> Copies() const { return {TempItem1, TempItem2, TempItem3}; }
    bool HasCopies() const { return TempItem1 && TempItem2 && TempItem3; }
    Ref<UiRect> CopyPage(const Ref<SceneObject>& page) const;
    void AddCover();

    // Of the page being turned, in the view's space.
    float PageWidth() const { return showFristItem->GetRect().width; }
    Vector2 PagePosition() const { return showFristItem->AnchoredPosition() + contentRect->AnchoredPosition(); }
    float Spine() const { return PageWidth() * (ShowAllCunt - 1); }
    /// From the leaf's hinge to the spine at the critical angle.
    float CriticalSpan() const { return GetAdioinEdge(CriticalAngle / cellRotationByDisParm_1, 2 * PageWidth()); }
    float LeafAngle(float hinge) const;

    void Turn();
    void ChoosePage();
    void PlaceCopies();
    void RotateCopies();
    void EndTurnIfDone();
    /// Moves the content towards rest, by at most `maxDistance`.
    void Correct(float maxDistance);

    float lastContentX = -10000;
    /// Of the first page, at the start.
    Vector2 sizeDelta;
    DragForward curDragDire = DragForward::ForwardX;
    /// The page being turned; empty between turns.
    Ref<UiRect> showFristItem;
    // The leaf, its back, the page underneath and that page's cover.
    Ref<UiRect> TempItem1;
    Ref<UiRect> TempItem2;
    Ref<UiRect> TempItem3;
    Ref<Image> TempImage3;
    Ref<UiRect> contentRect;
    /// During a drag.
    bool isDrop = false;
    float downX = 0;
    /// The leaf's tip has passed the spine.
    bool isShowColor = false;
};

}  // namespace velk::ZoGUI
