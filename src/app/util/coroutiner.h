#pragma once

#include "runtime/scene/component.h"

namespace velk::Utils {

/// Runs routines for code that is no component. They survive scene loads.
class Coroutiner final : public Component {
public:
    using CallbackFunc = Action<>;

    /// Makes a runner; the latest one gets the routines.
    static void Init();
    /// Throws `NullReferenceException` before `Init` and once the program is quitting.
    static RoutineHandle Start(Routine result) { return instance->StartRoutine(std::move(result)); }

private:
    void OnCreate() override { instance = this; }
    void OnAppQuit() override { instance = {}; }

    static inline Ref<Coroutiner> instance;
};

}  // namespace velk::Utils
