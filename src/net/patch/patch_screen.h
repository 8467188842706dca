#pragma once

#include <string>

#include "base/delegate.h"
#include "base/text/format.h"
#include "runtime/system/replaceable.h"

namespace velk::ZoEGame {
enum class TextId;
}

namespace velk {

using ZoEGame::TextId;

/// What the update and the repair show the player. Unless it is replaced, this is the `LoadingScreen`.
class PatchScreen : public Replaceable<PatchScreen> {
public:
    struct Button {
        std::string label;
        /// Runs after the alert has been hidden.
        Action<> callback;
    };

    static PatchScreen& Desktop();

    template <class... Args>
    static std::string Text(TextId id, const Args&... args) {
        return Current().GetString(id, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
    }

    virtual std::string GetString(TextId id, std::span<const FormatArg> args) = 0;
    virtual void SetVersion(const std::string& version) = 0;
    virtual void SetRemoteVersion(const std::string& version) = 0;
    virtual void SetProgress(float fraction) = 0;
    virtual void ShowDesc(const std::string& text) = 0;
    virtual void HideRepairButton() = 0;
    virtual void ShowWarn(const std::string& title, const std::string& content, const Button& ok,
                          const std::optional<Button>& cancel) = 0;
    virtual void HideWarn() = 0;
};

}  // namespace velk
