#include "net/patch/update/download_set.h"

#include "net/patch/lists/resource_lists.h"

namespace velk {
namespace {

bool IsListedAlike(const DownloadFileMap& list, const DownloadFile& file) {
    const DownloadFile* listed = list.TryGet(file.name);
    return listed && listed->HasSameContent(file);
}

}  // namespace

DownloadSet DownloadSet::Calculate(const DownloadFileMap& remote, const Holdings& holdings) {
    DownloadSet set;
    for (const auto& [name, file] : remote) {
        const bool isForStartUp = file.tpe == DownloadFile::START_UP_TYPE;
        if (file.ver <= holdings.version && (!isForStartUp || IsInPlace(file, holdings.inside)))
            continue;

        if (holdings.cached.contains(name)) {
            set.Add(file);
            if (!IsListedAlike(holdings.cached, file))
                DeleteResource(name);
            else if (file.HasSizeOf(ResourcePath(name)))
                set.MarkVerified(file);
        } else if (IsListedAlike(holdings.local, file)) {
            // That the file exists is not enough: it may be what an interrupted download left.
            if (isForStartUp && !file.Matches(ResourcePath(name)))
                set.Add(file);
        } else if (!holdings.local.contains(name) && IsListedAlike(holdings.inside, file)) {
            // What an interrupted patch to another version left would be loaded in place of the package's file.
            if (!file.Matches(ResourcePath(name)))
                DeleteResource(name);
            continue;
        } else {
            if (holdings.local.contains(name))
                DeleteResource(name);
            if (isForStartUp)
                set.Add(file);
        }
        holdings.local.insert_or_assign(name, file);
    }
    // Nothing offers such a file any more, and while it is listed every start would ask the CDN to mend it.
    for (auto entry = holdings.local.begin(); entry != holdings.local.end();) {
        const DownloadFile& file = entry->second;
        const bool isLost =
            file.tpe == DownloadFile::START_UP_TYPE && !remote.contains(file.name) && !IsInPlace(file, holdings.inside);
        entry = isLost ? holdings.local.erase(entry) : std::next(entry);
    }
    return set;
}

bool DownloadSet::IsInPlace(const DownloadFile& file, const DownloadFileMap& inside) {
    return IsListedAlike(inside, file) || file.HasSizeOf(ResourcePath(file.name));
}

void DownloadSet::Add(const DownloadFile& file) {
    downloadList.push_back(file);
    downloadTotalSize += file.size;
}

bool DownloadSet::MarkVerified(const DownloadFile& file) {
    const bool isNew = downloadedFiles.insert({file.name, file});
    if (isNew)
        curDownloadSize += file.size;
    return isNew;
}

}  // namespace velk
