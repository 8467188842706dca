#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velk::test {

/// A real web server on a free loopback port, which can misbehave on cue. Ranges are honoured.
class TestHttpServer {
public:
    struct Request {
        std::string method;
        /// With its query.
        std::string target;
        /// Names are in lower case.
        std::map<std::string, std::string> headers;
        std::string body;
        /// The parts of a form, under "name" or "name:file name".
        std::map<std::string, std::string> form;
    };

    struct Reply {
        std::string body;
        int status = 200;
        std::map<std::string, std::string> headers;
        /// Drops the connection after so many bytes of the body.
        std::optional<std::size_t> cutAfter;
        /// Says nothing until the server is destroyed.
        bool stall = false;
        /// Goes out as it is, whatever range was asked for.
        bool verbatim = false;
    };

    /// `answer` runs on the server's threads, one call at a time.
    explicit TestHttpServer(std::function<Reply(const Request&)> answer);
    ~TestHttpServer();

    /// Such as "127.0.0.1:40123".
    std::string Host() const;
    std::string Url(const std::string& path = "/") const { return "http://" + Host() + path; }
    std::vector<Request> Requests() const;

private:
    struct State;

    std::unique_ptr<State> m_state;
};

}  // namespace velk::test
