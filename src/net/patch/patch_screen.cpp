/*
 * Passes what the update and the repair want to show on to the static functions of
 * `LoadingScreen`. The object that does so holds no state of its own.
 */
#include "net/patch/patch_screen.h"
#include "ui/screens/text_id.h"

#include "base/immortal.h"
#include "ui/screens/loading_screen.h"

namespace velk {
namespace {

using ZoEGame::LoadingScreen;

struct OnLoadingScreen final : PatchScreen {
    std::string GetString(TextId id, std::span<const FormatArg> args) override {
        return LoadingScreen::FormatLine(id, args);
    }
    void SetVersion(const std::string& version) override { LoadingScreen::SetVersion(version); }
    void SetRemoteVersion(const std::string& version) override { LoadingScreen::SetRemoteVersion(version); }
    void SetProgress(float fraction) override { LoadingScreen::SetProgress(fraction); }
    void ShowDesc(const std::string& text) override { LoadingScreen::ShowDesc(text); }
    void HideRepairButton() override { LoadingScreen::ShowRepairActive(true); }
    void HideWarn() override { LoadingScreen::HideWarn(); }

    void ShowWarn(const std::string& title, const std::string& content, const Button& ok,
                  const std::optional<Button>& cancel) override {
        // `LoadingScreen` takes both labels before both callbacks, unlike `Button`, which pairs
        // them. Without a cancel button the shorter overload is called.
        if (cancel)
            LoadingScreen::ShowWarn(title, content, ok.label, cancel->label, ok.callback, cancel->callback);
        else
            LoadingScreen::ShowWarn(title, content, ok.label, ok.callback);
    }
};

}  // namespace

PatchScreen& PatchScreen::Desktop() {
    // Built at the first call and shared by later ones; the language makes concurrent first calls
    // wait until it is built.
    static Immortal<OnLoadingScreen> screen;
    return *screen;
}

}  // namespace velk
