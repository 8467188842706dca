/*
 * Adds the "bundles" command, which packs a content folder in memory and then writes each bundle,
 * followed by the map that describes them all.
 */
#include <dlfcn.h>

#include <cstdio>

#include "base/errors.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "cli/pack/command.h"
#include "engine/core/bundle_map/packed_bundle_map.h"
#include "engine/core/sys_conf.h"
#include "runtime/assets/content_packer.h"

namespace velk::pack {
namespace {

/// The library registers its types as it loads, and stays for the whole run.
void LoadTypes(const std::string& library) {
    // With a slash in the name dlopen takes it as a path instead of searching the system's library
    // folders. RTLD_NOW makes a missing function fail here, not halfway through packing.
    if (!dlopen(Path::Combine(".", library).c_str(), RTLD_NOW))
        throw IOException(dlerror());
}

void Run(const Arguments& arguments) {
    // Has to come before PackContent, so that the library's types are registered when the content
    // is checked.
    if (const std::string& library = arguments.at("--types"); !library.empty())
        LoadTypes(library);
    const std::vector<PackedBundle> bundles = PackContent(arguments.at("content"));

    const std::string& output = arguments.at("output");
    Directory::Create(output);
    for (const PackedBundle& bundle : bundles) {
        File::Replace(Path::Combine(output, bundle.name), bundle.file);
        std::printf("%s: %zu assets, %zu bytes\n", bundle.name.c_str(), bundle.assets.size(), bundle.file.size());
    }
    // Written last: if writing a bundle throws, the folder doesn't get a new map that lists
    // bundles not yet there.
    File::Replace(Path::Combine(output, ZoEngine::SysConf::BUNDLEMAP_FILE),
                  AsBytes(ZoEngine::Implement::BundleMapOf(bundles)));
}

[[maybe_unused]] const bool ADDED = AddCommand({
    .name = "bundles",
    .summary = "Check a content folder and write a bundle for each sub-folder, and the bundle map",
    .parameters = {{"content", "The content folder"},
                   {"output", "Where the bundles go; nothing is written when the content has faults"},
                   {"--types", "A shared library that registers further component and asset types"}},
    .run = Run,
});

}  // namespace
}  // namespace velk::pack
