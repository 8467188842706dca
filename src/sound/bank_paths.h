#pragma once

#include <string>
#include <string_view>

namespace velk {

/// Where bank files are. A bank in the writable resources folder wins over the packaged one. Main thread only.
struct BankPaths {
    /// "file://" and the bank's file in the resources folder when it is there, else its place in the package:
    /// "file:///android_asset/..." inside an installed package, "jar:file://{data path}!/assets/..." otherwise.
    /// Subfolders are allowed; a name that would leave the folder throws `BankLoadException`.
    static std::string GetBankPath(const std::string& bankName);
    /// The file on this machine behind a location that `GetBankPath` gave.
    static std::string FileOf(std::string_view location);
    /// The name with ".bank" appended when it doesn't end with it.
    static std::string WithExtension(std::string_view bankName);

    static constexpr std::string_view BANK_EXTENSION = ".bank";
    static constexpr std::string_view ANDROID_ASSETS = "file:///android_asset";
};

}  // namespace velk
