/*
 * Tests text moderation from the event that asks for a check to the event that reports the
 * verdict. Local checks answer through BadWordManager; remote ones run GreenSDKImpl's coroutine
 * against an HTTP server inside the test while frames are pumped. Both paths end in CheckResult,
 * which the fixture collects into one list. The remaining tests take the building blocks alone:
 * markup stripping, address and time helpers, and the JSON wrapper.
 */
#include "app/events/moderation.h"
#include "base/json/json.h"
#include "base/text/format.h"
#include "features/moderation/bad_word_manager.h"
#include "features/moderation/green_sdk_impl.h"
#include "features/moderation/jd.h"
#include "features/moderation/sdk_tool.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/settings.h"
#include "tests/support/http/test_http_server.h"
#include "tests/support/kept_globals.h"
#include "tests/support/runtime_test.h"
#include "tests/support/scripted_device.h"

namespace velk {
namespace {

using test::TestHttpServer;
using testing::ElementsAre;

class Moderation : public test::RuntimeTest {
protected:
    Moderation() {
        Settings::Set("moderation.app_id", "123456789012");
        Settings::Set("moderation.secret_key", "0123456789ABCDEF0123456789ABCDEF");
        Events::BadWord::CheckResult += [this](const InputReplyArgs& verdict) { verdicts.push_back(verdict); };
    }

    /// "action rule score reason" of each verdict raised.
    std::string Ask(const TestHttpServer& service, const InputAskArgs& request = {}) {
        // Dropping earlier verdicts lets a test call Ask repeatedly and see just the answer to the
        // latest request.
        verdicts.clear();
        GreenSDKImpl::Instance().s_AskUrl = service.Url("/v2/text");
        // The coroutine advances with the frames, so it has to be pumped until it ends. The 42
        // passed along comes back as the verdict's result.
        const RoutineHandle post = manager->StartRoutine(GreenSDKImpl::Instance().SDKPost(request, 42));
        EXPECT_TRUE(frames.RunUntil([&] { return !post.IsRunning(); }));

        std::string text;
        // An empty string means that no verdict was raised, while a verdict without a reason ends
        // in a space, as in "1 0 0 ".
        for (const InputReplyArgs& verdict : verdicts)
            text += Format("{0} {1} {2} {3}", verdict.action, verdict.rule, verdict.score, verdict.reason);
        return text;
    }

    test::ScriptedDevice device;
    const Ref<ZoEGame::BadWordManager> manager = SceneObject::Create()->AddComponent<ZoEGame::BadWordManager>();
    std::vector<InputReplyArgs> verdicts;
    // Declared last, so it is built before the constructor body subscribes and destroyed before
    // the verdict list that the handler writes to.
    const test::KeptGlobals kept{Events::BadWord::CheckResult, Events::BadWord::Check};
};

TEST_F(Moderation, TheLocalVerdictComesAtOnceFromTheOnlySubscriber) {
    // Subscribed before Init, so it fails the test if Init merely adds its handler instead of
    // replacing those present. The second Init must not lead to a second verdict either.
    Events::BadWord::Check += [](int, const std::string&, const Value&) { ADD_FAILURE(); };
    manager->Init();
    manager->Init();
    Events::BadWord::Check.SafeInvoke(3, "hello", 9);

    // No frame has run since the event was raised, so the local answer must arrive within the call
    // itself.
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].extension, Value(9));
    EXPECT_EQ(JD(std::make_shared<InputReplyArgs>(verdicts[0])).GetJson(),
              R"({"id":"test","content":"hello","msgType":3,"result":1,"action":1,"rule":0,"score":0,"reason":""})");
}

TEST_F(Moderation, TheServiceGetsASignedRequestAndItsVerdictIsRaised) {
    Settings::Set("moderation.host", "judge.example");
    // Checked before Ask, which overwrites this address with the test server's.
    EXPECT_EQ(GreenSDKImpl::Instance().s_AskUrl, "http://judge.example:8080/v2/text");
    device.interfaces = {{.ipv4Addresses = {"127.0.0.1"}}, {.ipv4Addresses = {"10.0.0.1", "10.0.0.2"}}, {}};
    frames.clock.SetUtcNow({2024, 1, 1});
    const TestHttpServer service([](const TestHttpServer::Request& request) -> TestHttpServer::Reply {
        // A wrong signature is refused with 403, so the verdict below also proves that the
        // signature was right.
        if (Json::Parse(request.body)["signature"].ToString() != "9950f7d200a4d75cffd7395fabadc9b0")
            return {.status = 403};
        // The code 500 is inside the body of a successful reply and must not count as a failure;
        // the verdict comes from "result".
        return {R"({"code":500,"msg":"ignored","result":{"action":2,"rule":7,"score":0.5,"reason":"rude"}})"};
    });

    // The service gets the stripped text, but the verdict returns the text as typed. Likewise the
    // 9 stays with the caller: the JSON field "extension" carries the role, and the verdict gets
    // the 9 back.
    EXPECT_EQ(Ask(service, {"r1", "<b>剑</b>&nbsp;a<b", 9, "role", "user", "nick", 3, "phone", 77}), "2 7 0.5 rude");
    EXPECT_EQ(verdicts.at(0).content, "<b>剑</b>&nbsp;a<b");
    EXPECT_EQ(verdicts.at(0).extension, Value(9));
    EXPECT_EQ(verdicts.at(0).result, 42);

    const TestHttpServer::Request sent = service.Requests().at(0);
    EXPECT_EQ(sent.headers.at("content-type"), "application/json");
    // The nonce is copied from the request itself, so its value is left open while field order,
    // escaping and the other values are fixed. The timestamp is 2024-01-01 UTC in seconds.
    EXPECT_EQ(sent.body, R"({"appId":"123456789012","timestamp":1704067200,"nonce":)" +
                             Json::Parse(sent.body)["nonce"].ToString() +
                             R"(,"signature":"9950f7d200a4d75cffd7395fabadc9b0","id":"r1","content":"\u5251a<b",)"
                             R"("extension":"role","ip":"10.0.0.2","uid":"user","nickName":"nick","msgType":3,)"
                             R"("deviceId":"phone","publishTime":77})");
}

TEST_F(Moderation, FailuresAndOddRepliesHaveTheirVerdicts) {
    // A request that stalls or gets a 500 yields action 1, a 204 raises nothing, and an unusable
    // body gives zeros. Fields are read one by one, so rule 4 survives beside a code and a message
    // of the wrong type.
    const std::pair<TestHttpServer::Reply, const char*> cases[] = {
        {{.stall = true}, "1 0 0 "},
        {{.status = 500}, "1 0 0 "},
        {{.status = 204}, ""},
        {{"<html>"}, "0 0 0 "},
        {{R"({"result":null})"}, "0 0 0 "},
        {{R"({"code":"ok","msg":5,"result":{"new":[],"rule":4}})"}, "0 4 0 "},
    };
    for (const auto& row : cases) {
        const TestHttpServer service([&](const TestHttpServer::Request&) { return row.first; });
        EXPECT_EQ(Ask(service), row.second) << row.first.status << row.first.body;
    }
}

TEST_F(Moderation, MarkupIsStrippedInOnePass) {
    const std::string unclosed(1'000'000, '<');
    // A tag runs from the first '<' to the next '>', so "<<b>" goes as a whole and the later '>'
    // stays. Text joined by a removal is not scanned again, which leaves the "&nbsp;" formed
    // around "<i>". The long run of '<' has no '>' after it and must not trigger a fresh search to
    // the end for each one.
    const std::pair<std::string, std::string> cases[] = {
        {"a<<b>c>d", "ac>d"}, {"&nb<i>sp;", "&nbsp;"}, {"<\n&nbsp;>&nbsp", "&nbsp"}, {">" + unclosed, ">" + unclosed}};
    for (const auto& [typed, sent] : cases) {
        GreenTextAskArgs ask;
        ask.SetData({.content = typed});
        // Compares inside EXPECT_TRUE so that a failure does not print a million characters.
        EXPECT_TRUE(ask.content == sent) << typed.substr(0, 20);
    }
}

TEST_F(Moderation, DeviceToolsFallBackWithoutThrowing) {
    EXPECT_EQ(SDKTool::GetUserIP(), "null");
    device.hosts[device.hostName] = {"10.0.0.1"};
    // One address is not enough: the second one is used, and without it the result is the text
    // "null".
    EXPECT_EQ(SDKTool::GetUserIP(), "null");
    device.hosts[device.hostName].push_back("10.0.0.2");
    EXPECT_EQ(SDKTool::GetUserIP(), "10.0.0.2");

    EXPECT_EQ(SDKTool::UrlToIp("http://test-host:80/a"), "10.0.0.1");
    EXPECT_EQ(SDKTool::UrlToIp("http://unknown.example"), "");
    EXPECT_THAT(log.infos, ElementsAre("url error Cannot resolve 'unknown.example'"));
    EXPECT_EQ(SDKTool::GetLowerMD5(""), "");
    // 1.6 seconds become 2, so the timestamp is rounded, not cut off.
    EXPECT_EQ(SDKTool::GetTimestamp(DateTime::UnixEpoch().AddSeconds(1.6)), 2);
}

TEST_F(Moderation, WrappersShareTheirRecord) {
    const JD<InputAskArgs> first(R"({"id":"a"})");
    JD<InputAskArgs> second;
    second.CloneFrom(first);
    second.Data->extension = 5;
    EXPECT_EQ(first.Dict().at("extension"), Value(5));
    EXPECT_EQ(second.Dict().at("id"), Value("a"));
    // Cloning from an empty text must give this wrapper a record of its own. Clearing the shared
    // one would also lose the id "a" in first, and the joined ids below would be empty.
    second.CloneFrom("");
    EXPECT_EQ(second.Data->id + first.Data->id, "a");
}

}  // namespace
}  // namespace velk
