/*
 * Serves the login endpoints and the CDN folder over HTTP, and points clients to the game server
 * that it owns. The constructor registers the routes, binds a port and then listens on a thread of
 * its own. Handlers run on the web server's threads, which is why the flag and the counters they
 * share with callers are atomic.
 */
#include "server/servers.h"

#include <httplib.h>

#include "base/errors.h"
#include "base/io/file.h"
#include "base/json/json.h"
#include "base/text/format.h"

namespace sample {
namespace {

using velk::Format;
using velk::Json;

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr int SERVER_COUNT = 60;
constexpr const char* PLACES[] = {"Pine Ridge 松岭", "Misty Ford 雾渡", "Crane Lake 鹤湖",
                                  "Bamboo Sea 竹海", "Snow Pass 雪关",  "Maple Gorge 枫谷"};

/// They are all the one game server.
std::string ServerList(int port) {
    // The six places repeat: id 7 gives index 6 % 6 = 0 and so "S7  Pine Ridge 松岭". Every fourth
    // id gets a serverStatus of 0.
    Json::Array servers;
    for (int id = 1; id <= SERVER_COUNT; ++id)
        servers.push_back(Json::Object{{"sid", id},
                                       {"name", Format("S{0}  {1}", id, PLACES[(id - 1) % std::size(PLACES)])},
                                       {"ip", LOOPBACK},
                                       {"port", port},
                                       {"areaCode", "1"},
                                       {"serverStatus", id % 4 == 0 ? 0 : 1},
                                       {"serverLoadStatus", 1},
                                       {"whitelistStatus", 0},
                                       {"recommend", 0},
                                       {"type", 0}});
    return Json(Json::Object{{"offset", 0}, {"serverLists", std::move(servers)}}).ToJson();
}

}  // namespace

Servers::Servers(const std::string& cdnFolder) : m_web(std::make_unique<httplib::Server>()) {
    m_web->Get("/login/getVersion", [this](const httplib::Request&, httplib::Response& response) {
        // Counted before the check, so refused requests count as well.
        ++versionRequests;
        if (versionIsUp)
            response.set_content(R"({"ret": 0, "version": "1.0.1"})", "application/json");
        else
            response.status = 503;
    });
    m_web->Get("/login/selectServerList", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(ServerList(m_game.Port()), "application/json");
    });
    if (!m_web->set_mount_point("/cdn", cdnFolder))
        throw velk::FileNotFoundException("There is no CDN folder " + cdnFolder + '.');
    m_web->set_file_request_handler([this](const httplib::Request&, httplib::Response&) { ++cdnRequests; });

    // Binding apart from listening makes the port known before the thread starts.
    const int port = m_web->bind_to_any_port(LOOPBACK);
    if (port < 0)
        throw velk::IOException("No loopback port is free.");
    m_address = Format("http://{0}:{1}", LOOPBACK, port);
    m_webThread = std::jthread([this] { m_web->listen_after_bind(); });
    // The constructor returns only once the server runs, so that callers can connect at once and
    // stop() finds something to stop.
    while (!m_web->is_running())
        std::this_thread::yield();
}

Servers::~Servers() {
    // Lets listen_after_bind return. m_webThread is declared last, so it is joined before the
    // server and the game that its handlers use are destroyed.
    m_web->stop();
}

void Servers::WriteAddresses(const std::string& packageFolder) const {
    // The paths "/login/" and "/cdn/" must match the routes that the constructor registers.
    velk::File::Append(packageFolder + "/config.txt",
                       velk::AsBytes(Format("SERVER_LIST_HOST={0}/login/\n", m_address)));
    velk::File::Append(packageFolder + "/settings.txt", velk::AsBytes(Format("sdk.cdn_list = {0}/cdn/\n", m_address)));
}

}  // namespace sample
