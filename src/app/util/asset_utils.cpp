/*
 * Fetches texts and files over the web and posts uploads, without blocking the frame. Each starter
 * hands a routine to `Main`; the routine sends its request, sleeps until that has finished, logs a
 * failure and then calls back. Downloads also pass through `dictDownLoadFile`, where an entry
 * means that a request for that address is under way and collects the callbacks waiting for it.
 */
#include "app/util/asset_utils.h"

#include "app/main/main.h"
#include "app/support/d.h"
#include "base/io/file.h"
#include "runtime/http/web_request.h"

namespace velk {
namespace {

bool Succeeded(const WebRequest& request) {
    return request.GetResult() == WebRequest::Result::Success;
}

std::string_view ResultName(const WebRequest& request) {
    // Indexed by the enum's value, so the names must keep the order of `WebRequest::Result`.
    constexpr std::string_view NAMES[] = {"InProgress", "Success", "ConnectionError", "ProtocolError",
                                          "DataProcessingError"};
    return NAMES[static_cast<int>(request.GetResult())];
}

// `nullopt` means failure; a request that succeeds with an empty body gives an empty text instead.
// In `failure`, {0} is the address and {1} the error.
std::optional<std::string> TextOrLog(const WebRequest& request, const char* failure, const std::string& url) {
    if (Succeeded(request))
        return request.Text();
    D::error(failure, url, request.Error());
    return std::nullopt;
}

std::optional<Bytes> BodyOrLog(const WebRequest& request, const std::string& url) {
    if (Succeeded(request))
        return Bytes(request.Body().begin(), request.Body().end());
    D::error("HttpGet 错误 " + url + " " + request.Error());
    return std::nullopt;
}

std::shared_ptr<WebRequest> PostFile(const std::string& url, const std::string& folder, const std::string& filePath,
                                     const std::string& fileName) {
    HttpRequest post{.url = url, .method = HttpRequest::Method::Post};
    post.form.push_back({"folder", folder});
    // Reads the whole file into memory before anything is sent.
    post.form.push_back({"file", std::string(AsText(File::ReadBytes(filePath))), fileName});
    return WebRequest::Send(std::move(post));
}

}  // namespace

RoutineHandle AssetUtils::Get(std::string url, GetCallback callback) {
    return Main::Inst->StartRoutine(HttpGet(std::move(url), std::move(callback)));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after `co_await`.
Routine AssetUtils::HttpGet(std::string url, GetCallback callback) {
    const auto request = WebRequest::Get(url);
    co_await request->Finished();
    const auto text = TextOrLog(*request, "<AssetUtils>.HttpGet失败 {0} ErrorCode {1}", url);
    if (callback)
        callback(text.has_value(), text);
}

void AssetUtils::LoadText(std::string url, TextCallback callback) {
    Main::Inst->StartRoutine(LoadFile(std::move(url), std::move(callback)));
}

Routine AssetUtils::LoadFile(std::string url, TextCallback callback) {
    const auto request = WebRequest::Load(url);
    co_await request->Finished();
    const auto text = TextOrLog(*request, "<AssetUtils>.LoadFile失败 {0} ErrorCode {1}", url);
    if (callback)
        callback(text);
}

void AssetUtils::DownLoad(std::string url, DownloadCallback callback) {
    Main::Inst->StartRoutine(DownLoadFile(std::move(url), std::move(callback)));
}

Routine AssetUtils::DownLoadFile(std::string url, DownloadCallback callback) {
    // Must be asked before the next line, whose `[]` creates the entry. If two callers want one
    // address, the first finds none and sends the request; the second adds its callback and
    // leaves.
    const bool isUnderWay = dictDownLoadFile.contains(url);
    dictDownLoadFile[url] += callback;
    if (isUnderWay)
        co_return;

    const auto request = WebRequest::Get(url);
    co_await request->Finished();

    // Taken out first: a callback may throw, or ask for the address again.
    const DownloadCallback waiting = dictDownLoadFile.GetOrDefault(url);
    // Nothing erased means that the entry went away during the request, so nobody is left to call.
    if (!dictDownLoadFile.erase(url)) {
        D::error("HttpGet 下载完成回调错误 {0}", ResultName(*request));
        co_return;
    }
    const auto body = BodyOrLog(*request, url);
    // A failure reaches all who wait as well, with false and no body.
    if (waiting)
        waiting(body.has_value(), body);
}

void AssetUtils::UpLoad(std::string url, std::string folder, std::string filePath, std::string fileName,
                        UploadCallback callback) {
    // The check is made only here, so whoever starts `UpLoadFile` directly must see to it that the
    // file exists.
    if (File::Exists(filePath))
        Main::Inst->StartRoutine(UpLoadFile(std::move(url), std::move(folder), std::move(filePath), std::move(fileName),
                                            std::move(callback)));
}

Routine AssetUtils::UpLoadFile(std::string url, std::string folder, std::string filePath, std::string fileName,
                               UploadCallback callback) {
    const auto request = PostFile(url, folder, filePath, fileName);
    co_await request->Finished();
    if (!Succeeded(*request))
        D::error("HttpGet 错误 " + url + "  " + request->Error());
    // Called on failure too, with the local path rather than the server's answer, so that a caller
    // can tell its uploads apart.
    if (callback)
        callback(Succeeded(*request), filePath);
}

}  // namespace velk
