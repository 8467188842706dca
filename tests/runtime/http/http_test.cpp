/*
 * Runs the blocking `Http::Fetch` and the polled `WebRequest` against a local test server whose
 * replies are chosen by path. Fetch returns a response or throws with a reason, while a WebRequest
 * is stepped frame by frame until done and then asked for its result.
 */
#include "runtime/http/web_request.h"
#include "runtime/system/worker_pool.h"
#include "tests/support/http/test_http_server.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using test::TestHttpServer;
using Result = WebRequest::Result;

class Web : public test::RuntimeTest {
protected:
    // Static, so the server can call it without a fixture object. A path outside the table gets a
    // 404, which the "/none" case relies on.
    static TestHttpServer::Reply Answer(const TestHttpServer::Request& request) {
        const std::map<std::string, TestHttpServer::Reply> replies = {
            {"/text", {"0123456789"}},
            {"/long", {std::string(5000, 'z')}},
            {"/moved", {.status = 302, .headers = {{"Location", "/text"}}}},
            {"/to-file", {.status = 302, .headers = {{"Location", "file:///etc/passwd"}}}},
            {"/cut", {.body = "0123456789", .cutAfter = 4}},
            {"/garbled", {.body = "not deflated", .headers = {{"Content-Encoding", "deflate"}}}},
            {"/stall", {.stall = true}}};
        return replies.contains(request.target) ? replies.at(request.target) : TestHttpServer::Reply{.status = 404};
    }

    std::shared_ptr<WebRequest> Await(std::shared_ptr<WebRequest> request) {
        // A request that never finishes fails the test here but is still returned, so the caller's
        // own checks run too.
        EXPECT_TRUE(frames.RunUntil([&] { return request->IsDone(); }));
        return request;
    }

    TestHttpServer server{Answer};
};

TEST_F(Web, FetchesHeadsRangesAndCompressedBodiesAndStaysAtRedirects) {
    EXPECT_EQ(Http::Fetch({server.Url("/text"), HttpRequest::Method::Head}).contentLength, 10);
    // Fetch hands back the redirect itself; the polled request further down follows the same one
    // and succeeds.
    EXPECT_EQ(Http::Fetch({server.Url("/moved")}).status, 302);

    // The body has ten bytes, so starting at offset 7 leaves "789".
    const HttpResponse rest = Http::Fetch({.url = server.Url("/text"), .rangeFrom = 7});
    EXPECT_EQ(rest.status, 206);
    EXPECT_EQ(rest.rangeStart, 7);
    EXPECT_EQ(rest.body, "789");

    // The length counts the bytes as sent, compressed to under 500, while the body is already
    // unpacked to 5000.
    const HttpResponse packed = Http::Fetch({.url = server.Url("/long"), .acceptCompressed = true});
    EXPECT_LT(packed.contentLength, 500);
    EXPECT_EQ(packed.body, std::string(5000, 'z'));
}

TEST_F(Web, PostsFormsWithNamesThatCannotBreakOut) {
    // The explicit length 3 keeps the null byte inside the file's content. The quote and line
    // break in its name must arrive percent-encoded, since raw ones could end the header field
    // early.
    Http::Fetch({.url = server.Url("/text"),
                 .method = HttpRequest::Method::Post,
                 .form = {{"folder", "photos"}, {"file", {"a\0b", 3}, "x\"\r\n.png"}}});
    EXPECT_THAT(server.Requests().at(0).form,
                testing::ElementsAre(testing::Pair("file:x%22%0D%0A.png", std::string("a\0b", 3)),
                                     testing::Pair("folder", "photos")));
}

TEST_F(Web, APolledRequestEndsWithTheKindOfItsFailure) {
    // The text starts with a UTF-8 byte order mark, which Text() is expected to drop.
    const std::string local = package.Write("config.txt", "\xEF\xBB\xBFlocal");
    // "/cut" sends 4 of 10 bytes and so fails as a connection; "/garbled" arrives whole but cannot
    // be unpacked. Get refuses local files, whether asked directly or through a redirect.
    const std::pair<std::string, Result> cases[] = {
        {server.Url("/moved"), Result::Success},           {server.Url("/none"), Result::ProtocolError},
        {server.Url("/cut"), Result::ConnectionError},     {server.Url("/garbled"), Result::DataProcessingError},
        {server.Url("/to-file"), Result::ConnectionError}, {"file://" + local, Result::ConnectionError}};
    for (const auto& [url, result] : cases)
        EXPECT_EQ(Await(WebRequest::Get(url))->GetResult(), result) << url;

    // Unlike Get, Load accepts a file URL, a plain path, or a name inside the package.
    for (const std::string& address : {"file://" + local, local, std::string("config.txt")})
        EXPECT_EQ(Await(WebRequest::Load(address))->Text(), "local");
    EXPECT_EQ(Await(WebRequest::Load("missing"))->GetResult(), Result::ConnectionError);
}

TEST_F(Web, AStalledExchangeEndsByTimeOutOrAbort) {
    const auto endsFor = [](HttpException::Reason reason) {
        return testing::Throws<HttpException>(testing::Field(&HttpException::reason, reason));
    };
    // The long stall limit keeps it from ending the exchange before the abort does.
    const HttpRequest stalling{.url = server.Url("/stall"), .stallSeconds = 600};
    WorkerPool::Run([&](const std::stop_token& stop) {
        EXPECT_THAT([&] { Http::Fetch(stalling, stop); }, endsFor(HttpException::Reason::Aborted));
    });
    // Waiting for the server to see the request makes sure the abort strikes an exchange under
    // way, not one yet to start.
    ASSERT_TRUE(frames.RunUntil([&] { return !server.Requests().empty(); }));
    WorkerPool::Shutdown();

    EXPECT_THAT([&] { Http::Fetch({.url = stalling.url, .timeoutMs = 50}); }, endsFor(HttpException::Reason::TimedOut));
}

}  // namespace
}  // namespace velk
