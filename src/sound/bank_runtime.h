#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/delegate.h"
#include "base/errors.h"
#include "runtime/audio/audio_types.h"
#include "runtime/audio/bank.h"
#include "runtime/audio/event_instance.h"
#include "runtime/scene/ref.h"

namespace velk {

class Transform;
class Rigidbody;

/// A bank that could not be read or loaded.
class BankLoadException : public Exception {
public:
    BankLoadException(const std::string& bankPath, std::string_view error);
};

/// The game's side of the audio system: banks by name with reference counts, loaded without blocking and reported
/// once loaded and once released, fetched first when their bundle is not on the device, and the banks loaded at
/// start-up. Main thread only; the reports come from its own step at the start of each frame.
class BankRuntime {
public:
    struct LoadedBank {
        Bank bank;
        int RefCount = 0;
    };

    /// A bank whose bundle is being fetched. `LoadBack` runs when the fetch has ended.
    class DownloadBank : public std::enable_shared_from_this<DownloadBank> {
    public:
        /// Asks the engine layer's download hook for the bundle; nothing happens while the hook is empty.
        void Init(std::string bankName, bool loadSamples);
        /// Loads the bank when requests still wait for it, with one reference for each of them.
        void LoadBack();

        /// As given to `LoadBank`.
        std::string BankName;
        bool LoadSamples = false;
    };

    /// A file of this name, with ".bank", marks the folder whose banks load at start-up.
    static constexpr std::string_view MasterBankInfo = "MasterBankInfo";

    static BankRuntime& Instance();

    /// The start-up set that the package's settings name: "audio.bank_load_type" (`All`, the default, `Specified` or
    /// `None`), "audio.master_banks" and "audio.banks" (names separated by commas) and "audio.load_samples" ("false"
    /// loads no sample data ahead). Heard on the speakers, or as "audio.output" says: "loopback" renders on request
    /// only, "none" nowhere; a run without a window is silent.
    static AudioSettings StartUpSettings();

    /// Starts the audio system with `settings` and loads the start-up set that they describe: for `All`, every
    /// "*.bank" of the folder with "MasterBankInfo.bank" (the resources folder first, then the package's), then the
    /// master banks with their ".strings" banks and the listed banks; for `Specified` the listed banks alone. Only
    /// for the import type `StreamingAssets`. Waits for those loads; a bank that fails is logged and skipped.
    void Initialize(const AudioSettings& settings);
    /// The audio system is running.
    static bool IsInitialized();

    /// Takes one reference on the bank, starting its load when it has none. Throws `BankLoadException` when the file
    /// can't be read or loaded. While its bundle is still to be fetched no reference is taken; the fetch is asked once.
    void LoadBank(const std::string& bankName, bool loadSamples);
    /// Gives one reference back; the last unloads the bank and raises `ReleaseCallback`. An unknown name is ignored.
    void UnloadBank(const std::string& bankName);

    /// `UNLOADED` for a name that is not registered.
    LoadingState GetBankLoadState1(std::string_view bankName) const;
    /// The state of the bank's sample data.
    LoadingState GetBankLoadState(std::string_view bankName) const;
    bool IsLoadedBank(std::string_view bankName) const;
    /// Invalid for an unknown path.
    EventInstance CreateInstance(std::string_view path) const;
    /// The instance follows the transform from now on. The body only marks the object.
    static void AttachInstanceToGameObject(EventInstance& instance, const Ref<Transform>& transform,
                                           const Ref<Rigidbody>& body);

    /// Forgets the pending downloads and unloads every bank.
    void Clear();
    /// Unloads every bank without reporting it; the names waiting to be reported stay.
    void UnLoadAllBank();

    /// Raised with the name given to `LoadBank` once that bank is loaded.
    Action<const std::string&> LoadedCallback;
    /// Raised with the bank's name once its last reference has gone and it is unloaded.
    Action<const std::string&> ReleaseCallback;

    const OrderedMap<std::string, LoadedBank>& loadedBanks() const { return m_loadedBanks; }
    const std::vector<std::string>& bankList() const { return m_bankList; }
    /// Banks whose download was asked for, by file name with ".bank".
    static inline OrderedMap<std::string, std::shared_ptr<DownloadBank>> bankMap;

private:
    BankRuntime() = default;

    void Update();
    void LoadStartUpSet(const AudioSettings& settings);
    void LoadAtStartUp(const std::string& bankName, bool loadSamples);
    void Register(const std::string& bankName, const Bank& bank, int refCount, bool loadSamples);

    OrderedMap<std::string, LoadedBank> m_loadedBanks;
    std::vector<std::string> m_bankList;
};

}  // namespace velk
