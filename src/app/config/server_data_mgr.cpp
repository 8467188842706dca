/*
 * Reads the login service's JSON replies into shared ServerData objects, kept by id in serverMap,
 * and into lists of ids or roles that refer to them. An entry updates the known object in place,
 * so a role or the selection that holds the same pointer sees the new values at once. List replies
 * go through ReadEntries and ReadEntry, roles through ReadRole; both end by queueing a refresh for
 * the next frame if the server is the selected one.
 */
#include "app/config/server_data_mgr.h"

#include <algorithm>

#include "app/events/common.h"
#include "app/support/d.h"
#include "base/json/json.h"
#include "base/text/strings.h"
#include "runtime/scene/time.h"

namespace velk {
namespace {

// Used both to turn a reply's offset into a page and to work out which ids a page covers, so it
// has to agree with the page size that is requested.
constexpr int PAGE_SIZE = 10;
constexpr float PAGE_FRESH_SECONDS = 2;

// A null pointer is taken as "no list", so the result of Find can be passed in unchecked.
bool ExpectList(const Json* value) {
    const bool isList = value && value->IsArray();
    if (!isList)
        D::error("服务器列表类型错误");
    return isList;
}

std::optional<std::string> OptionalText(const Json& object, std::string_view key) {
    const Json* value = object.Find(key);
    return value ? std::optional(value->ToString()) : std::nullopt;
}

/// Only an open server shows its load.
int StatusOf(const Json& reply) {
    // With "serverStatus" 1 and "status" 3 the result is 3; with "serverStatus" 0 it is 0,
    // whatever "status" says.
    const int status = reply["serverStatus"].As<int>();
    return status > 0 && reply.Has("status") ? reply["status"].As<int>() : status;
}

void RaiseRefresh() {
    Events::Common::OnRefreshServerListResult.SafeInvoke();
}

}  // namespace

void ServerDataMgr::ParseServerConfig(const Json& reply) {
    // Offset 20 belongs to page 2, and a reply without an offset fills page 0.
    const int page = reply.Has("offset") ? reply["offset"].As<int>() / PAGE_SIZE : 0;
    if (const Json* entries = reply.Find("serverLists"); ExpectList(entries))
        ReadEntries(*entries, page2IdList[page]);
}

void ServerDataMgr::ParseRecommendConfig(const Json& reply) {
    if (ExpectList(&reply))
        ReadEntries(reply, Recommends);
}

void ServerDataMgr::ParseMyServerConfig(const Json& reply) {
    // The old roles go and the time is set before the reply is checked, so a reply that is no list
    // still leaves an empty role list with a fresh time.
    MyServerDatas.clear();
    LastRequestMyServerTime = Time::RealTime();
    if (!ExpectList(&reply))
        return;
    for (const Json& element : reply.Items())
        if (const Json* role = element.Find("role"); role && !role->IsNull())
            MyServerDatas.push_back(ReadRole(element));

    // Level and login time are swapped between the two sides to sort them downwards. On server 5 a
    // role of level 60 comes before one of level 40, and both come before a level 99 role on
    // server 7. The pointers can be followed unchecked because ReadRole fills ServerData for each
    // role.
    std::ranges::stable_sort(MyServerDatas, [](const MyServerData& a, const MyServerData& b) {
        return std::tie(a.ServerData->id, b.Level, b.LastLoginTime) <
               std::tie(b.ServerData->id, a.Level, a.LastLoginTime);
    });
}

void ServerDataMgr::SetSelectServerData(const Json& reply) {
    const ServerPtr server = GetOrAdd(reply["lastLoginServerSId"].As<int>());
    server->status = StatusOf(reply);
    server->name = reply["serverName"].ToString();
    MaxServerCount = reply["serverNum"].As<int>();
    // The address comes as "host:port". With fewer than two parts the server keeps the ip and port
    // it had.
    if (const std::vector<std::string> address = Split(reply["result"].ToString(), ":"); address.size() >= 2) {
        server->ip = address[0];
        server->port = Parse<int>(address[1]);
    }
    // Set last, so that a throw further up leaves the former selection in place, though the
    // proposed server may already be in serverMap.
    curServerData = server;
}

ServerDataMgr::ServerPtr ServerDataMgr::GetServerData(int id) const {
    const auto found = serverMap.find(id);
    return found == serverMap.end() ? nullptr : found->second;
}

std::vector<int> ServerDataMgr::GetIdListByPage(int page) const {
    const auto found = page2IdList.find(page);
    return found == page2IdList.end() ? std::vector<int>() : found->second;
}

bool ServerDataMgr::IsLoadPage(int page) const {
    const auto marked = loadPageList.find(page);
    return marked != loadPageList.end() && Time::RealTime() - marked->second < PAGE_FRESH_SECONDS;
}

void ServerDataMgr::AddLoadPage(int page) {
    // An existing mark isn't overwritten by emplace, so its time remains that of the first call.
    if (!loadPageList.emplace(page, Time::RealTime()).second)
        return;
    // Server ids count from 1: page 0 covers 1 to 10 and page 2 covers 21 to 30. The product is
    // taken in 64 bits so that a large page number can't overflow int. Roles and the selection
    // keep their objects alive through their own pointers.
    for (int place = 1; place <= PAGE_SIZE; ++place)
        serverMap.erase(static_cast<int>(std::int64_t{page} * PAGE_SIZE + place));
}

// Leaves a new object out of serverMap; GetOrAdd or ReadEntries stores it. That lets
// SetSelectServerJson read an entry without making the server known.
ServerDataMgr::ServerPtr ServerDataMgr::KnownOrNew(int id) const {
    const ServerPtr known = GetServerData(id);
    return known ? known : std::make_shared<ServerData>(ServerData{.id = id});
}

ServerDataMgr::ServerPtr ServerDataMgr::ReadEntry(const Json& entry) const {
    const ServerPtr server = KnownOrNew(entry["sid"].As<int>());
    server->whiteliststatus = entry["whitelistStatus"].As<int>();
    server->port = entry["port"].As<int>();
    server->ip = entry["ip"].ToString();
    server->name = entry["name"].ToString();
    server->platform = entry["areaCode"].ToString();
    server->status = entry["serverStatus"].As<int>();
    server->recommend = entry["recommend"].As<int>();
    server->maintenanceNotice = OptionalText(entry, "maintenanceNotice");
    server->type = entry["type"].As<int>();
    // For an open server the load takes the place of the status, and "serverLoadStatus" must then
    // be present. A closed server keeps its status and needs no such key.
    if (server->status > 0)
        server->status = entry["serverLoadStatus"].As<int>();
    AnnounceIfSelected(*server);
    return server;
}

void ServerDataMgr::ReadEntries(const Json& entries, std::vector<int>& ids) {
    // Emptied first, so if an entry throws, the list holds just the ids read before it.
    ids.clear();
    for (const Json& entry : entries.Items()) {
        const ServerPtr server = ReadEntry(entry);
        ids.push_back(server->id);
        serverMap[server->id] = server;
    }
}

// The caller must have checked that "role" is there and not null. Server details stand beside
// "role" in the element, not inside it.
MyServerData ServerDataMgr::ReadRole(const Json& element) {
    const Json& role = element["role"];
    MyServerData mine;
    mine.RoleId = role["id"].As<std::int64_t>();
    mine.AccountId = role["accountId"].As<std::int64_t>();
    mine.Profession = role["profession"].As<int>();
    mine.ActorName = role["name"].ToString();
    mine.Level = role["level"].As<int>();
    mine.HeadId = role["headIcon"].As<int>();
    mine.IsForbid = role["isForbid"].As<int>() > 0;
    mine.LastLoginTime = role["lastLoginTime"].As<std::int64_t>();
    mine.ForbidTime = role["forbidTime"].As<std::int64_t>();
    mine.ForbidReason = OptionalText(role, "forbidReason").value_or("");

    mine.ServerData = GetOrAdd(element["serverId"].As<int>());
    ServerData& server = *mine.ServerData;
    server.name = element["serverName"].ToString();
    server.ip = element["serverIp"].ToString();
    server.port = element["serverPort"].As<int>();
    server.status = StatusOf(element);
    AnnounceIfSelected(server);
    return mine;
}

// Compares ids rather than pointers, since the selection can be a separate object from the one in
// serverMap. The refresh waits for the next frame, so its handlers run after the whole reply has
// been read.
void ServerDataMgr::AnnounceIfSelected(const ServerData& server) const {
    if (curServerData && curServerData->id == server.id)
        Functions::Common::NextFrameExecute += &RaiseRefresh;
}

}  // namespace velk
