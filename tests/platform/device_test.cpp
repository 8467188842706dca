/*
 * Tests the helpers that reach the device: addresses, restart, permissions, toasts, and picking or
 * saving media. Java calls are recorded as text and answered from prepared results. For media, a
 * recording picker takes the place of the real one and keeps the handlers, so a test plays the
 * user by calling them. Toasts wait for the UI thread, and the fixture runs its steps before it
 * reads them.
 */
#include "platform/device/game_sdk_tool.h"
#include "platform/device/native_call.h"
#include "platform/device/permission_mgr.h"
#include "platform/sdk_utils.h"
#include "runtime/android/permissions.h"
#include "runtime/graphics/resources/texture.h"
#include "tests/platform/platform_test.h"

namespace velk::test {
namespace {

using Tools = PlatformTest;

TEST_F(Tools, FindAddresses) {
    device.hosts = {{"a.example", {"10.0.0.1", "10.0.0.2"}}, {"b.example", {}}};
    EXPECT_EQ(GameSDKTool::UrlToIp("https://a.example:8/x"), "10.0.0.1");
    EXPECT_EQ(GameSDKTool::UrlToIp("https://b.example"), "");
    // Without a scheme the text does not count as a URL, and there is no answer at all, which
    // differs from a host without addresses.
    EXPECT_EQ(GameSDKTool::UrlToIp("a.example"), std::nullopt);

    // The one interface that has an address is eth0, and its address is not what comes back.
    device.interfaces = {{"lo", ""}, {"en0", ""}, {"eth0", "0A1B2C3D4E5F"}};
    EXPECT_EQ(GameSDKTool::GetMacAddress(), "");
}

TEST_F(Tools, RestartThroughAndroidAndQuitElsewhere) {
    device.platform = PlatformKind::Editor;
    GameSDKTool::RestartOrKillApp();
    device.platform = PlatformKind::Android;
    java.results["myPid"] = 77;
    GameSDKTool::RestartOrKillApp();
    // The calls come from the Android run alone, so the editor run left no trace. Killing the
    // process has to be last, because nothing after it would be carried out.
    EXPECT_THAT(java.Take(), ElementsAre("activity.getPackageManager()",
                                         "getPackageManager.getLaunchIntentForPackage('com.example.velk')",
                                         "getLaunchIntentForPackage.setFlags(268468224)",
                                         "activity.startActivity(getLaunchIntentForPackage)", "activity.finish()",
                                         "Process.myPid()", "Process.killProcess(77)"));
    // Without a launch intent the call throws before the app is ended.
    java.results["getLaunchIntentForPackage"] = nullptr;
    EXPECT_THROW(GameSDKTool::RestartOrKillApp(), NullReferenceException);
    EXPECT_FALSE(Application::IsQuitting());

    device.platform = PlatformKind::Linux;
    GameSDKTool::RestartOrKillApp();
    EXPECT_TRUE(Application::IsQuitting());
}

TEST(SdkUtils, WritesBase32LowestDigitFirst) {
    // For example, 1000 is 31 * 32 + 8, so the 8 is written first and then V for 31. The low five
    // bits of -33 are 31, which gives V, and no further digit follows.
    for (const auto& [number, text] :
         {std::pair{0, "0"}, {10, "A"}, {31, "V"}, {32, "01"}, {1000, "8V"}, {1024, "001"}, {-33, "V"}})
        EXPECT_EQ(SDKUtils::Convert10To32(number), text);
}

TEST_F(Tools, CheckRequestAndExplainPermissions) {
    struct Recorder : Permissions {
        bool IsGranted(const std::string& permission) override { return permission.ends_with(granted); }
        void Request(const std::vector<std::string>& permissions) override { asked.push_back(Join(permissions, "+")); }
        std::string granted = "CAMERA";
        std::vector<std::string> asked;
    } permissions;
    // Declared after the recorder, so it is destroyed first and never refers to a recorder that is
    // gone.
    const Permissions::Scope scope(permissions);
    const ZoEGame::PermissionMgr& manager = ZoEGame::PermissionMgr::Instance();

    EXPECT_TRUE(manager.CheckPermissions(1));
    EXPECT_THAT(log.infos, ElementsAre("SDK -> Android CheckPermissions: 1 -> android.permission.CAMERA : True"));
    EXPECT_THROW(manager.RequestPermissions(4), IndexOutOfRangeException);
    manager.RequestPermissions(0);
    // The phone state is not granted yet, so this asks for it. The second call finds it granted
    // and asks nothing, which leaves two requests in the list.
    manager.ReqRedAndWritePermisson();
    permissions.granted = "READ_PHONE_STATE";
    manager.ReqRedAndWritePermisson();
    EXPECT_THAT(permissions.asked,
                ElementsAre("android.permission.RECORD_AUDIO", "android.permission.READ_PHONE_STATE"));

    java.results["shouldShowRequestPermissionRationale"] = true;
    EXPECT_TRUE(manager.IsShowPermissionPopWin());
    EXPECT_THAT(java.Take(), SizeIs(3));
    java.failing = {"shouldShowRequestPermissionRationale"};
    EXPECT_FALSE(manager.IsShowPermissionPopWin());
    EXPECT_THAT(log.errors, ElementsAre(StartsWith("NoPermissionPopWin error ")));
}

/// Notes the requests and keeps the last handlers. Images are really loaded.
struct RecordingPicker final : MediaPicker {
    // A broken picker throws before it notes anything. A refusal still notes the request and keeps
    // the handler; just the returned access differs. Access has to be named by the caller, as no
    // argument reveals it.
    template <class Access, class Handler>
    Access Note(std::string request, Handler& kept, Handler handler) {
        if (broken)
            throw IOException("no room");
        requests.push_back(std::move(request));
        kept = std::move(handler);
        return granted ? Access::Granted : Access::Denied;
    }

    GalleryAccess PickOne(const std::string& type, PathHandler handler) override {
        return Note<GalleryAccess>("one " + type, onPath, handler);
    }
    GalleryAccess PickSeveral(const std::string& type, PathsHandler handler) override {
        return Note<GalleryAccess>("several " + type, onPaths, handler);
    }
    CameraAccess TakePicture(PathHandler handler) override { return Note<CameraAccess>("picture", onPath, handler); }
    CameraAccess RecordVideo(PathHandler handler) override { return Note<CameraAccess>("video", onPath, handler); }
    GalleryAccess Save(const Source&, const std::string& album, const std::string& name, SaveHandler handler) override {
        return Note<GalleryAccess>(album + "/" + name, onSaved, handler);
    }
    void OpenSettings() override { requests.emplace_back("settings"); }
    Ref<Texture2D> LoadImage(const std::string& path) override { return Desktop().LoadImage(path); }
    Ref<Texture2D> MakeVideoThumbnail(const std::string& path) override {
        return path == "good.mp4" ? Texture2D::White() : nullptr;
    }

    bool granted = true;
    bool broken = false;
    std::vector<std::string> requests;
    PathHandler onPath;
    PathsHandler onPaths;
    SaveHandler onSaved;
    // Last on purpose in the order of members: the lists and handlers exist before the picker is
    // put in place and outlast its removal.
    Scope scope{*this};
};

class Media : public PlatformTest {
protected:
    static constexpr const char* GALLERY_REFUSED = "当前没有相册访问权限，请在设置中打开";

    std::vector<std::string> TakeToasts() {
        // The toasts are made in these steps, so without them there would be no calls to read. The
        // text is cut at the last closing bracket with a comma, so one inside the message does no
        // harm. Other recorded calls are discarded.
        java.RunUiSteps();
        std::vector<std::string> toasts;
        for (const std::string& call : java.Take())
            if (const std::string start = "Toast.makeText(activity, String("; call.starts_with(start))
                toasts.push_back(call.substr(start.size(), call.rfind("), ") - start.size()));
        return toasts;
    }

    RecordingPicker picker;
    NativeCall::PathCallback notePath = [this](const std::string& path) { raised.push_back(path); };
    NativeCall::PathsCallback notePaths = [this](const auto& paths) { raised.push_back(Join(paths, "+")); };
    NativeCall::SavedCallback noteSaved = [this](bool saved) { raised.push_back(ToText(saved)); };
    NativeCall::TextureCallback noteSize = [this](const Ref<Texture2D>& texture) {
        raised.push_back(texture ? ToText(texture->Width()) : "none");
    };
};

TEST_F(Media, ToastsAreShownOnTheUiThread) {
    java.results["LENGTH_SHORT"] = 5;
    NativeCall::ShowToast("");
    EXPECT_THAT(java.Take(), IsEmpty());
    java.RunUiSteps();
    EXPECT_THAT(java.Take(), ElementsAre("Toast.makeText(activity, String(empty), 5)", "makeText.show()"));
    NativeCall::ShowToast(std::nullopt);
    EXPECT_THAT(TakeToasts(), ElementsAre("null"));
}

TEST_F(Media, PicksCallBackUnlessCancelled) {
    // The type of the list selects the overloads that take a path. Each opener gets two answers,
    // and just the second is raised.
    for (const auto open : std::initializer_list<void (*)(NativeCall::PathCallback, bool)>{
             NativeCall::OpenPhoto, NativeCall::OpenVideo, NativeCall::OpenCamera, NativeCall::OpenCameraVideo}) {
        open(notePath, true);
        picker.onPath("");
        picker.onPath("a");
    }
    NativeCall::OpenVideo(notePaths, true);
    picker.onPaths({});
    picker.onPaths({"b", "c"});
    // The request is made even with an empty callback, and the answer is then dropped without a
    // call.
    NativeCall::OpenPhoto(NativeCall::TextureCallback(), true);
    picker.onPath("dropped");

    EXPECT_THAT(picker.requests,
                ElementsAre("one image/*", "one video/*", "picture", "video", "several video/*", "one image/*"));
    EXPECT_THAT(raised, ElementsAre("a", "a", "a", "a", "b+c"));
    EXPECT_THAT(TakeToasts(), IsEmpty());
}

TEST_F(Media, PickedFilesBecomeTextures) {
    const std::string good = data.Write("good.png", AsText(Bitmap::OfSize(8, 2).EncodePng()));
    const std::string bad = data.Write("bad.png", "not an image");

    NativeCall::OpenCamera(noteSize, false);
    picker.onPath(good);
    NativeCall::OpenPhotos([this](const std::vector<Ref<Texture2D>>& all) { std::ranges::for_each(all, noteSize); },
                           false);
    // A failed image keeps its place in the list as a null texture, so the results still match the
    // paths. The number in the warning counts from zero: the bad file is the second one.
    picker.onPaths({good, bad, ""});
    EXPECT_THAT(TakeRaised(), ElementsAre("8", "8", "none", "none"));
    EXPECT_THAT(log.warnings, ElementsAre(testing::AllOf(StartsWith("第1张图片处理失败 : "), HasSubstr("\n" + bad))));

    NativeCall::OpenVideoThumbnail(noteSize, false);
    // Here a thumbnail that cannot be made raises nothing, so the single result belongs to the
    // second file.
    picker.onPath("bad.mp4");
    picker.onPath("good.mp4");
    EXPECT_THAT(raised, SizeIs(1));
}

TEST_F(Media, ARefusalOpensTheSettings) {
    // With false, the camera refusal goes to the log instead of a toast. Each of the three
    // refusals opens the settings, but the save alone calls back, with False; the pickers stay
    // silent.
    picker.granted = false;
    NativeCall::OpenCamera(notePath, false);
    EXPECT_THAT(TakeToasts(), IsEmpty());
    NativeCall::OpenPhotos(notePaths);
    NativeCall::SavePhoto("a.png", noteSaved, false);

    EXPECT_THAT(TakeToasts(), ElementsAre(GALLERY_REFUSED, GALLERY_REFUSED));
    EXPECT_THAT(log.infos, ElementsAre("当前没有相机访问权限，请在设置中打开", GALLERY_REFUSED));
    EXPECT_EQ(std::ranges::count(picker.requests, "settings"), 3);
    EXPECT_THAT(raised, ElementsAre("False"));
}

TEST_F(Media, SavesAreNamedByFileTimeAndAlwaysAnswered) {
    NativeCall::SavePhoto(Texture2D::White(), noteSaved, true);
    picker.onSaved(true, "");
    NativeCall::SaveVideo(Bytes{1}, noteSaved, false);
    picker.onSaved(false, "full");
    // File time counts units of 100 nanoseconds since 1601, ten million to the second, so the
    // seven zeros at the end mean a whole second.
    EXPECT_THAT(picker.requests, ElementsAre("Velk/133540023670000000.jpg", "Velk/133540023670000000.mp4"));

    // The picker now throws before it keeps a handler, so the two False answers that follow must
    // come from the calls themselves.
    picker.broken = true;
    NativeCall::SavePhoto(Bytes{1}, noteSaved, false);
    NativeCall::SaveVideo("a.mp4", noteSaved, false);
    EXPECT_THAT(raised, ElementsAre("True", "False", "False", "False"));
    EXPECT_THAT(log.infos, ElementsAre("保存图片成功 ! ", "保存视频失败 : full", "保存图片失败 : no room"));
    EXPECT_THAT(TakeToasts(), ElementsAre("保存图片成功 ! ", "保存视频失败 : no room"));
}

}  // namespace
}  // namespace velk::test
