#pragma once

#include "base/reflection/describe.h"
#include "runtime/package/package.h"
#include "runtime/package/package_container.h"

/// Defines a package's entry, once in its shared object. It runs on a worker and should only add types:
///
///     VELK_PACKAGE(package) {
///         package.Add<Game>("ZoEGame.ILMain").Method("StartGame", &Game::Start).Method("Dispose", &Game::Stop);
///     }
#define VELK_PACKAGE(package)                                                                                         \
    static void VelkDescribePackage(::velk::Package& package);                                                        \
    extern "C" [[gnu::visibility("default")]] bool VelkPackageEntry(std::uint32_t version, ::velk::Package& target) { \
        return version == ::velk::PackageContainer::INTERFACE_VERSION && (VelkDescribePackage(target), true);         \
    }                                                                                                                 \
    static void VelkDescribePackage(::velk::Package& package)
