#pragma once

#include <unordered_map>
#include <vector>

#include "app/config/server_data.h"
#include "app/support/singleton.h"

namespace velk {

class Json;

/// The game servers and the account's roles, from the login service's replies. Main thread only.
///
/// There is one object for each server, which later replies update; when that is the selected server,
/// `Events::Common::OnRefreshServerListResult` is raised in the next frame. A reply that is no list is logged. A
/// missing key or a bad number throws, and what was read before it stays.
class ServerDataMgr : public Singleton<ServerDataMgr> {
public:
    using ServerPtr = std::shared_ptr<ServerData>;

    static constexpr int ID_STEP = 4096;

    /// One page of the server list.
    void ParseServerConfig(const Json& reply);
    void ParseRecommendConfig(const Json& reply);
    void ParseMyServerConfig(const Json& reply);

    /// Selects the server that the service proposes.
    void SetSelectServerData(const Json& reply);
    void SetSelectServerData(ServerPtr serverData) { curServerData = std::move(serverData); }
    /// Selects a list entry, without adding it to the known servers.
    void SetSelectServerJson(const Json& entry) { curServerData = ReadEntry(entry); }
    /// These two are null when there is none.
    const ServerPtr& GetSelectServerData() const { return curServerData; }
    ServerPtr GetServerData(int id) const;

    std::vector<int> GetIdListByPage(int page) const;
    bool IsHaveMyServer() const { return !MyServerDatas.empty(); }

    /// Whether the page was marked within the last two seconds.
    bool IsLoadPage(int page) const;
    /// Marks the page and forgets its ten servers, but only the first time.
    void AddLoadPage(int page);

    /// Forgets when the roles were last received, and nothing else.
    void Clear() { LastRequestMyServerTime = LONG_AGO; }

    std::vector<int> Recommends;
    /// By server, then highest level first, then latest login first.
    std::vector<MyServerData> MyServerDatas;
    /// On the clock of `Time::RealTime`.
    float LastRequestMyServerTime = LONG_AGO;
    int MaxServerCount = 0;

private:
    static constexpr float LONG_AGO = -5;

    ServerPtr KnownOrNew(int id) const;
    ServerPtr GetOrAdd(int id) { return serverMap[id] = KnownOrNew(id); }
    ServerPtr ReadEntry(const Json& entry) const;
    void ReadEntries(const Json& entries, std::vector<int>& ids);
    MyServerData ReadRole(const Json& element);
    void AnnounceIfSelected(const ServerData& server) const;

    std::unordered_map<int, ServerPtr> serverMap;
    std::unordered_map<int, std::vector<int>> page2IdList;
    std::unordered_map<int, float> loadPageList;
    ServerPtr curServerData;
};

}  // namespace velk
