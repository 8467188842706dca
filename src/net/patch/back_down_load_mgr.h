#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/containers/ordered_set.h"
#include "net/patch/download/mt_web_client.h"
#include "net/patch/lists/download_file.h"
#include "runtime/scene/component.h"

namespace velk {

/// One file of the background download.
struct DownLoadInfo {
    /// Whether the file at `path` is this one.
    bool Matches(const std::string& path) const { return DownloadFile(mz_FileName, size, md5, 0, "", 0).Matches(path); }

    std::string mz_FileName;
    int size = 0;
    std::string md5;
    /// A transfer of it has started.
    bool m_isOnLoad = false;
    bool m_isFast = false;
    /// Verified and in place.
    bool m_isLoadOk = false;
    /// Its folder on the CDN.
    std::string resVer;
    /// Who waits for it.
    Action<> m_Act;
    /// The checks that its fetched copies have failed; this also picks the CDN.
    int loadFailedNum = 0;
};

/// Fetches resource files while the game is played: those that the engine waits for at full speed, then the rest at a
/// limited speed that can be paused. A file reaches the `Resources` folder only once it is verified. Main thread only.
class BackDownLoadMgr final : public Component {
public:
    /// The one that was created last.
    static inline Ref<BackDownLoadMgr> _ins;

    /// Takes the files to fetch; those that an earlier run finished count as done. Null does nothing.
    void InitBackDownload(const std::vector<DownloadFile>* aBackDownLoadList);
    void InitBackDownload(const std::vector<DownloadFile>& aBackDownLoadList);
    /// A name that is known already gives its entry unchanged. Throws `ArgumentException` for an unsafe name.
    std::shared_ptr<DownLoadInfo> AddLoadFile(const std::string& FileName, bool isFast, const DownloadFile& dF,
                                              bool isDownLoadOK);
    /// Forgets every file, and who waits for it. The stored values stay.
    void Clear();

    /// Also true of what is no background file.
    bool IsDownloaded(const std::string& abName) const;
    /// Fetches the file before the normal queue and then calls `Act`: inside this call if there is nothing to fetch.
    void SetFileFast(const std::string& FileName, const Action<>& Act);

    /// Starts the download. A pause drops the transfer under way, but the fast queue still runs.
    void SetPauseNormal(bool isPause) { StartLoad(isPause); }
    /// From the next file of the normal queue on.
    void SetAllFast(bool isFast) { m_DownLoadSpeed = isFast ? FULL_SPEED : NORMAL_SPEED; }

    /// These three store the value too.
    void SetDownloadOK(bool value);
    static void SetDownloadOK(bool value, int sn);
    void SetDownloadStart(bool value);

    /// Whether any file was added.
    bool IsBackDownload() const { return isBackDownload; }
    std::int64_t _DownLoadSize() const { return m_DloadSize + m_Loader0.m_LoadedSize(); }
    std::int64_t _AllDownLoadSize() const { return m_AllSize; }
    float _DownLoadPer() const;
    /// In KiB a second.
    int _Speed() const { return m_DownLoadSpeed; }
    bool _isStop() const { return m_isStopNormal; }
    /// 0 on carrier data, 1 on a local network, else -1.
    static int _NetState();

    void OnNetworkOnline(bool online) { isNetwork = online; }
    void DebugLog() const;
    /// Starts the present file afresh; while offline, takes the network to be back instead.
    void DebugLogReset();
    /// Records the file as done, for later runs.
    static void WriteCacheFile(const DownLoadInfo& info);

    OrderedMap<std::string, std::shared_ptr<DownLoadInfo>> m_Dic;
    /// Set by the updater when it hands over.
    bool IsBackDown = false;
    /// Set by the game once it has added every file: only then can the download be declared complete.
    bool IsStartup = false;
    bool IsDownloadOK = false;
    bool IsDownloadStart = false;

private:
    static constexpr int NORMAL_SPEED = 512;
    static constexpr int FULL_SPEED = 10240;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void StartLoad(bool isPauseNormal);
    void DownLoadFile();
    void StartTransfer(DownLoadInfo& info, int speed);
    void OnLoadOK(const std::string& Name, NotifyConstState state, const std::string& err);
    void OnLoadOKFinish();
    void Install(DownLoadInfo& info);
    void Reject(DownLoadInfo& info);
    void MarkDone(DownLoadInfo& info);
    void WatchForStall();
    void FinishAll();

    void Dequeue(const std::string& name);
    void MoveToEndOfQueue(const DownLoadInfo& info);

    /// The CDN list, as the SDK gave it.
    static inline std::string ms_urlList;

    int m_DownLoadSpeed = NORMAL_SPEED;
    /// A file stays in its queue until it is done.
    OrderedSet<std::string> m_DownLoadList;
    OrderedSet<std::string> m_FastDownLoadList;
    /// Fetched, and waiting for their check.
    std::vector<std::string> m_LoadOKList;
    MtWebClient m_Loader0;
    std::int64_t m_AllSize = 0;
    std::int64_t m_DloadSize = 0;
    /// The file in transfer; empty for none.
    std::string mz_OnDownLoadFileName;
    std::string mz_DownLoadUrl;
    bool m_isStart = false;
    bool m_isStopNormal = true;
    bool isBackDownload = false;
    bool isNetwork = true;
    std::int64_t lastDownloadSize = 0;
    /// Seconds without progress.
    float speed0Time = 0;
};

}  // namespace velk
