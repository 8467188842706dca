/*
 * Feeds one parsed JSON value to four ServerDataMgr readers in turn, all on one instance, so later
 * calls meet what earlier ones left.
 */
#include "app/config/server_data_mgr.h"
#include "base/json/json.h"
#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    const Json reply = Json::Parse(AsText(input));
    ServerDataMgr servers;
    Log::Guard([&] { servers.SetSelectServerData(reply); });
    Log::Guard([&] { servers.ParseServerConfig(reply); });
    Log::Guard([&] { servers.ParseRecommendConfig(reply); });
    servers.ParseMyServerConfig(reply);
}

}  // namespace velk
