/*
 * Times FileUtil::md5FileStream on a 256 MiB file against a bare loop of read and OpenSSL digest
 * calls over a 64 KiB buffer.
 */
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "app/storage/file_util.h"
#include "base/io/file.h"
#include "bench/support/comparison.h"
#include "tests/support/temp_folder.h"

namespace velk::bench {

VELK_BENCHMARK(FileMd5) {
    const test::TempFolder folder;
    const std::string path = folder.PathOf("large");
    const Bytes mebibyte(1 << 20, 0x5A);
    for (int i = 0; i < 256; ++i)
        File::Append(path, mebibyte);

    Compare(
        {.target = 1.15}, [&] { benchmark::DoNotOptimize(FileUtil::md5FileStream(path)); },
        [&] {
            const int file = open(path.c_str(), O_RDONLY);
            EVP_MD_CTX* context = EVP_MD_CTX_new();
            EVP_DigestInit(context, EVP_md5());
            unsigned char buffer[64 << 10];
            // The end of the file gives 0 and a failed read gives -1. Both end the loop, which
            // needs the count to be signed.
            for (ssize_t count; (count = read(file, buffer, sizeof buffer)) > 0;)
                EVP_DigestUpdate(context, buffer, static_cast<std::size_t>(count));
            // Reuses the read buffer for the digest, which takes 16 of its bytes.
            EVP_DigestFinal(context, buffer, nullptr);
            EVP_MD_CTX_free(context);
            close(file);
        });
}

}  // namespace velk::bench
