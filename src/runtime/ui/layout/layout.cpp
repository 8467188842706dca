/*
 * Gathers the rects whose layout is out of date and lays out the trees below them, widths before
 * heights. `MarkDirty` climbs to the topmost rect affected and puts it in the shared `DirtyRoots`,
 * which `RebuildDirty` empties by way of `RebuildNow`. The controllers do the placing and can ask
 * `SizeOf`, which merges what the elements on a rect report. Since they may mark layouts again
 * while they run, the loops are bounded by `MAX_PASSES`.
 */
#include "runtime/ui/layout/layout.h"

#include "base/containers/ordered_set.h"
#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/log.h"
#include "runtime/ui/canvas/canvas.h"

namespace velk {
namespace {

/// A rebuild can dirty layouts that it does not reach. Those that keep dirtying each other go on next frame.
constexpr int MAX_PASSES = 4;

// A count and not a flag, so that a rebuild started inside another doesn't end the outer one's
// state.
int rebuildDepth = 0;

OrderedSet<Ref<UiRect>>& DirtyRoots() {
    static Immortal<OrderedSet<Ref<UiRect>>> roots;
    return *roots;
}

template <class Interface>
std::vector<Ref<Interface>> EnabledOn(const Transform& transform) {
    std::vector<Ref<Interface>> found = transform.GetSceneObject()->GetComponents<Interface>();
    std::erase_if(found, [](const Ref<Interface>& one) { return !one.template As<Component>()->IsActiveAndEnabled(); });
    return found;
}

bool LaysOutChildren(const Ref<UiRect>& rect) {
    return rect && std::ranges::any_of(EnabledOn<ILayoutController>(*rect), &ILayoutController::ControlsChildren);
}

void Apply(const Ref<UiRect>& rect, int axis) {
    const auto controllers = rect ? EnabledOn<ILayoutController>(*rect) : std::vector<Ref<ILayoutController>>();
    // Controllers that don't handle children go first, so a fitter has set the rect's size before
    // a group shares it out.
    for (const bool children : {false, true})
        for (const Ref<ILayoutController>& controller : controllers)
            if (controller && controller->ControlsChildren() == children)
                Log::Guard([&] { controller->ApplyLayout(axis); });
    // Children come after their parent, whose layout may have set their sizes. The walk ends at a
    // rect with no enabled controller; layouts further down are roots of their own. `rect` and the
    // count are read each time, as a controller may have changed the hierarchy.
    for (int i = 0; !controllers.empty() && rect && i < rect->ChildCount(); ++i)
        Apply(rect->GetChild(i).As<UiRect>(), axis);
}

}  // namespace

VELK_REGISTER_ENUM(Alignment, "Alignment",
                   {{"UpperLeft", Alignment::UpperLeft},
                    {"UpperCenter", Alignment::UpperCenter},
                    {"UpperRight", Alignment::UpperRight},
                    {"MiddleLeft", Alignment::MiddleLeft},
                    {"MiddleCenter", Alignment::MiddleCenter},
                    {"MiddleRight", Alignment::MiddleRight},
                    {"LowerLeft", Alignment::LowerLeft},
                    {"LowerCenter", Alignment::LowerCenter},
                    {"LowerRight", Alignment::LowerRight}});
VELK_REGISTER_ENUM(ContentSizeFitter::Fit, "ContentSizeFitter.Fit",
                   {{"Unconstrained", ContentSizeFitter::Fit::Unconstrained},
                    {"MinSize", ContentSizeFitter::Fit::MinSize},
                    {"PreferredSize", ContentSizeFitter::Fit::PreferredSize}});
VELK_REGISTER_TYPE(LayoutSize, "LayoutSize")
    .Field("min", &LayoutSize::min)
    .Field("preferred", &LayoutSize::preferred)
    .Field("flexible", &LayoutSize::flexible);
VELK_REGISTER_TYPE(LayoutElement, "LayoutElement");
VELK_REGISTER_TYPE(LayoutController, "LayoutController").Base<UiComponent>();
VELK_REGISTER_TYPE(ContentSizeFitter, "ContentSizeFitter")
    .Base<LayoutController>()
    .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
    .Field("verticalFit", &ContentSizeFitter::verticalFit);

void Layout::MarkDirty(const Ref<UiRect>& rect) {
    if (!rect || !rect->GetSceneObject()->ActiveInHierarchy())
        return;
    // For a label in a row in a column, where both lay out their children, the root is the column:
    // a wider label can shift everything up to there.
    Ref<UiRect> root = rect;
    while (LaysOutChildren(root->Parent().As<UiRect>()))
        root = root->Parent().As<UiRect>();
    // A root without controllers has nothing to lay out, so changes outside any layout end here.
    if (!DirtyRoots().contains(root) && !EnabledOn<ILayoutController>(*root).empty()) {
        FrameLoop::Subscribe(FrameStage::Canvas, Canvas::UpdateAll);
        DirtyRoots().insert(root);
    }
}

void Layout::RebuildNow(const Ref<UiRect>& rect) {
    ++rebuildDepth;
    // The whole tree gets its widths before any height is set, because a height may depend on the
    // width, as with wrapped text.
    Apply(rect, 0);
    Apply(rect, 1);
    --rebuildDepth;
}

void Layout::RebuildDirty() {
    for (int pass = 0; pass < MAX_PASSES && !DirtyRoots().empty(); ++pass) {
        // The set is swapped for an empty one, so roots marked during the loop wait for the next
        // pass and don't disturb the walk.
        for (const Ref<UiRect>& root : std::exchange(DirtyRoots(), {})) {
            // Again while sizes change: a child that fits itself does so after its group has placed it. A group and a
            // fitter that disagree would never end, so the last request is dropped.
            int repeats = 0;
            // `erase` tells whether the rebuild marked its own root again, and takes that mark
            // back. At most four rebuilds follow one another: `repeats` goes on at 1, 2 and 3 and
            // stops at 4 with the mark gone.
            do
                RebuildNow(root);
            while (DirtyRoots().erase(root) && ++repeats < MAX_PASSES);
        }
    }
}

bool Layout::IsRebuilding() {
    return rebuildDepth > 0;
}

LayoutSize Layout::SizeOf(const UiRect& rect, int axis) {
    constexpr float LayoutSize::*PARTS[] = {&LayoutSize::min, &LayoutSize::preferred, &LayoutSize::flexible};
    // For each part, the best (priority, value) so far.
    std::array<std::pair<int, float>, 3> best;
    // The lowest priority with value 0 loses to anything reported, and a part that no element
    // reports stays 0.
    best.fill({std::numeric_limits<int>::min(), 0});
    for (const Ref<ILayoutElement>& element : EnabledOn<ILayoutElement>(rect)) {
        const LayoutSize size = element->Measure(axis);
        // Negative parts count as not set. Pairs compare by priority first and then by value: (1,
        // 50) beats (0, 200), which beats (0, 120). Each part is settled separately, so the
        // minimum and the preferred size can come from different elements.
        for (int part = 0; part < 3; ++part)
            if (size.*PARTS[part] >= 0)
                best[part] = std::max(best[part], {element->LayoutPriority(), size.*PARTS[part]});
    }
    // The preferred size is never below the minimum: 80 and 60 give 80 for both.
    return {best[0].second, std::max(best[0].second, best[1].second), best[2].second};
}

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Base<UiComponent>()
        .Field("width", &LayoutElement::m_width)
        .Field("height", &LayoutElement::m_height)
        .Field("ignoreLayout", &LayoutElement::m_ignoreLayout);
}

void LayoutElement::SetWidth(LayoutSize size) {
    m_width = size;
    // Marking its own rect is enough to reach a parent that lays it out, since `MarkDirty` climbs.
    Layout::MarkDirty(GetUiRect());
}

void LayoutElement::SetHeight(LayoutSize size) {
    m_height = size;
    Layout::MarkDirty(GetUiRect());
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    m_ignoreLayout = ignore;
    Layout::MarkDirty(GetUiRect());
}

void ContentSizeFitter::ApplyLayout(int axis) {
    const Fit fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == Fit::Unconstrained)
        return;
    // Asks the elements on the fitter's own object. If none reports a size, the result is 0 and
    // the rect collapses on this axis.
    const LayoutSize size = Layout::SizeOf(*GetUiRect(), axis);
    GetUiRect()->SetSize(axis, fit == Fit::MinSize ? size.min : size.preferred);
}

}  // namespace velk
