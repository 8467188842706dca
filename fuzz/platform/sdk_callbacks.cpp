/*
 * Calls one of the listener's callbacks by name through reflection, with text from the input, and
 * counts the events raised.
 */
#include "fuzz/support/target.h"
#include "platform/listener/game_sdk_listener.h"
#include "runtime/system/application.h"
#include "tests/platform/sdk_slots.h"
#include "tests/support/temp_folder.h"

namespace velk {
namespace {

constexpr const char* CALLBACKS[] = {
#define SDK_CALLBACK(Name) #Name,
#include "platform/listener/callbacks.inc"
};

// Subscribes one counter to every slot. The target keeps a single static instance: subscribing
// again in each run would count one event several times.
struct Harness {
    Harness() {
        Application::DataFolder = data.Path();
        listener = GameSDKListener::Instance();
        test::ForEachSdkSlot([this](auto& slot, const char*) { slot += [this](const auto&...) { ++raises; }; });
    }

    test::TempFolder data;
    Ref<GameSDKListener> listener;
    int raises = 0;
};

}  // namespace

/// The callback's number, and then its text. It raises at most one event, and none when it fails.
VELK_FUZZ_TARGET(input) {
    static Harness harness;
    if (input.empty())
        return;
    const ObjectView listener = harness.listener.BoxedTarget();
    const MethodInfo* callback = Type::Find(*listener.type)->FindMethod(CALLBACKS[input[0] % std::size(CALLBACKS)]);
    const Value text = AsText(input.subspan(1));

    // Reset for each input because the harness outlives the run; otherwise events of earlier
    // inputs would break both checks.
    harness.raises = 0;
    try {
        callback->Invoke(listener, {&text, 1});
        fuzz::Expect(harness.raises <= 1);
    } catch (const Exception&) {
        fuzz::Expect(harness.raises == 0);
    }
}

}  // namespace velk
