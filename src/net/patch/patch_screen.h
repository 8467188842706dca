#pragma once

#include <string>

#include "base/delegate.h"
#include "base/text/format.h"
#include "runtime/system/replaceable.h"
#include "ui/screens/text_id.h"

namespace velk {

/// What the update and the repair show the player. This base is the absent screen: it has no texts and shows nothing.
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

    virtual std::string GetString(TextId, std::span<const FormatArg>) { return ""; }
    virtual void SetVersion(const std::string&) {}
    virtual void SetRemoteVersion(const std::string&) {}
    virtual void SetProgress(float) {}
    virtual void ShowDesc(const std::string&) {}
    virtual void HideRepairButton() {}
    virtual void ShowWarn(const std::string& /*title*/, const std::string& /*content*/, const Button& /*ok*/,
                          const std::optional<Button>& /*cancel*/) {}
    virtual void HideWarn() {}
};

}  // namespace velk
