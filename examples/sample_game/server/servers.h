#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "server/game_server.h"

namespace httplib {
class Server;
}

namespace sample {

/// Everything that the sample's client talks to: the login web service, the CDN and the game server, on free
/// loopback ports.
class Servers {
public:
    explicit Servers(const std::string& cdnFolder);
    ~Servers();

    /// Adds their addresses to the "config.txt" and "settings.txt" of a package.
    void WriteAddresses(const std::string& packageFolder) const;

    /// While this is off, the version endpoint fails.
    std::atomic<bool> versionIsUp = true;
    std::atomic<int> versionRequests = 0;
    std::atomic<int> cdnRequests = 0;

private:
    GameServer m_game;
    std::unique_ptr<httplib::Server> m_web;
    std::string m_address;
    std::jthread m_webThread;
};

}  // namespace sample
