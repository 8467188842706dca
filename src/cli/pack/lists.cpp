/*
 * Adds the "lists" command, which compares a resource folder with the previous version's list,
 * writes the new lists and, if asked, fills a CDN folder.
 */
#include <cstdio>

#include "base/io/file.h"
#include "cli/pack/command.h"
#include "net/patch/lists/patch_publisher.h"
#include "net/patch/lists/resource_lists.h"

namespace velk::pack {
namespace {

void Run(const Arguments& arguments) {
    const std::string& previousPath = arguments.at("--previous");
    // Without "--previous" no file is read, and a first version takes the same path as later ones.
    const DownloadFileMap previous = FullList::Parse(previousPath.empty() ? "" : File::ReadText(previousPath));
    const std::string& version = arguments.at("version");
    const DownloadFileMap files =
        PatchPublisher::WriteLists(arguments.at("resources"), version, previous, arguments.at("--background"));
    // Publishing follows WriteLists because the lists have to be in the resource folder first.
    if (const std::string& cdn = arguments.at("--cdn"); !cdn.empty())
        PatchPublisher::WriteCdn(arguments.at("resources"), version, cdn);

    // Shows the version each file carries: when 1.0.4 is built, a file unchanged since 1.0.2 still
    // prints 1.0.2, given the previous list.
    for (const auto& [name, file] : files)
        std::printf("%s: %s\n", name.c_str(), file.verStr.c_str());
}

[[maybe_unused]] const bool ADDED = AddCommand({
    .name = "lists",
    .summary = "Write a resource folder's file lists, and publish it to a CDN folder",
    .parameters =
        {{"resources", "The folder of bundles; filelist.txt and insidelist.txt are written into it"},
         {"version", "The resource version, such as 1.0.4"},
         {"--previous", "The last version's filelist.txt; unchanged files keep their versions"},
         {"--background", "A file name pattern for what is fetched during play instead of being packaged"},
         {"--cdn",
          "A CDN's platform folder, such as cdn/android, to receive the files and update.txt with its digest"}},
    .run = Run,
});

}  // namespace
}  // namespace velk::pack
