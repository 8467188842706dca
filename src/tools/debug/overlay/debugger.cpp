/*
 * Supplies the row helpers that the overlay's pages draw with. They advance the shared rectangle
 * before drawing, so a page stacks rows by calling them in order, and a click is handled within
 * the same call.
 */
#include "tools/debug/overlay/debugger.h"

#include "base/text/format.h"
#include "runtime/debug_gui/debug_gui.h"

namespace velk::Orsk::Debugger {

bool Debugger::Row(Rect& r, std::string_view label, float gap) {
    // With a height of 40 and the default gap of 10, a rectangle at y 5 gives rows at 55, 105 and
    // 155.
    r.y += r.height + gap;
    return DebugGui::Button(r, label);
}

void Debugger::LabelRow(Rect& r, std::string_view text, float gap) {
    r.y += r.height + gap;
    DebugGui::Label(r, text);
}

float Debugger::SliderRow(Rect& r, float value, float leftValue, float rightValue, float gap) {
    r.y += r.height + gap;
    return DebugGui::HorizontalSlider(r, value, leftValue, rightValue);
}

void Debugger::BackRow(Rect& r, std::string_view label) {
    if (Row(r, label))
        m_InDetailsFlag = false;
}

void Debugger::SwitchRow(Rect& r, std::string_view label, bool on, FunctionRef<void(bool)> set) {
    // The label has to bring its own opening bracket, since just the closing one is added here.
    if (Row(r, Format("{0}{1}】", label, OnOff(on))))
        set(!on);
}

void Debugger::ChoiceRows(Rect& r, std::string_view label, std::string_view current, std::span<const Choice> choices,
                          FunctionRef<void(int)> set) {
    // The loop goes on after a click, so later rows still show the old current name, and set must
    // not free the text behind it.
    for (const Choice& choice : choices)
        if (Row(r, Format("{0}{1}{2}", label, current, choice.name)))
            set(choice.value);
}

std::string Debugger::VisibilityText(std::string_view label, std::size_t count, bool shown) {
    return Format("{0}{1}【{2}】", label, count, shown ? "已显示" : "已隐藏");
}

std::string_view Debugger::OnOff(bool on) {
    return on ? "已开启" : "已关闭";
}

}  // namespace velk::Orsk::Debugger
