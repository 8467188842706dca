#pragma once

#include <deque>
#include <map>

#include "runtime/ui/controls/scroll_view.h"

namespace velk {

/// Shows a long list in the scroll view beside it with only as many objects as are in view. Items run down, or to
/// the right when the view does not scroll vertically, and may each have their own size.
class LoopList final : public UiComponent {
public:
    /// Takes an object from `NewItem`, fills and sizes it, and returns it. It is only asked for indices in the list.
    using Provider = Delegate<Ref<UiRect>(LoopList& list, int index)>;

    struct Item {
        int index;
        Ref<UiRect> rect;
    };

    struct Options {
        /// Items are made this far outside the view, so that a fast scroll shows no gap before the next frame.
        float margin = 100;
    };

    void Init(int count, Provider provider, const Options& options);
    void Init(int count, Provider provider) { Init(count, std::move(provider), Options()); }
    bool IsInitialised() const { return static_cast<bool>(m_provider); }
    /// A free copy of the template of that name. Throws `ArgumentException` for an unknown one.
    Ref<UiRect> NewItem(const std::string& templateName);

    int Count() const { return static_cast<int>(m_sizes.size()); }
    /// Items that stay in view are not asked for again.
    void SetCount(int count, bool backToStart);
    void RefreshShown();
    /// Does nothing when it is not shown.
    void RefreshItem(int index);
    /// Puts the item `offset` after the view's start, as far as the list's ends allow.
    void MoveTo(int index, float offset = 0);
    void Reset() { MoveTo(0); }

    /// In order of their indices.
    const std::deque<Item>& Shown() const { return m_shown; }
    /// Empty when it is not shown.
    Ref<UiRect> ShownItem(int index) const;
    /// In the viewport's space.
    Rect RectInView(const UiRect& item) const { return item.RectIn(*Scroll().View()); }

    /// They are deactivated by `Init`.
    std::vector<Ref<SceneObject>> templates;
    float spacing = 0;

private:
    void OnUpdate() override { Fill(); }

    ScrollView& Scroll() const;
    int Axis() const { return Scroll().vertical; }
    /// A distance along the list as a move of an anchored position.
    Vector2 Along(float distance) const { return Axis() == 1 ? Vector2(0, -distance) : Vector2(distance, 0); }
    float Scrolled() const { return -Vector2::Dot(Scroll().content->AnchoredPosition(), Along(1)); }
    void ScrollTo(float distance);
    /// `Count()` gives the end of the list, with a last spacing.
    float StartOf(int index);

    void Fill();
    bool FillStep();
    Ref<UiRect> Request(int index);
    bool Measure(const Item& item);
    void Recycle(const Ref<UiRect>& rect);
    void RecycleAll();

    Provider m_provider;
    Options m_options;
    /// An item that was never shown is taken to be as large as the first template.
    std::vector<float> m_sizes;
    /// Known for the first so many items.
    std::vector<double> m_starts;
    std::deque<Item> m_shown;
    std::multimap<std::string, Ref<UiRect>> m_free;
    std::unordered_map<Ref<UiRect>, std::string> m_templateOf;
    /// Rises when the list is changed from outside, which a provider may do too.
    int m_edits = 0;
    bool m_filling = false;
};

}  // namespace velk
