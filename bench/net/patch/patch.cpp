/*
 * Times a 256 MiB download through MtWebClient against plain libcurl, and the parsing and
 * comparing of file lists at two sizes. A local HTTP server supplies the file and a temporary
 * folder takes it, both removed by their destructors. The client reports through a callback while
 * the benchmark runs frames, whereas curl blocks until it is done. The growth of the process's
 * peak memory over the comparison is reported as well.
 */
#include <curl/curl.h>
#include <httplib.h>
#include <sys/resource.h>

#include "app/main/main.h"
#include "app/storage/folder_mod.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "bench/support/comparison.h"
#include "net/patch/download/mt_web_client.h"
#include "net/patch/lists/resource_lists.h"
#include "net/patch/update/download_set.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/application.h"

namespace velk::bench {
namespace {

struct ScratchData {
    ScratchData() {
        // mkdtemp replaces the six X's in place, so path names the real folder from here on, for
        // the destructor too.
        Application::DataFolder = mkdtemp(path);
        FolderMod::Init();
    }
    ~ScratchData() { Directory::Delete(path); }

    char path[32] = "/tmp/velk-patch-XXXXXX";
};

/// Serves one long file out of a small block, so that the process's memory shows the downloader's.
class FileServer {
public:
    explicit FileServer(std::size_t size) {
        m_server.Get("/file", [this, size](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(size, "application/octet-stream",
                                          [this](std::size_t, std::size_t left, httplib::DataSink& sink) {
                                              // Called again until the whole length is sent: 256
                                              // MiB goes out as at least 256 writes of up to 1
                                              // MiB. The offset can be ignored because every byte
                                              // is the same.
                                              return sink.write(m_block.data(), std::min(left, m_block.size()));
                                          });
        });
        // Binding comes before the listener thread starts, so the chosen port is known for the
        // url.
        url = Format("http://127.0.0.1:{0}/", m_server.bind_to_any_port("127.0.0.1"));
        m_listener = std::jthread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    // Stopping makes the listener's call return; m_listener, declared last, is then joined before
    // the server it uses is destroyed.
    ~FileServer() { m_server.stop(); }

    std::string url;

private:
    std::string m_block = std::string(1 << 20, 'x');
    httplib::Server m_server;
    std::jthread m_listener;
};

// On Linux ru_maxrss is a high-water mark in KiB, so the result never falls.
long PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

VELK_BENCHMARK(Download) {
    constexpr int SIZE = 256 << 20;
    const ScratchData scratch;
    const FileServer server(SIZE);
    const std::string target = ResourcePath("file");
    SceneObject::Create("Main")->AddComponent<Main>();
    MtWebClient::ms_MaxSpeed = 2 * SIZE;

    const auto ours = [&] {
        // Each turn has to fetch the whole file anew.
        File::Delete(target);
        std::optional<NotifyConstState> result;
        MtWebClient client;
        client.DownloadFileCompleted = [&](const std::string&, NotifyConstState state, const std::string&) {
            result = state;
        };
        client.DownloadFileAsync(server.url, "file", FolderMod::GetFolder(FolderType::Resources), 0);
        // The callback sets result, which ends the loop; it is declared before the client and so
        // outlives it.
        for (; !result; FrameLoop::RunFrame())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A failed or short download would otherwise count as a fast one.
        if (result != NotifyConstState::Success || File::Inspect(target).size != SIZE)
            throw IOException("The download failed.");
    };
    const auto bare = [&] {
        File::Delete(target);
        std::FILE* file = std::fopen(target.c_str(), "wb");
        CURL* transfer = curl_easy_init();
        curl_easy_setopt(transfer, CURLOPT_URL, (server.url + "file").c_str());
        // The option takes a long, and the value gives curl the same receive size as the client.
        // With no write function set, curl writes to the FILE itself.
        curl_easy_setopt(transfer, CURLOPT_BUFFERSIZE, long{MtWebClient::ms_OnceRecvSize});
        curl_easy_setopt(transfer, CURLOPT_WRITEDATA, file);
        curl_easy_perform(transfer);
        curl_easy_cleanup(transfer);
        std::fclose(file);
    };
    const long before = PeakMebibytes();
    Compare({.target = 1.25, .realTime = true}, ours, bare);
    Report(Format("peak memory grew by {0} MiB", PeakMebibytes() - before));
    FrameLoop::Shutdown();
}

/// Of a list in which every third file has changed since the local one, and as many are new.
auto UpdateOf(int count) {
    DownloadFileMap remote, local;
    for (int i = 0; i < count; ++i) {
        // By i % 3: at 0 both lists hold version 1.0.1; at 1 the remote has 1.0.2 against 1.0.1;
        // at 2 the local name starts with old/, so the remote name is new.
        const std::string name = Format("bundles/b{0:D6}.bundle", i);
        remote.Add(name, {name, 1000 + i, Format("{0:x32}", i), 1, i % 3 == 0 ? "1.0.1" : "1.0.2", 0});
        const std::string localName = i % 3 == 2 ? "old/" + name : name;
        local.Add(localName, {localName, 1000, Format("{0:x32}", i), 1, "1.0.1", 0});
    }
    // The texts are built once and captured, so a turn covers parsing both lists and calculating
    // the set.
    return [remoteText = UpdateList::ToText(remote), localText = FullList::ToText(local)] {
        DownloadFileMap held = FullList::Parse(localText);
        benchmark::DoNotOptimize(DownloadSet::Calculate(UpdateList::Parse(remoteText), {1, {}, {}, held}));
    };
}

VELK_BENCHMARK(UpdateSet) {
    const ScratchData scratch;
    // The same code runs on both sides with ten times the files: linear growth would cost about 10
    // times as much, quadratic about 100.
    Compare({.target = 25}, UpdateOf(30'000), UpdateOf(3'000));
}

}  // namespace
}  // namespace velk::bench
