/*
 * Shows a long list through a few reused objects, which a provider fills on request. On each
 * update `Fill` repeats `FillStep`, which makes one change at a time, and then places the shown
 * items along the content. `m_sizes` holds estimates until an item is measured, and `m_starts`
 * caches the sums made from them, so a changed size must cut that cache. Providers and items run
 * outside code that may change the list: `m_edits` reveals such a change, and `m_filling` keeps
 * fills from nesting.
 */
#include "runtime/ui/controls/loop_list.h"

#include <ranges>

#include "base/reflection/describe.h"
#include "runtime/scene/instantiate.h"

namespace velk {
namespace {

/// Bounds one frame's work, whatever sizes the provider gives.
constexpr int MAX_STEPS_A_FRAME = 2000;

}  // namespace

VELK_REGISTER_TYPE(LoopList, "LoopList")
    .Base<UiComponent>()
    .Field("templates", &LoopList::templates)
    .Field("spacing", &LoopList::spacing);

ScrollView& LoopList::Scroll() const {
    return *GetSceneObject()->GetComponent<ScrollView>();
}

void LoopList::Init(int count, Provider provider, const Options& options) {
    m_options = options;
    for (const Ref<SceneObject>& source : templates)
        source->SetActive(false);
    UiRect& content = *Scroll().content;
    // With the pivot at the top left and the anchors on the starting edge, an anchored position of
    // zero means not scrolled.
    content.SetPivot({0, 1});
    content.SetAnchors(Axis() == 1 ? Vector2(0, 1) : Vector2(0, 0), Axis() == 1 ? Vector2(1, 1) : Vector2(0, 1));
    content.SetOffsets({}, {});
    // Must be set before `SetCount`, because `Fill` does nothing without a provider.
    m_provider = std::move(provider);
    SetCount(count, true);
}

Ref<UiRect> LoopList::NewItem(const std::string& templateName) {
    Ref<UiRect> item;
    // Loops because a pooled reference may have become empty; such entries are dropped.
    while (!item && m_free.contains(templateName))
        item = m_free.extract(m_free.find(templateName)).mapped();
    if (!item) {
        const auto source = std::ranges::find(templates, templateName, &SceneObject::Name);
        if (source == templates.end())
            throw ArgumentException("The list has no template '" + templateName + "'.", "templateName");
        item = UiRect::Of(Instantiate(*source, Scroll().content));
        // Tells `Recycle` which kind the object belongs to. Objects that did not come from here
        // are only switched off.
        m_templateOf[item] = templateName;
    }
    item->GetSceneObject()->SetActive(true);
    return item;
}

void LoopList::SetCount(int count, bool backToStart) {
    ++m_edits;
    const float estimate = templates.empty() ? 1 : UiRect::Of(templates.front())->GetRect().Size()[Axis()];
    // Sizes already measured are kept; only new items get the estimate.
    m_sizes.resize(std::max(count, 0), std::max(estimate, 1.0f));
    m_starts.clear();
    // All leave the list before the first is recycled, which runs the item's own code.
    std::vector<Ref<UiRect>> beyond;
    for (; !m_shown.empty() && m_shown.back().index >= Count(); m_shown.pop_back())
        beyond.push_back(m_shown.back().rect);
    for (const Ref<UiRect>& rect : beyond)
        Recycle(rect);
    if (backToStart)
        return Reset();
    // Scrolls back if the list now ends earlier. With items of 50, no spacing and a view of 300,
    // going from 100 items to 20 takes 4700 to 700.
    ScrollTo(Scrolled());
    Fill();
}

void LoopList::RefreshShown() {
    RecycleAll();
    Fill();
}

void LoopList::RefreshItem(int index) {
    if (!ShownItem(index))
        return;
    const int edits = m_edits;
    // Shown indices have no gaps, so the difference from the first is the slot. If no new object
    // comes, the empty slot makes `FillStep` recycle everything.
    Recycle(std::exchange(m_shown[index - m_shown.front().index].rect, {}));
    // The item may have changed the list as it was switched off.
    if (const Ref<UiRect> rect = edits == m_edits ? Request(index) : nullptr)
        m_shown[index - m_shown.front().index].rect = rect;
    Fill();
}

void LoopList::MoveTo(int index, float offset) {
    Scroll().StopMovement();
    RecycleAll();
    // Twice: the first fill replaces estimates by sizes, which moves the item and the list's end.
    for (int pass = 0; pass < 2; ++pass) {
        ScrollTo(StartOf(Math::Clamp(index, 0, Count())) - offset);
        Fill();
    }
}

Ref<UiRect> LoopList::ShownItem(int index) const {
    const auto found = std::ranges::find(m_shown, index, &Item::index);
    return found == m_shown.end() ? nullptr : found->rect;
}

void LoopList::ScrollTo(float distance) {
    // `StartOf(Count())` includes one spacing too many. Twenty items of 50 with spacing 10 give
    // 1200 - 10, which leaves 890 hidden in a view of 300. A list shorter than the view gives a
    // negative value, taken as 0.
    const float hidden = StartOf(Count()) - spacing - Scroll().View()->GetRect().Size()[Axis()];
    Scroll().Shift(Along(Scrolled() - Math::Clamp(distance, 0.0f, std::max(hidden, 0.0f))));
}

float LoopList::StartOf(int index) {
    // Extends the sums only as far as asked: sizes 50 and 70 with spacing 10 give 0, 60, 140.
    while (std::ssize(m_starts) <= index)
        m_starts.push_back(m_starts.empty() ? 0 : m_starts.back() + m_sizes[m_starts.size() - 1] + spacing);
    return static_cast<float>(m_starts[index]);
}

void LoopList::Fill() {
    if (!m_provider || std::exchange(m_filling, true))
        return;
    Log::Guard([this] {
        for (int step = 0; step < MAX_STEPS_A_FRAME && FillStep(); ++step) {
        }
    });
    m_filling = false;

    Scroll().content->SetSize(Axis(), std::max(0.0f, StartOf(Count()) - spacing));
    // Works on a copy and checks each index, since resizing an item can run code that changes the
    // list.
    for (const auto& [index, rect] : std::deque(m_shown)) {
        if (!rect || index >= Count())
            continue;
        const int axis = Axis();
        const float size = m_sizes[index];
        // The pivot's fraction from the item's start, which is the top when vertical. A start of
        // 120, a size of 40 and a pivot of 0.5 give a y of -140.
        const float pivot = axis == 1 ? 1 - rect->Pivot().y : rect->Pivot().x;
        Vector2 min = rect->AnchorMin(), max = rect->AnchorMax(), position = rect->AnchoredPosition();
        min[axis] = max[axis] = static_cast<float>(axis);
        position[axis] = Along(StartOf(index) + size * pivot)[axis];
        rect->SetAnchors(min, max);
        rect->SetSize(axis, size);
        rect->SetAnchoredPosition(position);
    }
}

// Returns true when something changed and another step is needed. Sizes are settled first, then
// items outside the range leave, so that their objects are free for the requests at the end.
bool LoopList::FillStep() {
    if (std::ranges::any_of(m_shown, [](const Item& item) { return !item.rect; }))
        RecycleAll();
    if (std::ranges::any_of(m_shown, [this](const Item& item) { return Measure(item); }))
        return true;

    const auto firstEndingAfter = [this](float place) {
        const auto indices = std::views::iota(0, Count());
        // Starts rise with the index, which lets a binary search work; past the last item it gives
        // `Count()`. With items of 50, no spacing, a margin of 100, a view of 300 and 500
        // scrolled, items 8 to 18 are wanted.
        return *std::ranges::partition_point(indices, [&](int index) { return StartOf(index + 1) <= place; });
    };
    const int first = firstEndingAfter(Scrolled() - m_options.margin);
    const int last = std::min(
        firstEndingAfter(Scrolled() + Scroll().View()->GetRect().Size()[Axis()] + m_options.margin), Count() - 1);

    if (!m_shown.empty() && (m_shown.front().index < first || m_shown.back().index > last)) {
        const bool atFront = m_shown.front().index < first;
        const Ref<UiRect> gone = (atFront ? m_shown.front() : m_shown.back()).rect;
        atFront ? m_shown.pop_front() : m_shown.pop_back();
        // Already out of `m_shown`, because switching it off can run its own code.
        Recycle(gone);
        return true;
    }

    const bool atFront = !m_shown.empty() && m_shown.front().index > first;
    // Grows by one neighbour at a time, which keeps the shown indices free of gaps.
    const int index = m_shown.empty() ? first : atFront ? m_shown.front().index - 1 : m_shown.back().index + 1;
    const Ref<UiRect> rect = index <= last ? Request(index) : nullptr;
    if (rect)
        m_shown.insert(atFront ? m_shown.begin() : m_shown.end(), {index, rect});
    return static_cast<bool>(rect);
}

Ref<UiRect> LoopList::Request(int index) {
    const int edits = m_edits;
    const bool wasFilling = std::exchange(m_filling, true);
    Ref<UiRect> rect;
    Log::Guard([&] { rect = m_provider(*this, index); });
    m_filling = wasFilling;
    // After an edit the index may mean another item, so the object is given back. Filling then
    // goes on at a later update.
    if (edits == m_edits)
        return rect;
    Recycle(rect);
    return {};
}

bool LoopList::Measure(const Item& item) {
    // At least 1, so that an item of no size still takes up room.
    const float size = std::max(1.0f, item.rect->GetRect().Size()[Axis()]);
    const float growth = size - m_sizes[item.index];
    if (growth == 0)
        return false;
    // When it lies before the view, what the player is looking at must stay where it is.
    if (StartOf(item.index + 1) <= Scrolled())
        Scroll().Shift(Along(-growth));
    m_sizes[item.index] = size;
    // Starts up to and including this item do not depend on its size; the later ones are summed
    // anew.
    m_starts.resize(item.index + 1);
    return true;
}

void LoopList::Recycle(const Ref<UiRect>& rect) {
    if (!rect)
        return;
    // At the front of its kind, so that a refresh gets back the object that it just gave up.
    if (const auto origin = m_templateOf.find(rect); origin != m_templateOf.end())
        m_free.emplace_hint(m_free.lower_bound(origin->second), origin->second, rect);
    // Comes after the pooling, since it may run the item's code.
    rect->GetSceneObject()->SetActive(false);
}

void LoopList::RecycleAll() {
    ++m_edits;
    const std::deque<Item> shown = std::exchange(m_shown, {});
    // Backwards, as each goes to the front of its kind: the first item's object ends up foremost.
    std::for_each(shown.rbegin(), shown.rend(), [this](const Item& item) { Recycle(item.rect); });
}

}  // namespace velk
