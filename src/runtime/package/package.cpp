#include "runtime/package/package.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "base/immortal.h"
#include "base/io/file.h"
#include "base/reflection/type.h"
#include "base/text/format.h"
#include "runtime/package/package_container.h"

namespace velk {
namespace {

using Entry = bool(std::uint32_t version, Package& package);

OrderedMap<std::string, Bytes>& TheMetadata() {
    static Immortal<OrderedMap<std::string, Bytes>> metadata;
    return *metadata;
}

void* LoadFromMemory(ByteView sharedObject) {
    FileStream memory(memfd_create("package", MFD_CLOEXEC | MFD_ALLOW_SEALING), "The package's memory");
    memory.Write(sharedObject);
    // Sealed, so that what was verified is what runs. A loaded library's descriptor is never closed: the loader
    // knows it by its path, and would take the next one with the same number for this one.
    if (fcntl(memory.Descriptor(), F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0)
        throw IOException("The package's memory cannot be sealed.");
    const int kept = fcntl(memory.Descriptor(), F_DUPFD_CLOEXEC, 0);

    void* library = dlopen(Format("/proc/self/fd/{0}", kept).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        close(kept);
        throw FormatException(Format("The package cannot be loaded: {0}", dlerror()));
    }
    return library;
}

}  // namespace

std::shared_ptr<const Package> Package::Load(ByteView container, std::string_view publicKey) {
    void* library = LoadFromMemory(PackageContainer::Open(container, publicKey));
    auto* entry = reinterpret_cast<Entry*>(dlsym(library, "VelkPackageEntry"));
    if (!entry)
        throw FormatException("The package has no entry.");

    auto package = std::make_shared<Package>();
    // The container states the signer's version; only the code knows which headers it was compiled with.
    if (!entry(PackageContainer::INTERFACE_VERSION, *package))
        throw NotSupportedException("The package was compiled for another interface version.");
    return package;
}

void Package::RegisterMetadata(std::string_view library, Bytes metadata) {
    TheMetadata()[library] = std::move(metadata);
}

const OrderedMap<std::string, Bytes>& Package::Metadata() {
    return TheMetadata();
}

void Package::Export(const std::string& name) {
    m_types.Add(name, Type::Find(name));
}

}  // namespace velk
