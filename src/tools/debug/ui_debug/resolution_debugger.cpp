/*
 * Offers a button for each preset and passes the clicked one to ApplyResolution with the screen
 * size saved in OnInit. That size is not updated by a click, so each click works from the same
 * original proportions, whatever earlier ones did to the screen.
 */
#include "tools/debug/ui_debug/resolution_debugger.h"

#include "base/text/format.h"
#include "runtime/system/screen.h"
#include "runtime/ui/text/text.h"
#include "tools/debug/apply_resolution.h"
#include "tools/debug/ui_debug/ui_debug.h"
#include "tools/debug/ui_debug/ui_debug_template.h"
#include "ui/controls/lazy_load_button.h"

namespace velk::UIDebug {

void ResolutionDebugger::OnInit() {
    m_OriginalResolutionWidth = Screen::Width;
    m_OriginalResolutionHeight = Screen::Height;
}

void ResolutionDebugger::OnAdd() {
    resolutions.clear();
    for (const Vector2Int preset : m_ScreenResolutionArray) {
        const Ref<ButtonTemplate> button = uiDebug->CreateUITemplate(uiDebug->btnTemplate).As<ButtonTemplate>();
        button->text->SetText(Format("({0}, {1})", preset.x, preset.y));
        button->btn->onClick += [panel = WeakOf(*this), preset] {
            if (const auto self = panel.lock())
                Orsk::Debugger::ApplyResolution({self->m_OriginalResolutionWidth, self->m_OriginalResolutionHeight},
                                                preset);
        };
        resolutions.push_back(button);
    }
}

std::string ResolutionDebugger::Record() {
    // Reads the live screen size, so the line reflects the screen as it is now, not the size saved
    // in OnInit.
    return Format("Screen Resolution: {0},{1}", Screen::Width, Screen::Height);
}

}  // namespace velk::UIDebug
