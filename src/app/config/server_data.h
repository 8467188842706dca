#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace velk {

/// A game server, as the login service describes it.
struct ServerData {
    int id = 0;
    std::string name;
    std::string ip;
    int port = 0;
    int recommend = 0;
    int status = 0;
    /// The area code.
    std::string platform;
    int whiteliststatus = 0;
    std::optional<std::string> maintenanceNotice;
    int type = 0;

    void Clear() { *this = {.maintenanceNotice = ""}; }
};

/// One of the account's roles.
struct MyServerData {
    std::int64_t RoleId = 0;
    std::int64_t AccountId = 0;
    int Profession = 0;
    int HeadId = 0;
    /// For the game logic to fill.
    int HeadFrameId = 0;
    int Level = 0;
    std::string ActorName;
    std::int64_t LastLoginTime = 0;
    bool IsForbid = false;
    std::int64_t ForbidTime = 0;
    std::string ForbidReason;
    std::shared_ptr<::velk::ServerData> ServerData;
};

}  // namespace velk
