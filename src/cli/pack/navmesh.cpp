/*
 * Builds a navigation mesh from a scene file and writes it to disk, as the "navmesh" subcommand.
 * Run turns the option texts into settings, loads the scene through a library confined to the
 * scene's own folder, and passes the settings to BuildNavMesh. The builder is given no scene, so
 * loading has to come first.
 */
#include <cstdio>

#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "cli/pack/command.h"
#include "runtime/assets/content_library.h"
#include "runtime/assets/scene_content.h"
#include "runtime/navigation/nav_mesh_builder.h"

namespace velk::pack {
namespace {

/// The files of one folder, which refer only to each other.
class FolderLibrary final : public ContentLibrary {
public:
    explicit FolderLibrary(std::string folder) : m_folder(std::move(folder)) {}

    bool Contains(const std::string& name) const override {
        // The name is checked before the disk is touched, so an unsafe name counts as absent.
        return Path::IsSafeName(name) && File::Exists(Path::JoinSafely(m_folder, name));
    }

private:
    Bytes ReadFile(const std::string& name) const override { return File::ReadBytes(Path::JoinSafely(m_folder, name)); }
    // Whatever is asked for, the answer is this library, which keeps the lookup of references
    // inside the one folder.
    ContentLibrary* Locate(const std::string&, const std::string&) override { return this; }
    std::string Describe(const std::string& name) const override { return Path::JoinSafely(m_folder, name); }

    std::string m_folder;
};

void Read(const Arguments& arguments, const char* name, float& value) {
    // An option that was left out is an empty text, and the value keeps the default it came with.
    if (const std::string& text = arguments.at(name); !text.empty())
        value = Parse<float>(text);
}

NavMeshSettings SettingsFrom(const Arguments& arguments) {
    NavMeshSettings settings;
    if (const std::string& layers = arguments.at("--layers"); !layers.empty()) {
        // The default mask is cleared only when layers are named. "4,12,13" gives 16 + 4096 + 8192
        // = 12304. Masking with 31 keeps the shift within the width of the number, so 32 counts as
        // layer 0, and the unsigned 1 lets layer 31 have its bit.
        settings.layerMask = 0;
        for (const std::string& layer : Split(layers, ","))
            settings.layerMask |= static_cast<int>(1u << (Parse<int>(layer) & 31));
    }
    Read(arguments, "--radius", settings.agentRadius);
    Read(arguments, "--height", settings.agentHeight);
    Read(arguments, "--climb", settings.agentClimb);
    Read(arguments, "--slope", settings.agentSlope);
    Read(arguments, "--cell-size", settings.cellSize);
    Read(arguments, "--cell-height", settings.cellHeight);
    if (const std::string& tile = arguments.at("--tile-size"); !tile.empty())
        settings.tileSize = Parse<int>(tile);
    return settings;
}

void Run(const Arguments& arguments) {
    const std::string& scene = arguments.at("scene");
    // Parsed before the scene is loaded, so an exception from a malformed option ends the command
    // early.
    const NavMeshSettings settings = SettingsFrom(arguments);
    FolderLibrary library(Path::Folder(scene));
    // For "maps/town.scene" the library covers "maps" and the scene is asked for as "town".
    LoadSceneFrom(library, Path::FileNameWithoutExtension(scene), SceneLoadMode::Single);
    const Bytes data = BuildNavMesh(settings);
    // Written only once the mesh is complete; a build that throws leaves an earlier output file
    // alone.
    File::Replace(arguments.at("output"), data);
    std::printf("%s: %zu bytes\n", arguments.at("output").c_str(), data.size());
}

// The initializer does the registering during static initialization. Nothing reads the flag, hence
// the attribute. Names without a leading dash are required.
[[maybe_unused]] const bool ADDED = AddCommand({
    .name = "navmesh",
    .summary = "Build a navigation file from the static geometry of a scene",
    .parameters = {{"scene", "The .scene file; what it refers to lies in its folder"},
                   {"output", "The navigation file to write"},
                   {"--layers", "The layers whose colliders and meshes count, such as 4,12,13; all by default"},
                   {"--radius", "The agent's radius (0.5)"},
                   {"--height", "The agent's height (2)"},
                   {"--climb", "The highest step that the agent climbs (0.4)"},
                   {"--slope", "The steepest ground that the agent walks, in degrees (45)"},
                   {"--cell-size", "The size of a cell across (0.2)"},
                   {"--cell-height", "The size of a cell upwards (0.1)"},
                   {"--tile-size", "Cells along a tile's side, 8 to 255 (48)"}},
    .run = Run,
});

}  // namespace
}  // namespace velk::pack
