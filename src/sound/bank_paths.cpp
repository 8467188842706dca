/*
 * Builds the location of a bank from its name and turns such a location back into a plain file
 * path. GetBankPath prefers an existing file under Main::resourcesPath and falls back to the
 * package's assets; FileOf takes off the prefixes added there.
 */
#include "sound/bank_paths.h"

#include "app/main/main.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/format.h"
#include "runtime/system/application.h"
#include "sound/bank_runtime.h"

namespace velk {
namespace {

constexpr std::string_view FILE_SCHEME = "file://";
constexpr std::string_view JAR_SCHEME = "jar:file://";
constexpr std::string_view JAR_ASSETS = "!/assets";

}  // namespace

std::string BankPaths::WithExtension(std::string_view bankName) {
    std::string file(bankName);
    // The test is case-sensitive, and a second call changes nothing: "ui" and "ui.bank" both give
    // "ui.bank".
    if (!file.ends_with(BANK_EXTENSION))
        file += BANK_EXTENSION;
    return file;
}

std::string BankPaths::GetBankPath(const std::string& bankName) {
    const std::string file = WithExtension(bankName);
    // Must come before the name is joined to a folder; the package branch below makes no check of
    // its own.
    if (!Path::IsSafeName(file))
        throw BankLoadException(file, "the name leaves the bank folder");
    if (!Main::resourcesPath.empty()) {
        const std::string local = Path::JoinSafely(Main::resourcesPath, file);
        if (File::Exists(local))
            return std::string(FILE_SCHEME) + local;
    }
    const std::string& dataPath = Application::PackageFolder;
    const std::string folder =
        Path::Extension(dataPath) == ".apk" ? std::string(ANDROID_ASSETS) : Format("jar:file://{0}!/assets", dataPath);
    return Format("{0}/{1}", folder, file);
}

std::string BankPaths::FileOf(std::string_view location) {
    if (location.starts_with(ANDROID_ASSETS))
        return Application::PackageFolder + std::string(location.substr(ANDROID_ASSETS.size()));
    if (location.starts_with(JAR_SCHEME)) {
        std::string_view rest = location.substr(JAR_SCHEME.size());
        const std::size_t assets = rest.find(JAR_ASSETS);
        if (assets == std::string_view::npos)
            return std::string(rest);
        return std::string(rest.substr(0, assets)) + std::string(rest.substr(assets + JAR_ASSETS.size()));
    }
    if (location.starts_with(FILE_SCHEME))
        return std::string(location.substr(FILE_SCHEME.size()));
    return std::string(location);
}

}  // namespace velk
