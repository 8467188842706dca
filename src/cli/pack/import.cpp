/*
 * Adds the "import" command, which converts a glTF model in memory, reports the converter's
 * warnings and writes the resulting files into a content folder.
 */
#include <cstdio>

#include "base/io/file.h"
#include "base/io/path.h"
#include "cli/pack/command.h"
#include "runtime/animation/import/model_import.h"

namespace velk::pack {
namespace {

void Run(const Arguments& arguments) {
    const std::string& model = arguments.at("model");
    const std::string& folder = arguments.at("output");
    // Without "--name", a model at models/tree.glb is called "tree".
    const std::string name =
        arguments.at("--name").empty() ? Path::FileNameWithoutExtension(model) : arguments.at("--name");
    const std::string besides = Path::Folder(model);
    std::vector<std::string> warnings;
    // The callback reads the files that the model refers to, looked up beside the model and not in
    // the working folder.
    const auto files = ModelImport::Convert(
        File::ReadBytes(model), name,
        [&](const std::string& file) { return File::ReadBytes(Path::JoinSafely(besides, file)); }, &warnings);
    // Warnings go to stderr and don't stop the import, so stdout carries just the summary.
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    // Nothing is created until the conversion has succeeded; a model that makes it throw leaves no
    // folder or partial output.
    Directory::Create(folder);
    for (const ModelImport::OutputFile& file : files)
        File::Replace(Path::JoinSafely(folder, file.name), file.content);
    std::printf("%zu files written to %s\n", files.size(), folder.c_str());
}

[[maybe_unused]] const bool ADDED = AddCommand({
    .name = "import",
    .summary = "Turn a glTF 2.0 model into meshes, clips, materials, images and a template of its hierarchy",
    .parameters = {{"model", "The \".gltf\" or \".glb\" file"},
                   {"output", "The content folder to write into"},
                   {"--name", "The template's name; by default the model file's"}},
    .run = Run,
});

}  // namespace
}  // namespace velk::pack
