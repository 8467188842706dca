/*
 * Runs an httplib server on a thread of its own, passes each GET or POST to the test's answer
 * function and turns the returned reply into a response. One mutex covers recording and answering,
 * and a stalled handler gives it up while it waits. Destruction raises the closing flag, wakes the
 * stalled handlers and stops the server; the listener thread is joined as the state goes.
 */
#include "tests/support/http/test_http_server.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/text/strings.h"

namespace velk::test {
namespace {

TestHttpServer::Request Describe(const httplib::Request& source) {
    TestHttpServer::Request request{.method = source.method, .target = source.target, .body = source.body};
    for (const auto& [name, value] : source.headers)
        request.headers[ToLower(name)] = value;
    // A file "a.txt" sent in the field "doc" is kept under "doc:a.txt", a plain field under its
    // name alone.
    for (const auto& [name, part] : source.files)
        request.form[part.filename.empty() ? name : name + ':' + part.filename] = part.content;
    return request;
}

void Fill(httplib::Response& response, const TestHttpServer::Reply& reply) {
    // Left unset, it becomes 200, or 206 for a range.
    if (reply.status != 200)
        response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name, value);
    if (!reply.cutAfter)
        return response.set_content(reply.body, "text/plain");
    // The provider runs after the handler has returned, so it holds its own copy of the reply.
    response.set_content_provider(reply.body.size(), "text/plain",
                                  [reply](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      // The full size is announced but only `cutAfter` bytes
                                      // follow: 4 of a 10-byte body, say. Returning false then
                                      // ends the connection. `cutAfter` must not exceed the body's
                                      // size.
                                      sink.write(reply.body.data() + offset, *reply.cutAfter);
                                      return false;
                                  });
}

}  // namespace

struct TestHttpServer::State {
    std::mutex mutex;
    std::condition_variable released;
    bool closing = false;
    std::vector<Request> requests;

    httplib::Server server;
    int port = 0;
    // Declared last, so that it is destroyed, and thereby joined, before the server and the mutex
    // that it uses.
    std::jthread listener;
};

TestHttpServer::TestHttpServer(std::function<Reply(const Request&)> answer) : m_state(std::make_unique<State>()) {
    State& state = *m_state;
    const auto serve = [&state, answer](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(state.mutex);
        const Reply reply = answer(state.requests.emplace_back(Describe(request)));
        // Waiting releases the mutex, so other requests are still answered during a stall.
        state.released.wait(lock, [&] { return !reply.stall || state.closing; });
        // The library applies the ranges after this handler, and has no switch for it.
        if (reply.verbatim)
            const_cast<httplib::Request&>(request).ranges.clear();
        Fill(response, reply);
    };
    state.server.Get(".*", serve).Post(".*", serve);
    state.port = state.server.bind_to_any_port("127.0.0.1");
    state.listener = std::jthread([&state] { state.server.listen_after_bind(); });
    // Once this ends, clients can be served and the destructor's stop() meets a running server.
    while (!state.server.is_running())
        std::this_thread::yield();
}

TestHttpServer::~TestHttpServer() {
    {
        // Under the mutex, the flag can't change between a handler's check of it and its falling
        // asleep, which would lose the wake-up.
        const std::lock_guard lock(m_state->mutex);
        m_state->closing = true;
    }
    m_state->released.notify_all();
    m_state->server.stop();
}

std::string TestHttpServer::Host() const {
    return "127.0.0.1:" + std::to_string(m_state->port);
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

}  // namespace velk::test
