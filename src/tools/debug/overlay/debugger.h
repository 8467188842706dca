#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/function_ref.h"
#include "base/math/shapes.h"

namespace velk::Orsk::Debugger {

class DebuggerManager;

/// One page of the debug overlay: an entry in its menu and, for most pages, a details view drawn in place of the
/// menu. `r` is the row rectangle in screen pixels; a page moves it down before each row that it draws and leaves it
/// on its last row. Owned by its `DebuggerManager`; main thread only.
class Debugger {
public:
    explicit Debugger(DebuggerManager& manager) : m_DebugManager(manager) {}
    virtual ~Debugger() = default;
    Debugger(const Debugger&) = delete;
    Debugger& operator=(const Debugger&) = delete;

    /// Resets the page when a scene is entered.
    virtual void InitDebuggerPerScene() = 0;
    virtual void DoMenuGUI(Rect& r) = 0;
    virtual void DoDetailsGUI(Rect& r) = 0;
    virtual bool IsShowDetails() { return m_InDetailsFlag; }
    /// The height of the details content that the page stored at the end of its last details pass; 0 until then.
    virtual float GetDetailsGuiHeight() { return m_DetailsGuiHeight; }

protected:
    /// A choice among a setting's values: the name after "|" and the value that a click writes.
    struct Choice {
        std::string_view name;
        int value;
    };

    /// Moves `r` down by its height and `gap`, then draws a button there; true when it was clicked.
    static bool Row(Rect& r, std::string_view label, float gap = 10);
    /// Moves `r` down like `Row` and draws a label there.
    static void LabelRow(Rect& r, std::string_view text, float gap = 10);
    /// Moves `r` down like `Row` and draws a horizontal slider there; gives the value after the user's drag.
    static float SliderRow(Rect& r, float value, float leftValue, float rightValue, float gap = 10);
    /// A button row whose click closes the details view.
    void BackRow(Rect& r, std::string_view label);
    /// `label`, the state and "】"; a click writes the negation of `on`.
    static void SwitchRow(Rect& r, std::string_view label, bool on, FunctionRef<void(bool)> set);
    /// One row for each choice: `label`, the current value's name, "|" and the choice's name; a click writes the
    /// choice's value.
    static void ChoiceRows(Rect& r, std::string_view label, std::string_view current, std::span<const Choice> choices,
                           FunctionRef<void(int)> set);
    /// `label`, the count, and whether the group is shown, in brackets.
    static std::string VisibilityText(std::string_view label, std::size_t count, bool shown);
    /// "已开启" or "已关闭".
    static std::string_view OnOff(bool on);

    /// The page's details view is open.
    bool m_InDetailsFlag = false;
    float m_DetailsGuiHeight = 0;
    DebuggerManager& m_DebugManager;
};

}  // namespace velk::Orsk::Debugger
