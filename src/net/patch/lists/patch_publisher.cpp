/*
 * Turns a folder of resource files into the lists that describe it and into the layout that a CDN
 * serves. `WriteLists` describes the files and stores the full list in the folder. `WriteCdn`
 * reads that list back, checks the files against it and copies them, so it has to run after
 * `WriteLists` and before a file changes again. The list on disk is all that the two steps share.
 */
#include "net/patch/lists/patch_publisher.h"

#include <algorithm>
#include <climits>

#include "app/storage/file_util.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "engine/core/sys_conf.h"
#include "net/patch/lists/resource_lists.h"

namespace velk {
namespace {

using ZoEngine::SysConf;

void CheckVersion(const std::string& version) {
    const std::vector<std::string> parts = Split(version, ".");
    if (parts.size() != 3 ||
        !std::ranges::all_of(parts, [](const std::string& part) { return TryParse<int>(part).has_value(); }))
        throw ArgumentException("The version '" + version + "' is not three numbers, such as 1.0.4.", "version");
}

DownloadFile Describe(const std::string& path, const std::string& name, int type, const std::string& version) {
    // These characters separate fields and records in the lists, and a line holding "#version" is
    // read as a version line, so such a name could not be read back.
    if (name.find_first_of("|,;\r\n") != name.npos || Contains(name, "#version"))
        throw ArgumentException("The name '" + name + "' can't stand in a list.");
    const std::int64_t size = File::Inspect(path).size;
    // The upper bound of 2147483647 bytes keeps the cast to `int` below from changing the value.
    if (size == 0 || size > INT_MAX)
        throw ArgumentException("'" + name + "' is empty or too large to be downloaded.");
    const std::string md5 = FileUtil::md5FileStream(path);
    if (md5.empty())
        throw IOException("'" + name + "' can't be read.");
    return {name, static_cast<int>(size), md5, type, version, 0};
}

/// The path, once its folder exists.
std::string Prepared(const std::string& path) {
    Directory::Create(Path::Folder(path));
    return path;
}

}  // namespace

DownloadFileMap PatchPublisher::WriteLists(const std::string& folder, const std::string& version,
                                           const DownloadFileMap& previous, const std::string& backgroundPattern) {
    CheckVersion(version);
    // With the closing slash in `root`, cutting its length off a path leaves the listed name:
    // "out/ui/a.png" under "out/" becomes "ui/a.png".
    const std::string root = folder.ends_with('/') ? folder : folder + '/';
    // The binary search below depends on this list being sorted, and on its paths beginning with
    // the same `root` as those of the loop.
    const auto background = Directory::Files(root, backgroundPattern, Directory::Depth::Recursive);

    DownloadFileMap all, inside;
    for (const std::string& path : Directory::Files(root, "*", Directory::Depth::Recursive)) {
        const std::string name = path.substr(root.size());
        // Lists left by an earlier run must not be listed as resources themselves.
        if (name == SysConf::FILELIST || name == SysConf::INSIDE_FILELIST)
            continue;
        const bool isInside = !std::ranges::binary_search(background, path);
        DownloadFile file = Describe(path, name, isInside ? DownloadFile::START_UP_TYPE : BACKGROUND_TYPE, version);
        // The old entry is taken over whole, version included: content listed under 1.0.3 stays at
        // 1.0.3 when 1.0.4 is written. A file that moves between start-up and background counts as
        // changed.
        if (const DownloadFile* old = previous.TryGet(name); old && old->HasSameContent(file) && old->tpe == file.tpe)
            file = *old;
        all.Add(name, file);
        if (isInside)
            inside.Add(name, file);
    }
    File::Replace(root + SysConf::FILELIST, AsBytes(FullList::ToText(all)));
    File::Replace(root + SysConf::INSIDE_FILELIST, AsBytes(FullList::ToText(inside)));
    return all;
}

void PatchPublisher::WriteCdn(const std::string& folder, const std::string& version,
                              const std::string& platformFolder) {
    CheckVersion(version);
    const DownloadFileMap files = FullList::Parse(File::ReadText(Path::Combine(folder, SysConf::FILELIST)));
    for (const auto& [name, file] : files) {
        const std::string source = Path::JoinSafely(folder, name);
        // A file that no longer fits its entry would reach clients with a digest that it can't
        // match.
        if (!file.Matches(source))
            throw InvalidOperationException("'" + name + "' has changed since it was listed.");
        // The folder is that of the file's own version, so publishing 1.0.4 still puts a file last
        // changed in 1.0.3 below "1.0.3/".
        File::Copy(source, Prepared(Path::JoinSafely(platformFolder, file.verStr + '/' + name)));
    }
    // Written last, so that a copy that fails leaves no new update list naming files that are not
    // there.
    File::Replace(Prepared(Path::JoinSafely(platformFolder, version + '/' + SysConf::UpDateFileName)),
                  AsBytes(UpdateList::ToText(files)));
}

}  // namespace velk
