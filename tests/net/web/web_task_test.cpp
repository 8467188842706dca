/*
 * Loads small files from a local HTTP server through Main and follows what the web task does with
 * bad answers. The outcomes of the callbacks and of the network events go into one list, while the
 * server counts the requests, so the tests can tell a retry from a final answer. Frames are
 * stepped by hand, which lets the waits between tries pass in game time.
 */
#include "net/web/web_task.h"

#include "app/events/net.h"
#include "app/main/main.h"
#include "runtime/assets/built_in.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/ui/controls/selectable.h"
#include "tests/support/http/test_http_server.h"
#include "tests/support/runtime_test.h"
#include "ui/screens/loading_screen.h"

namespace velk::ZoEGame {
namespace {

using test::TestHttpServer;
using testing::ElementsAre;

class WebTasks : public test::RuntimeTest {
protected:
    WebTasks() { Main::Inst = root->AddComponent<Main>(); }

    void Load(const std::string& path, bool withErrorCallback = true) {
        const Action<> onError = [this] { results.push_back("error"); };
        Main::Inst->LoadWebFile(
            server.Url(path), [this](const std::string& text) { results.push_back(text); },
            withErrorCallback ? onError : nullptr);
    }

    void AwaitResults(std::size_t count) {
        // The count must match exactly, so an extra result that arrives in the same frame makes
        // the wait fail.
        ASSERT_TRUE(frames.RunUntil([&] { return results.size() == count; }, 0.25));
    }

    /// Of every four requests for "/flaky", only the last gets JSON.
    TestHttpServer server{[count = 0u](const TestHttpServer::Request& request) mutable -> TestHttpServer::Reply {
        // The first three replies each fail in their own way: no JSON, a good body with status
        // 500, and JSON that is a bare number.
        const TestHttpServer::Reply replies[] = {{"<html>"}, {"{}", 500}, {"1"}, {"{}"}};
        return replies[request.target == "/flaky" ? count++ % 4 : request.target == "/good" ? 3 : 0];
    }};
    const Ref<SceneObject> root = SceneObject::Create();
    std::vector<std::string> results;
};

TEST_F(WebTasks, TryFourTimesASecondApartAndThenEnd) {
    Load("/flaky");
    AwaitResults(1);
    // Four tries have three pauses of a second between them.
    EXPECT_GE(Time::Now(), 3);
    Load("/page");
    AwaitResults(2);
    frames.RunFor(3);
    EXPECT_THAT(results, ElementsAre("{}", "error"));
    EXPECT_EQ(server.Requests().size(), 8u);
    EXPECT_FALSE(root->GetComponent<WebTask>());
}

TEST_F(WebTasks, WithoutAnErrorCallbackThePlayerDecides) {
    Action<> retry;
    Events::Net::HideLoading += [&] { results.push_back("hide"); };
    Events::Net::OnConnectWebFailed += [&](const Action<>& action) {
        results.push_back("asked");
        retry = action;
    };
    Load("/page", false);
    AwaitResults(1);
    retry();
    AwaitResults(2);

    Events::Net::OnStopHttp();
    frames.StepFrames(2);
    // The kept action outlives its task, so calling it after the stop must send nothing: the
    // requests stay at the 4 + 4 of the two rounds.
    retry();
    EXPECT_THAT(results, ElementsAre("asked", "asked", "hide"));
    EXPECT_EQ(server.Requests().size(), 8u);
}

TEST_F(WebTasks, TheLoadingScreenAsksWhileItIsThere) {
    Events::Net::OnConnectWebFailed += [&](const Action<>&) { results.push_back("asked"); };
    const Ref<SceneObject> screen = Instantiate(BuiltIn::Load<SceneObject>("Loading/UI-Loading"));
    std::make_shared<LoadingScreen>()->Init(screen);
    LoadingScreen::Inst->OnShow();
    const auto button = screen->GetTransform()->Find("Root/Center/NewVersion/Btn/BtnQueDing")->GetSceneObject();

    Load("/page", false);
    // The click has to hide the button again. If it stayed visible, the second wait would end at
    // once and find 4 requests instead of 8.
    for (const std::size_t requests : {4, 8}) {
        ASSERT_TRUE(frames.RunUntil([&] { return button->ActiveInHierarchy(); }, 0.25));
        EXPECT_EQ(server.Requests().size(), requests);
        button->GetComponent<Button>()->onClick();
    }
    EXPECT_THAT(results, testing::IsEmpty());
}

TEST_F(WebTasks, ALostConnectionCancelsThemAll) {
    Load("/good");
    Load("/good");
    // No frame has run since the two loads, so neither has answered yet. Had they survived, their
    // results would stand beside the later error.
    Events::Net::OnConnectFailed.SafeInvoke();
    Load("/page");
    AwaitResults(1);
    frames.Step();
    EXPECT_THAT(results, ElementsAre("error")) << "only the later task answers";
    EXPECT_FALSE(root->GetComponent<WebTask>());
    EXPECT_FALSE(Events::Net::OnStopHttp);
}

}  // namespace
}  // namespace velk::ZoEGame
