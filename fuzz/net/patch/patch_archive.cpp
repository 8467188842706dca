/*
 * Unpacks the input as an archive below a fresh temporary folder, deletes the target and expects
 * only the archive itself to remain there.
 */
#include <unistd.h>

#include "base/io/file.h"
#include "fuzz/support/target.h"
#include "net/patch/update/archive.h"

using namespace velk;

VELK_FUZZ_TARGET(input) {
    char folder[] = "/tmp/velk-archive-XXXXXX";
    fuzz::Expect(mkdtemp(folder));
    const std::string root = folder, archive = root + "/in.zip", target = root + "/deep/out/";
    File::Append(archive, input);
    std::size_t written = 0;
    try {
        UnpackArchive(archive, target, "", true, [&](std::size_t size) {
            // Stops once the reported sizes pass 1048576 bytes, with an exception that the catch
            // below takes like a refusal.
            if ((written += size) > 1 << 20)
                throw IOException("Enough.");
        });
    } catch (const IOException&) {
    }
    Directory::Delete(target);
    fuzz::Expect(Directory::Files(root, "*", Directory::Depth::Recursive) == std::vector{archive});
    Directory::Delete(root);
}
