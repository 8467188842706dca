#include "app/hot_update/hotvane_helper.h"

#include "app/main/main.h"
#include "app/support/d.h"
#include "app/time/timer_mod.h"
#include "base/io/file.h"
#include "base/reflection/type_of.h"
#include "base/text/strings.h"
#include "engine/core/zoe_root.h"
#include "runtime/assets/built_in.h"
#include "runtime/assets/text_asset.h"
#include "runtime/http/web_request.h"
#include "runtime/package/package.h"
#include "runtime/system/application.h"
#include "runtime/system/settings.h"
#include "runtime/system/worker_pool.h"
#include "ui/screens/loading_screen.h"

namespace velk {
namespace {

constexpr std::string_view ENTRY_CLASS = "ZoEGame.ILMain";

void RegisterMetadata(const std::string& library) {
    const Ref<TextAsset> metadata = BuiltIn::Load<TextAsset>("AssembliesPostTarnicStrip/" + library);
    if (!metadata)
        return D::error("Not Found AssembliesPostTarnicStrip " + library);
    Package::RegisterMetadata(library, metadata->GetBytes());
    BuiltIn::Unload(metadata);
}

}  // namespace

void HotvaneHelper::LoadMetaDataForAotAssemblies() {
    const Ref<TextAsset> list = BuiltIn::Load<TextAsset>("AssembliesPostTarnicStrip/aotdlls");
    if (!list)
        return D::error("Not Found aotdlls.txt");
    for (const std::string& library : Split(list->Text(), "\r\n", EmptyPieces::Drop))
        RegisterMetadata(library);
    BuiltIn::Unload(list);
}

void HotvaneHelper::LoadHotvaneDll(Action<> onLoaded) {
    LoadMetaDataForAotAssemblies();
    mLoadFinishAction = std::move(onLoaded);
    LoadFromBundle();
}

void HotvaneHelper::LoadHotvaneDllEditor(const std::string& path, Action<> onLoaded) {
    mDllBytes = File::ReadBytes(path + "/Res/ScriptLib/ILProject.bytes");
    mLoadFinishAction = std::move(onLoaded);
    FinishLoadDynamicDLL();
}

Routine HotvaneHelper::LoadDllCorroutine() {
    const auto keepAlive = shared_from_this();
    const auto request = WebRequest::Load("file:///" + Application::PackageFolder + "/../Bin/Res/ILProject.bytes");
    co_await request->Finished();
    mDllBytes.assign(request->Body().begin(), request->Body().end());
    FinishLoadDynamicDLL();
}

void HotvaneHelper::LoadFromBundle() {
    dllLoader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync("ILProject.bytes", TypeOf<TextAsset>(),
                                                           {shared_from_this(), &HotvaneHelper::OnAssetLoaded},
                                                           ZoEngine::LoadPriority::MostPrior);
}

void HotvaneHelper::OnAssetLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    const Ref<TextAsset> file = asset.As<TextAsset>();
    if (!file)
        return D::error("资源加载失败 ILProject");
    mDllBytes = file->GetBytes();
    if (ZoEngine::IResLoader* loader = std::exchange(dllLoader, nullptr))
        loader->Release();
    FinishLoadDynamicDLL();
}

void HotvaneHelper::FinishLoadDynamicDLL() {
    times = 0;
    TimerMod::SetTimeInterval({shared_from_this(), &HotvaneHelper::SetProgress}, 0.1f, true);

    // The worker takes the bytes with it and touches no field, so a quit in mid-load races with nothing.
    WorkerPool::Run([self = shared_from_this(), container = std::exchange(mDllBytes, {})](const std::stop_token&) {
        std::shared_ptr<const Package> package;
        try {
            package = Package::Load(container, Settings::Get("package.public_key"));
        } catch (...) {
            D::threadException(*CurrentException());
        }
        Main::RunOnMainThread([self, package] { self->OnCodeLoaded(package); });
    });
}

void HotvaneHelper::OnCodeLoaded(std::shared_ptr<const Package> package) {
    TimerMod::RemoveTimeaction({shared_from_this(), &HotvaneHelper::SetProgress});
    if (!package)
        return;
    assembly = std::move(package);
    if (mLoadFinishAction)
        mLoadFinishAction();
}

void HotvaneHelper::SetProgress() {
    constexpr int LAST_TICK = 24;
    if (times <= LAST_TICK)
        ZoEGame::LoadingScreen::SetProgress(static_cast<float>(times) * 0.02f);
    ++times;
}

void HotvaneHelper::RunEntry(std::string_view methodName) const {
    Require(GetMethod(ENTRY_CLASS, methodName, 0), "The package's entry method").Run();
}

void HotvaneHelper::Stop() {
    if (const auto dispose = GetMethod(ENTRY_CLASS, "Dispose", 0))
        dispose->Run();
}

const Type* HotvaneHelper::FindType(std::string_view name) const {
    return assembly ? assembly->FindType(name) : nullptr;
}

std::unique_ptr<IStaticMethod> HotvaneHelper::GetMethod(std::string_view typeName, std::string_view methodName,
                                                        int /*paramCount*/) const {
    const Type* type = FindType(typeName);
    return type && type->FindMethod(methodName) ? std::make_unique<MonoStaticMethod>(*type, methodName) : nullptr;
}

Value HotvaneHelper::CreateDllInstance(std::string_view fullName) const {
    if (const Type* type = FindType(fullName))
        return type->Create();
    D::error("Not Found Type:{0}", fullName);
    return {};
}

}  // namespace velk
