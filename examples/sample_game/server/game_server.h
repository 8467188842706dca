#pragma once

#include <memory>

namespace sample {

/// Lets anybody log in, sends them a few lines of chat, and moves the valley's other actors for whoever is in it. It
/// listens on a free loopback port.
class GameServer {
public:
    GameServer();
    ~GameServer();

    int Port() const;

private:
    struct State;

    std::unique_ptr<State> m_state;
};

}  // namespace sample
