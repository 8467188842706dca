/*
 * Keeps sound banks by name with a reference count and takes each from request to report.
 * `LoadBank` counts up a known bank, asks for a download or starts a non-blocking load, and
 * `Register` then files the bank in the map of references and its name in the list still to be
 * reported. `Update`, which `Initialize` subscribes to the frame loop, takes names off that list
 * as their banks finish loading. A finished download re-enters through `LoadBack`, which calls
 * `LoadBank` again.
 */
#include "sound/bank_runtime.h"

#include <algorithm>

#include "app/main/main.h"
#include "app/support/d.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "runtime/audio/audio_system.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/application.h"
#include "runtime/system/settings.h"
#include "sound/audio_mgr.h"
#include "sound/bank_paths.h"

namespace velk {

using ZoEngine::EngineDelegate;
using ZoEngine::ZoERoot;

BankLoadException::BankLoadException(const std::string& bankPath, std::string_view error)
    : Exception(Format("The bank {0} can't be loaded: {1}", bankPath, error)) {}

BankRuntime& BankRuntime::Instance() {
    // Created on first use and never deleted, so code that runs while the program's statics are
    // destroyed can still reach it.
    static BankRuntime* const instance = new BankRuntime();
    return *instance;
}

AudioSettings BankRuntime::StartUpSettings() {
    AudioSettings settings;
    const std::string output = Settings::Get("audio.output");
    // Loopback is tested before the headless check, so a run without a window can still render on
    // request.
    settings.output = output == "loopback"                        ? AudioOutput::Loopback
                      : output == "none" || Application::Headless ? AudioOutput::None
                                                                  : AudioOutput::Speakers;
    const std::string loadType = Settings::Get("audio.bank_load_type", "All");
    settings.loadType = loadType == "Specified" ? BankLoadType::Specified
                        : loadType == "None"    ? BankLoadType::None
                                                : BankLoadType::All;
    // Blank entries are dropped: "Music, ,SFX" gives "Music" and "SFX".
    const auto names = [](std::string_view key) {
        std::vector<std::string> list;
        for (const std::string& name : Split(Settings::Get(key), ","))
            if (const std::string_view trimmed = Trim(name); !trimmed.empty())
                list.emplace_back(trimmed);
        return list;
    };
    settings.masterBanks = names("audio.master_banks");
    settings.banks = names("audio.banks");
    settings.autoLoadSampleData = Settings::Get("audio.load_samples", "true") != "false";
    return settings;
}

bool BankRuntime::IsInitialized() {
    return AudioSystem::Instance().IsValid();
}

void BankRuntime::Initialize(const AudioSettings& settings) {
    // A new start forgets the banks of the last, whose handles it invalidates.
    Clear();
    // `Clear` leaves the names waiting to be reported, so they are dropped here; otherwise
    // `Update` would go on checking names from the last start.
    m_bankList.clear();
    AudioSystem::Instance().Initialize(settings);
    FrameLoop::Subscribe(FrameStage::Loads, {this, &BankRuntime::Update});
    LoadStartUpSet(settings);
}

void BankRuntime::LoadStartUpSet(const AudioSettings& settings) {
    if (settings.importType != BankImportType::StreamingAssets || settings.loadType == BankLoadType::None)
        return;
    const bool samples = settings.autoLoadSampleData;
    if (settings.loadType == BankLoadType::All) {
        std::string folder;
        // The first folder with the marker file wins, and the banks of the two folders are not
        // merged.
        for (const std::string& candidate : {Main::resourcesPath, Application::PackageFolder})
            if (folder.empty() && !candidate.empty() && File::Exists(candidate + "/MasterBankInfo.bank"))
                folder = candidate;
        // Banks are registered without their extension, the form the master list uses too. A bank
        // found in the folder and listed again below is therefore loaded once and holds two
        // references.
        if (!folder.empty())
            for (const std::string& file : Directory::Files(folder, "*.bank"))
                LoadAtStartUp(Path::FileNameWithoutExtension(file), samples);
        for (const std::string& master : settings.masterBanks) {
            LoadAtStartUp(master + ".strings", samples);
            LoadAtStartUp(master, samples);
        }
    }
    for (const std::string& bank : settings.banks)
        LoadAtStartUp(bank, samples);
    // The loads above were only started. This waits for them, but `LoadedCallback` is still raised
    // later, from `Update`.
    AudioSystem::Instance().FlushLoads();
}

void BankRuntime::LoadAtStartUp(const std::string& bankName, bool loadSamples) {
    try {
        LoadBank(bankName, loadSamples);
    } catch (const Exception& error) {
        D::exception(error);
    }
}

void BankRuntime::LoadBank(const std::string& bankName, bool loadSamples) {
    // The key is the name exactly as given, so "Music" and "Music.bank" are counted apart. For a
    // bank already registered only the count changes, and `loadSamples` has no effect.
    if (LoadedBank* loaded = m_loadedBanks.TryGet(bankName)) {
        ++loaded->RefCount;
        return;
    }
    const std::string file = BankPaths::WithExtension(bankName);
    if (ZoERoot::HasResMgr() && ZoERoot::ResMgr().IsNeedDownloadBundle(file)) {
        // The entry stays until `Clear`, even after the fetch has ended, so a file is asked for
        // once however many requests arrive.
        if (bankMap.TryGet(file))
            return;
        const auto download = std::make_shared<DownloadBank>();
        // The map owns the object, because `Init` hands the hook only a weak pointer. It is added
        // before `Init` so that a hook that calls back at once finds the entry and doesn't start a
        // second download.
        bankMap.Add(file, download);
        download->Init(bankName, loadSamples);
        return;
    }
    const std::string path = BankPaths::GetBankPath(bankName);
    AudioSystem& audio = AudioSystem::Instance();
    Bank bank;
    AudioResult result;
    // A bank inside an installed Android package is opened by the audio system itself, by path.
    // Others are read here and passed on as bytes, with a read error turned into the same
    // exception type as a failed load.
    if (path.starts_with(BankPaths::ANDROID_ASSETS)) {
        result = audio.LoadBankFile(BankPaths::FileOf(path), LoadBankFlags::NONBLOCKING, &bank);
    } else {
        Bytes bytes;
        try {
            bytes = File::ReadBytes(BankPaths::FileOf(path));
        } catch (const Exception& error) {
            throw BankLoadException(path, error.Message());
        }
        result = audio.LoadBankMemory(std::move(bytes), LoadBankFlags::NONBLOCKING, &bank);
    }
    // `ALREADY_LOADED` means that the audio system holds the bank although it isn't registered
    // here under this name. It starts at 2, so one `LoadBank` matched by one `UnloadBank` leaves 1
    // and the bank stays loaded for whoever loaded it first.
    if (result == AudioResult::OK)
        Register(bankName, bank, 1, loadSamples);
    else if (result == AudioResult::ALREADY_LOADED)
        Register(bankName, bank, 2, loadSamples);
    else
        throw BankLoadException(path, AudioResultText(result));
}

void BankRuntime::Register(const std::string& bankName, const Bank& bank, int refCount, bool loadSamples) {
    Bank loaded = bank;
    if (loadSamples)
        loaded.LoadSampleData();
    m_loadedBanks.insert_or_assign(bankName, {loaded, refCount});
    // The name may still be waiting from an earlier load, as unloading doesn't take it off the
    // list; adding it twice would leave a duplicate.
    if (std::ranges::find(m_bankList, bankName) == m_bankList.end())
        m_bankList.push_back(bankName);
}

void BankRuntime::UnloadBank(const std::string& bankName) {
    LoadedBank* loaded = m_loadedBanks.TryGet(bankName);
    if (!loaded || --loaded->RefCount > 0)
        return;
    // The handle is copied out first, because erasing destroys the entry that `loaded` points to.
    // The entry is gone before the callback runs, so a handler that asks for the same bank starts
    // a new load.
    Bank bank = loaded->bank;
    m_loadedBanks.erase(bankName);
    bank.Unload();
    if (const Action<const std::string&> released = ReleaseCallback)
        released(bankName);
}

LoadingState BankRuntime::GetBankLoadState1(std::string_view bankName) const {
    const LoadedBank* loaded = m_loadedBanks.TryGet(bankName);
    return loaded ? loaded->bank.GetLoadingState() : LoadingState::UNLOADED;
}

LoadingState BankRuntime::GetBankLoadState(std::string_view bankName) const {
    const LoadedBank* loaded = m_loadedBanks.TryGet(bankName);
    return loaded ? loaded->bank.GetSampleLoadingState() : LoadingState::UNLOADED;
}

bool BankRuntime::IsLoadedBank(std::string_view bankName) const {
    // This covers the bank itself; its sample data may still be loading, which `GetBankLoadState`
    // tells.
    return IsInitialized() && GetBankLoadState1(bankName) == LoadingState::LOADED;
}

EventInstance BankRuntime::CreateInstance(std::string_view path) const {
    return AudioSystem::Instance().CreateInstance(path);
}

void BankRuntime::AttachInstanceToGameObject(EventInstance& instance, const Ref<Transform>& transform,
                                             const Ref<Rigidbody>& /*body*/) {
    instance.AttachTo(transform);
}

void BankRuntime::Clear() {
    bankMap.clear();
    UnLoadAllBank();
}

void BankRuntime::UnLoadAllBank() {
    for (auto& [name, loaded] : m_loadedBanks)
        loaded.bank.Unload();
    m_loadedBanks.clear();
}

void BankRuntime::Update() {
    // The report may load and unload banks, so the walk goes over a copy.
    const std::vector<std::string> pending = m_bankList;
    // Newest names go first: A, B, C are checked as C, B, A. The state is read at each name's
    // turn, so a bank unloaded by an earlier handler is skipped. The name is erased before its
    // callback, so a handler that loads the bank again can queue a new report.
    for (auto name = pending.rbegin(); name != pending.rend(); ++name) {
        if (!IsLoadedBank(*name))
            continue;
        std::erase(m_bankList, *name);
        if (const Action<const std::string&> loaded = LoadedCallback)
            loaded(*name);
    }
}

void BankRuntime::DownloadBank::Init(std::string bankName, bool loadSamples) {
    BankName = std::move(bankName);
    LoadSamples = loadSamples;
    if (EngineDelegate::DownloadAssetBundle)
        EngineDelegate::DownloadAssetBundle(BankName, {weak_from_this(), &DownloadBank::LoadBack});
}

void BankRuntime::DownloadBank::LoadBack() {
    // Each waiting request gives one reference back when it ends, and none was taken while the bundle was away.
    const int waiting = AudioMgr::Inst().WaitingRequestCount(BankName);
    if (waiting <= 0)
        return;
    BankRuntime& runtime = Instance();
    runtime.LoadBank(BankName, LoadSamples);
    // `LoadBank` returns without registering when the bundle still has to be fetched, hence the
    // check. Otherwise it took one reference itself: with 3 requests waiting, 2 are added to make
    // 3.
    if (LoadedBank* loaded = runtime.m_loadedBanks.TryGet(BankName))
        loaded->RefCount += waiting - 1;
}

}  // namespace velk
