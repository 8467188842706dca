/*
 * Provides what the patch tests share: an HTTP server that can misbehave on request, a patch
 * screen that records what it is told, and a fixture that joins both to the runtime. The fixture
 * starts two servers and enters them as the CDN list, the first one leading. A test puts files on
 * the servers, may spoil replies, runs frames until a condition holds, and then looks at the
 * recorded GETs, the screen and the data folder.
 */
#pragma once

#include <mutex>

#include "app/main/main.h"
#include "app/storage/folder_mod.h"
#include "base/crypto/md5.h"
#include "base/text/strings.h"
#include "net/patch/lists/download_file.h"
#include "net/patch/patch_screen.h"
#include "platform/platform_sdk.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/http/reply_damage.h"
#include "tests/support/http/test_http_server.h"
#include "tests/support/runtime_test.h"
#include "tests/support/scripted_device.h"
#include "ui/screens/text_id.h"

namespace velk::test {

/// Serves the files of a folder. `damage` spoils the replies it is asked to; then `trick` may change any reply, on the
/// server's threads.
class Cdn {
public:
    using Request = TestHttpServer::Request;
    using Reply = TestHttpServer::Reply;
    using Trick = std::function<void(const Request&, Reply&)>;

    void SetTrick(Trick trick) {
        // The trick is read on the server's threads, so it is replaced under the lock that Answer
        // holds.
        const std::lock_guard lock(m_mutex);
        m_trick = std::move(trick);
    }

    /// Changes the reply to the next GET alone.
    void SpoilNextGet(std::function<void(Reply&)> spoil) {
        // The spoiler is emptied as it is used, so it runs once, and later requests pass
        // unchanged. Answer calls this under its lock, so two GETs at once cannot both use it.
        SetTrick([spoil](const Request& request, Reply& reply) mutable {
            if (request.method == "GET" && spoil)
                std::exchange(spoil, {})(reply);
        });
    }

    std::string Url(const std::string& path = "") const { return m_server.Url(path); }

    /// The targets of the GETs since the last call, each with its range.
    std::vector<std::string> TakeGets() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_gets, {});
    }

    TempFolder files;
    ReplyDamage damage;

private:
    Reply Answer(const Request& request) {
        // Held for the whole answer, so replies are made one at a time. A trick must not call
        // SetTrick or TakeGets, as the mutex is not recursive and the thread would block itself.
        const std::lock_guard lock(m_mutex);
        // Drops the leading slash and decodes only the escaped slash: "/android/1.0.1/maps%2Fbig"
        // becomes "android/1.0.1/maps/big".
        const std::string name = ReplaceAll(request.target.substr(1), "%2F", "/");
        Reply reply = files.Has(name) ? Reply{files.Read(name)} : Reply{"Not here", 404};
        // Recorded before any damage, so requests count even if their reply is spoiled.
        if (request.method == "GET")
            m_gets.push_back(request.target +
                             (request.headers.contains("range") ? " " + request.headers.at("range") : ""));
        damage.Apply(request, reply);
        if (m_trick)
            m_trick(request, reply);
        return reply;
    }

    std::mutex m_mutex;
    Trick m_trick;
    std::vector<std::string> m_gets;
    // Declared last, so that everything its handler uses is built before the server and destroyed
    // after it.
    TestHttpServer m_server{[this](const Request& request) { return Answer(request); }};
};

/// A text is its number followed by its arguments.
struct RecordingScreen final : PatchScreen {
    static std::string TextOf(TextId id) { return "#" + ToText(static_cast<int>(id)); }

    std::string GetString(TextId id, std::span<const FormatArg> args) override {
        std::string text = TextOf(id);
        for (const FormatArg& arg : args)
            text += " " + arg.ToString();
        return text;
    }

    void SetVersion(const std::string& shown) override { version = shown; }
    void SetProgress(float fraction) override { progress = fraction; }
    void SetRemoteVersion(const std::string&) override {}
    void ShowDesc(const std::string&) override {}
    void HideRepairButton() override {}
    void HideWarn() override { alert.clear(); }

    void ShowWarn(const std::string&, const std::string& content, const Button& ok,
                  const std::optional<Button>& other) override {
        // A set alert text is how the tests notice that a dialog is open.
        alert = content;
        confirm = ok.callback;
        cancel = other ? other->callback : nullptr;
    }

    void Press(const Action<>& button) {
        // Closed first, because the button may open the next alert, which would be wiped out
        // otherwise.
        HideWarn();
        button();
    }

    std::string version;
    // Negative until the first report, so no progress differs from a progress of 0.
    float progress = -1;
    std::string alert;
    // The second one is empty when the dialog has a single button. Hiding the alert leaves both as
    // they are.
    Action<> confirm, cancel;
    Scope scope{*this};
};

class PatchTest : public RuntimeTest {
protected:
    PatchTest() {
        FolderMod::Init();
        Main::Inst = root->AddComponent<Main>();
        Main::Inst->NetworkType = 2;
        // The order matters: tests expect the first server to be tried before the mirror.
        ZoEGame::PlatformSDK::Instance()->CDNList = cdn.Url() + "," + mirror.Url();
    }

    /// Bytes in which a misplaced piece shows.
    static std::string Pattern(std::size_t size) {
        std::string text;
        // Counts up as "0 1 2 3 ...", so a piece of the file that lands at the wrong offset
        // changes the text. Pattern(5) is "0 1 2".
        for (int i = 0; text.size() < size; ++i)
            text += std::to_string(i) + ' ';
        return text.substr(0, size);
    }

    // Describes the content as a published list would, with its real size and digest, so the
    // record fits a file with these bytes.
    static DownloadFile Listed(const std::string& name, const std::string& content,
                               const std::string& version = "1.0.1", int type = 1) {
        return {name, static_cast<int>(content.size()), Md5::HexOf(AsBytes(content)), type, version, 0};
    }

    /// "missing" when there is none.
    std::string Local(const std::string& name) const {
        return data.Has("Resources/" + name) ? data.Read("Resources/" + name) : "missing";
    }

    [[nodiscard]] bool RunUntil(FunctionRef<bool()> done) { return frames.RunUntil(done, FrameDriver::FRAME); }

    ScriptedDevice device;
    RecordingScreen screen;
    Cdn cdn, mirror;
    Ref<SceneObject> root = SceneObject::Create("Main");
};

}  // namespace velk::test
