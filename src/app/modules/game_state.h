#pragma once

namespace velk {

enum class States { INIT, PRELOAD, LOGIN, SWITCHROLES, CREATEROLE, NORMAL };

/// The application's coarse state, which decides which modules run. Main thread only.
struct GameState {
    static inline States CurrentState = States::INIT;

    /// Changes the state now. The modules learn of it in the next frame, once, however often it changes until then.
    static bool EnterState(States state);
    static bool IsState(States state) { return CurrentState == state; }
    /// `LOGIN`, `SWITCHROLES` or `CREATEROLE`.
    static bool IsLoggingIn();

    /// Tells every module, clearing it first in the login states.
    static void OnStateChange();
};

}  // namespace velk
