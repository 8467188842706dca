/*
 * Runs sound traffic scripted by the input against real bank files and checks that no bank
 * reference is left over. The Churn constructor writes the banks and a voice table and starts the
 * sound system; Play turns the script into actions and then brings everything to rest. Device
 * decides whether a bundle counts as missing, and the download delegate queues callbacks that
 * Finish runs later. The device must be in place before a bank is asked for, and the delegate must
 * be cleared before its Churn is gone.
 */
#include <cstdlib>
#include <deque>

#include "app/main/main.h"
#include "base/io/file.h"
#include "config/sqlite_load.h"
#include "config/tables/actors/conf_voice.h"
#include "config/writer/config_writer.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "fuzz/support/target.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/bank_file.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/application.h"
#include "sound/audio_mgr.h"
#include "sound/bank_paths.h"
#include "sound/bank_runtime.h"
#include "sound/sound_mod.h"
#include "tests/support/frame_driver.h"
#include "tests/support/temp_folder.h"

namespace velk {
namespace {

using ZoEngine::EngineDelegate;

/// The resource manager of a device on which the bundle "Far.bank" is still to be fetched, until `fetched`.
class Device final : public ZoEngine::IProjectResource {
public:
    // Registered for exactly as long as it lives; a second Device alive at once would take over
    // the registration and then clear it.
    Device() { ZoEngine::ZoERoot::UseResMgr(this); }
    ~Device() override { ZoEngine::ZoERoot::UseResMgr(nullptr); }

    bool IsNeedDownloadBundle(const std::string& bundle) override { return bundle == "Far.bank" && !fetched; }
    bool HasAsset(const std::string&) override { return false; }
    bool IsNeedDownload(const std::string& name) override { return IsNeedDownloadBundle(name); }
    std::string GetAtlasName(const std::string&) override { return ""; }
    std::string GetBundleName(const std::string&) override { return ""; }
    ZoEngine::IResLoader* LoadAtlasAsync(const std::string&, ZoEngine::LoadedCallback,
                                         ZoEngine::LoadPriority) override {
        return nullptr;
    }
    ZoEngine::IResLoader* LoadAssetAsync(const std::string&, const Type&, ZoEngine::LoadedCallback,
                                         ZoEngine::LoadPriority) override {
        return nullptr;
    }
    ZoEngine::IResLoader* LoadSceneAsync(const std::string&, ZoEngine::LoadedCallback, ZoEngine::LoadPriority,
                                         SceneLoadMode) override {
        return nullptr;
    }
    ZoEngine::IResLoader* PreloadAsync(const std::string&, Action<>, bool) override { return nullptr; }
    void DebugLog() override {}

    bool fetched = false;
};

BankContents Bank(const std::string& name) {
    BankContents bank{name};
    // A 44-byte header, which the eleven words fill exactly, and 480 zero bytes of sound: at 96000
    // bytes a second, 5 ms of silence. The copy keeps the machine's byte order, so the header is
    // right on a little-endian one.
    Bytes wav(44 + 480, 0);
    const std::uint32_t header[] = {0x46464952, 36 + 480, 0x45564157, 0x20746d66, 16, 0x00010001,
                                    48000,      96000,    0x00100002, 0x61746164, 480};
    std::memcpy(wav.data(), header, sizeof(header));
    bank.sounds.push_back({"blip.wav", wav});
    bank.events.push_back({.path = "event:/" + name + "/Shot", .sounds = {{0}}});
    bank.events.push_back({.path = "event:/" + name + "/Loop", .loop = true, .fadeOut = 0.1f, .sounds = {{0}}});
    return bank;
}

/// Plays the input as sound requests, stops, bank loads and unloads, fetches and frames over a start-up bank, a
/// local one, one still to be fetched and names that leave the folder. At rest every bank is back at its count.
class Churn {
public:
    explicit Churn(ByteView script) : m_script(script) {
        Application::DataFolder = m_folder.Path();
        Main::resourcesPath = m_folder.Path() + "/";
        // Far is written too: only Device calls it missing, so setting `fetched` is all a fetch
        // takes.
        for (const char* name : {"Base", "Near", "Far"})
            File::Replace(Main::resourcesPath + name + ".bank", BankFile::Encode(Bank(name)));
        ConfigWriter content;
        // Draw(9) picks 0 to 8, so id 0 asks for a voice with no row. Row 5 names an event its
        // bank lacks.
        content.Add<ZoEGame::ConfVoice>({{1, "event:/Near/Shot", "Near", 0, "", 0},
                                         {2, "event:/Near/Loop", "Near.bank", 1, "", 0},
                                         {3, "event:/Far/Shot", "Far", 0, "", 0},
                                         {4, "event:/Far/Loop", "Far.bank", 0, "", 0},
                                         {5, "event:/Near/Missing", "Near", 0, "", 0},
                                         {6, "event:/Far/Shot", "../Far", 0, "", 0},
                                         {7, "event:/Far/Shot", "/tmp/Far", 0, "", 0},
                                         {8, "event:/Near/Shot", "sub\\..\\..\\Near", 0, "", 0}});
        SQLiteLoad::OnLoadFileFromStreamingAsset(content.ToBytes());
        // Keeps the callback instead of calling it, so sounds can be stopped and banks unloaded
        // while a fetch is still open.
        EngineDelegate::DownloadAssetBundle = [this](const std::string&, const Action<>& done) {
            m_downloads.push_back(done);
        };
        // Whatever an earlier run left registered is forgotten.
        AudioMgr::Inst().StopSoundAll();
        BankRuntime::Instance().Initialize(
            {.output = AudioOutput::None, .banks = {"Base"}, .loadType = BankLoadType::Specified});
    }

    ~Churn() { EngineDelegate::DownloadAssetBundle = nullptr; }

    void Play() {
        ZoEGame::SoundMod& sounds = ZoEGame::SoundMod::Inst();
        // Ends because Act draws at least one byte. A bank that fails to load ends that action
        // only.
        while (!m_script.empty()) {
            try {
                Act(sounds);
            } catch (const BankLoadException&) {
            }
        }
        // At rest: fetches end, every sound is stopped and swept, and the caller's references go back.
        m_device.fetched = true;
        // Runs after `fetched` is set, so the callbacks find the bundle present.
        Finish();
        for (const std::int64_t id : m_ids)
            sounds.StopSound(id);
        // 20 frames of 0.1 s make 2 s, well over the 5 ms shot and the 0.1 s fade of a loop.
        for (int frame = 0; frame < 20; ++frame)
            Step();
        for (const std::string& bank : std::exchange(m_held, {}))
            sounds.UnloadBank(bank);
        for (int frame = 0; frame < 4; ++frame)
            Step();
        const auto& banks = BankRuntime::Instance().loadedBanks();
        // Base keeps the one reference from start-up; any other bank still listed was not fully
        // given back.
        fuzz::Expect(banks.size() == 1 && banks.TryGet("Base") && banks.TryGet("Base")->RefCount == 1);
        fuzz::Expect(AudioMgr::Inst().WaitingRequestCount("Far") == 0);
    }

private:
    void Act(ZoEGame::SoundMod& sounds) {
        // The bytes 0, 4 play voice 4; the bytes 6, 1 make the bundle missing again.
        switch (Draw(8)) {
            case 0:
            case 1: m_ids.push_back(sounds.PlaySound(static_cast<int>(Draw(9)), {}, 0, -1)); break;
            case 2:
                // Draw needs a count above zero. A stopped id stays in the list, so it can be
                // stopped again.
                if (!m_ids.empty())
                    sounds.StopSound(m_ids[Draw(m_ids.size())]);
                break;
            case 3: sounds.StopBySn(static_cast<int>(Draw(9))); break;
            case 4: {
                // A load while the bundle is being fetched takes no reference, and so is not given back either.
                const char* names[] = {"Near", "Near.bank", "Far"};
                const std::string bank = names[Draw(3)];
                // A first load goes from 0 to 1 and is recorded; if LoadBank throws, nothing is.
                const int before = References(bank);
                sounds.LoadBank(bank);
                if (References(bank) > before)
                    m_held.push_back(bank);
                break;
            }
            case 5:
                if (!m_held.empty()) {
                    const std::size_t at = Draw(m_held.size());
                    sounds.UnloadBank(m_held[at]);
                    m_held.erase(m_held.begin() + static_cast<std::ptrdiff_t>(at));
                }
                break;
            case 6:
                // An even byte completes the fetch and runs the waiting callbacks; an odd one
                // leaves them queued.
                m_device.fetched = Draw(2) == 0;
                if (m_device.fetched)
                    Finish();
                break;
            default: Step(); break;
        }
    }

    static int References(const std::string& bank) {
        const auto* loaded = BankRuntime::Instance().loadedBanks().TryGet(BankPaths::WithExtension(bank));
        return loaded ? loaded->RefCount : 0;
    }

    void Finish() {
        while (!m_downloads.empty()) {
            // Copied and taken off the queue before the call, since a callback may throw or queue
            // another fetch; the loop runs those as well.
            const Action<> done = m_downloads.front();
            m_downloads.pop_front();
            try {
                done();
            } catch (const BankLoadException&) {
            }
        }
    }

    void Step() {
        AudioSystem::Instance().FlushLoads();
        m_frames.Step(0.1);
        AudioMgr::Inst().Update();
    }

    // Takes one byte modulo the count, which must not be zero: byte 13 with count 8 gives 5. An
    // empty script gives 0, so an action cut short still completes. Indices above 255 are out of
    // reach.
    std::size_t Draw(std::size_t count) {
        if (m_script.empty())
            return 0;
        const std::size_t value = m_script[0] % count;
        m_script = m_script.subspan(1);
        return value;
    }

    ByteView m_script;
    test::TempFolder m_folder;
    test::FrameDriver m_frames;
    Device m_device;
    std::deque<Action<>> m_downloads;
    std::vector<std::int64_t> m_ids;
    // One entry per reference taken; a bank loaded twice is listed twice.
    std::vector<std::string> m_held;
};

}  // namespace

VELK_FUZZ_TARGET(input) {
    // Selects OpenAL Soft's silent null output; the last argument 0 keeps a value that is already
    // set.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Churn(input).Play();
    FrameLoop::Shutdown();
}

}  // namespace velk
