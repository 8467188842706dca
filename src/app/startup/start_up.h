#pragma once

#include "app/main/main.h"
#include "base/text/optional_text.h"

namespace velk {

/// Takes the application from its first frame to the hot-update code, and down again at quit. It stands beside `Main`
/// in the scene "Main", whose first child is the UI root.
///
/// The chain is: SDK, CDN list, "config.txt", the version endpoint, the patch update, the engine layer, the modules,
/// the package. Each step starts the next from its callback; a network failure shows an alert whose button retries.
class StartUp final : public Component {
public:
    /// Shows the loading screen, making it first when there is none.
    static void ShowUILoading();

    /// The opening, one frame long, and the rest of the chain after it.
    Routine PlayGameCG();

private:
    void OnStart() override;
    void OnAppQuit() override;

    void OnSDKInitCallBack(bool ok);
    void GameStart();
    void SendGetUpdateCDNPath();
    void OnSDKCDNResult(bool ok, const OptionalText& domainList);
    void startInit();
    void OnConfigLoaded(const OptionalText& text);
    void LoadRemoteVersion(bool reSend);
    void OnLoadVersionCallback(const std::string& text);
    void OnLoadVersionFailedCallback();
    void OnUpdateFinished();
    void initEngine();
    void OnEngineReady();
    void createModules();
    void OnILAssemblyLoadFinish();

    Main& GetMain() const;
};

}  // namespace velk
