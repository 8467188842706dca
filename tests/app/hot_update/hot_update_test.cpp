/*
 * Loads sealed packages through HotvaneHelper and checks what runs, what can be found by name and
 * what is refused. The fixture's Load plays the whole path: the helper asks for its asset, the
 * scripted resources deliver it, the worker pool finishes and a frame step brings the result back.
 * The package is a real library that sets an environment variable as soon as its code runs. Helper
 * and environment outlive a single test, so the fixture resets both.
 */
#include <cstdlib>

#include "app/events/ui.h"
#include "app/hot_update/hotvane_helper.h"
#include "app/main/main.h"
#include "base/io/file.h"
#include "base/reflection/type.h"
#include "runtime/assets/text_asset.h"
#include "runtime/package/package.h"
#include "runtime/package/package_container.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/settings.h"
#include "runtime/system/worker_pool.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/kept_globals.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class HotUpdate : public test::RuntimeTest {
protected:
    HotUpdate() {
        SceneObject::Create()->AddComponent<Main>();
        Settings::Set("package.public_key", keys.publicKey);
        // The variable belongs to the process, so a package run by an earlier test would still
        // show.
        unsetenv("VELK_TEST_PACKAGE_RAN");
    }
    // The next test loads into a new helper, which holds no package yet.
    ~HotUpdate() override { helper->Destroy(); }

    /// Whether the load called back.
    bool Load(const Ref<Object>& asset) {
        // Shared with the callback, because a refused load never calls it and the helper may hold
        // it after this function has returned.
        const auto loaded = std::make_shared<bool>();
        helper->LoadHotvaneDll([loaded] { *loaded = true; });
        resources.Deliver("ILProject.bytes", asset);
        // The worker has to be done before the frame is stepped, or the step could come too early
        // to see its result.
        WorkerPool::Shutdown();
        frames.Step();
        return *loaded;
    }

    bool Load(Bytes container) { return Load(MakeRef<TextAsset>(std::move(container))); }

    // Members are initialised in the order of their declaration: sealed is made from code and
    // keys, so both must stand above it.
    const SigningKeys keys = SigningKeys::Generate();
    const Bytes code = File::ReadBytes(TEST_PACKAGE);
    const Bytes sealed = PackageContainer::Seal(code, keys.privateKey);
    const std::shared_ptr<HotvaneHelper> helper = HotvaneHelper::Instance();
    test::ScriptedResources resources;
    // Puts the callback back afterwards, since a test adds a lambda that refers to its own local
    // variable.
    const test::KeptGlobals kept{Functions::Notify::ShowMessage};
};

TEST_F(HotUpdate, ASignedPackageRunsAndSharesTheClientsTables) {
    std::string message;
    Functions::Notify::ShowMessage += [&](const std::string& text) { message = text; };
    // With no package loaded, stopping passes quietly but starting throws.
    helper->Stop();
    EXPECT_THROW(helper->Start(), NullReferenceException);

    ASSERT_TRUE(Load(sealed));
    EXPECT_TRUE(std::getenv("VELK_TEST_PACKAGE_RAN"));
    EXPECT_EQ(static_cast<int>(resources.loads.front().priority), 200000);
    EXPECT_EQ(resources.loads.front().releases, 1);
    helper->Start();
    helper->Stop();
    EXPECT_EQ(message, "started");
    // The exception from the package's stop method is logged and does not reach the caller.
    EXPECT_THAT(log.errors, ElementsAre("IOException: cannot stop"));
}

TEST_F(HotUpdate, MethodsKeepTheirArgumentsAndOnlyThePackagesTypesAreFound) {
    ASSERT_TRUE(Load(sealed));
    const auto join = helper->GetMethod("ZoEGame.ILMain", "Join", 0);
    EXPECT_EQ(join->Run(1).ToString(), "1+");
    EXPECT_EQ(join->Run(2, "b").ToString(), "2+b");
    // The method object keeps the arguments of its last run: "b" was given with 2 and is used
    // again with 3, while the very first run had none to fall back on.
    EXPECT_EQ(join->Run(3).ToString(), "3+b");
    EXPECT_EQ(helper->GetMethod("ZoEGame.ILMain", "Missing", 0), nullptr);

    const Value game = helper->CreateDllInstance("ZoEGame.ILMain");
    // Reads the field through reflection at the new object's address; 3 is the initial value that
    // the package's type gives it.
    EXPECT_EQ(Type::Find("ZoEGame.ILMain")->GetMember(game.Target().address, "level").As<int>(), 3);
    // Vector3 is a type of the client, not of the package, so the helper reports it as not found
    // and returns an empty value.
    EXPECT_TRUE(helper->CreateDllInstance("Vector3").IsEmpty());
    EXPECT_THAT(log.errors, ElementsAre("Not Found Type:Vector3"));
}

TEST_F(HotUpdate, ListedMetadataIsRecordedAndAMissingFileStopsNothing) {
    package.Write("builtin/resources/AssembliesPostTarnicStrip/aotdlls.txt", "gone.dll\r\n\r\ncore.dll\r\n");
    package.Write("builtin/resources/AssembliesPostTarnicStrip/core.dll.bytes", "tables");

    EXPECT_TRUE(Load(sealed));
    // The list is read line by line, skipping the blank one, and each name gets ".bytes" added to
    // find its file. The missing gone.dll is logged and core.dll is still recorded.
    EXPECT_THAT(Package::Metadata(), ElementsAre(testing::Pair("core.dll", ToBytes("tables"))));
    EXPECT_THAT(log.errors, ElementsAre("Not Found AssembliesPostTarnicStrip gone.dll"));
}

TEST_F(HotUpdate, NothingOfARefusedPackageRuns) {
    Bytes altered = sealed;
    altered[altered.size() / 2] ^= 1;
    // Bare code and empty input are no containers; a flipped bit, a lost last byte and a foreign
    // key break the signature. The last two are signed with the right key and fail later, on the
    // interface version and on loading.
    const std::pair<Bytes, const char*> cases[] = {
        {code, "not a signed container"},
        {{}, "not a signed container"},
        {altered, "signature"},
        {Bytes(sealed.begin(), sealed.end() - 1), "signature"},
        {PackageContainer::Seal(code, SigningKeys::Generate().privateKey), "signature"},
        {PackageContainer::Seal(code, keys.privateKey, 999), "interface version 999"},
        {PackageContainer::Seal(AsBytes("no library"), keys.privateKey), "cannot be loaded"}};
    for (const auto& [container, error] : cases) {
        EXPECT_FALSE(Load(container)) << error;
        // Taking the errors out leaves the log empty, so each case is matched against its own
        // error alone.
        EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr(error)));
    }

    Settings::Set("package.public_key", "");
    EXPECT_FALSE(Load(sealed));
    EXPECT_FALSE(Load(Ref<Object>()));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("key is missing"), "资源加载失败 ILProject"));
    EXPECT_FALSE(helper->assembly);
    // The variable is set by a static initialiser, so its absence shows that no refused library
    // was even loaded.
    EXPECT_FALSE(std::getenv("VELK_TEST_PACKAGE_RAN"));
}

}  // namespace
}  // namespace velk
