/*
 * Takes the current time from ServerTimeMod, so timers follow the server clock.
 */
#include "hosting/timers/time.h"

#include "app/time/server_time_mod.h"

namespace velk::HostingServer {

std::int64_t Time::Now() {
    return ServerTimeMod::Inst().GetCurrentTimestamp();
}

}  // namespace velk::HostingServer
