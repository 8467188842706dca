#pragma once

#include "app/support/safe_slots.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "platform/analytics/game_client_log.h"
#include "platform/platform_sdk.h"
#include "tests/support/kept_globals.h"
#include "tests/support/recording_java.h"
#include "tests/support/runtime_test.h"
#include "tests/support/scripted_device.h"

namespace velk::test {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

/// The error log writes into this test's data folder and stops listening afterwards; each watched slot is put back,
/// and the session is forgotten.
class PlatformTest : public RuntimeTest {
protected:
    PlatformTest() { ZoEGame::GameClientLog::Instance().logFileName = data.PathOf("error.log"); }
    /// The next test's session starts anew.
    ~PlatformTest() override { ZoEGame::PlatformSDK::Instance()->Destroy(); }

    /// Notes each raise of `slot` in `raised`, as "name(first|second)".
    template <class... Args>
    void Watch(SafeAction<Args...>& slot, std::string name) {
        kept.Keep(slot);
        slot += [this, name](Args... args) {
            raised.push_back(name + "(" + Join(std::vector<std::string>{TextOf(args)...}, "|") + ")");
        };
    }

    std::vector<std::string> TakeRaised() { return std::exchange(raised, {}); }

    /// A text argument of the last call of a Java method.
    std::string Sent(const std::string& method, int index = 0) {
        return java.lastArguments.at(method).at(index).As<std::string>();
    }

    RecordingJava java;
    ScriptedDevice device;
    std::vector<std::string> raised;
    KeptGlobals kept{Log::MessageLogged,
                     ZoEGame::GameClientLog::Instance().Enable,
                     ZoEGame::GameClientLog::Instance().EnableVantrel,
                     ZoEGame::GameClientLog::Instance().MaxLog,
                     ZoEGame::GameClientLog::Instance().UploadIntervalSec,
                     ZoEGame::GameClientLog::Instance().LogTypeMask,
                     ZoEGame::GameClientLog::Instance().logTimes,
                     ZoEGame::GameClientLog::Instance().lastObjectName};

private:
    static std::string TextOf(const auto& value) { return ToText(value); }
    static std::string TextOf(const std::vector<std::string>& list) { return "[" + Join(list, ",") + "]"; }
};

}  // namespace velk::test
