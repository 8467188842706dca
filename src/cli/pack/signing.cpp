/*
 * Makes signing keys and seals shared libraries as packages, as the subcommands "keys" and "sign".
 * The two meet only through the key files: MakeKeys writes the pair, and Sign reads the private
 * one back.
 */
#include <fcntl.h>

#include "base/io/file.h"
#include "cli/pack/command.h"
#include "runtime/package/package_container.h"

namespace velk::pack {
namespace {

/// Readable by its owner only, and never over an existing key: installed clients accept no other.
void WritePrivateKey(const std::string& path, const std::string& key) {
    // O_EXCL makes open fail when the path exists, and the mode applies from creation on, so the
    // key is at no moment readable by others.
    FileStream file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600), path);
    file.Write(AsBytes(key + '\n'));
    file.Sync();
}

void MakeKeys(const Arguments& arguments) {
    const SigningKeys keys = SigningKeys::Generate();
    // Stands outside the try block: if the file already exists, the exception must not lead to the
    // deletion of that older key.
    WritePrivateKey(arguments.at("private"), keys.privateKey);
    try {
        File::Replace(arguments.at("public"), AsBytes(keys.publicKey + '\n'));
    } catch (...) {
        // Without its public half the new key is of no use, and leaving it would make the next
        // attempt fail on O_EXCL.
        File::Delete(arguments.at("private"));
        throw;
    }
}

void Sign(const Arguments& arguments) {
    const Bytes library = File::ReadBytes(arguments.at("library"));
    // Sealing finishes before Replace is called, so a failure there leaves an existing output as
    // it was.
    File::Replace(arguments.at("output"), PackageContainer::Seal(library, File::ReadText(arguments.at("private"))));
}

[[maybe_unused]] const bool KEYS_ADDED = AddCommand({
    .name = "keys",
    .summary = "Make a key pair for signing hot-update packages",
    .parameters = {{"private", "A new file for the secret key"},
                   {"public", "A file for the value of the client's setting \"package.public_key\""}},
    .run = MakeKeys,
});

[[maybe_unused]] const bool SIGN_ADDED = AddCommand({
    .name = "sign",
    .summary = "Seal a shared library as a hot-update package",
    .parameters = {{"library", "The package's shared library"},
                   {"private", "The file with the secret key"},
                   {"output", "The file to write, normally ILProject.bytes"}},
    .run = Sign,
});

}  // namespace
}  // namespace velk::pack
