/*
 * Turns a folder of content into bundles and checks it by building it. The packer is itself a
 * content library, so loading an asset runs its importer, and the references that come up are
 * recorded on the way. Every sub-folder is listed before the first is packed, because an asset may
 * refer to one in a later bundle. Faults are gathered along the way and thrown together at the
 * end, in place of the bundles.
 */
#include "runtime/assets/content_packer.h"

#include "base/io/path.h"
#include "base/reflection/type_of.h"
#include "base/text/strings.h"
#include "runtime/assets/bundle_file.h"
#include "runtime/assets/content_library.h"
#include "runtime/graphics/resources/sprite.h"

namespace velk {
namespace {

/// Its file name; but its whole path when that begins with "Assets/", which is how behaviour trees are asked for.
std::string AssetNameOf(const std::string& path, const std::string& bundleFolder) {
    // In the folder /c/ui, /c/ui/icons/ok.png becomes ok.png, while /c/ui/Assets/ai/x.tree becomes
    // Assets/ai/x.tree. The 1 is for the slash, so the folder must not end in one.
    const std::string relative = path.substr(bundleFolder.size() + 1);
    return relative.starts_with("Assets/") ? relative : Path::FileName(path);
}

class Packer final : public ContentLibrary {
public:
    std::vector<PackedBundle> Run(const std::string& folder) {
        for (const std::string& path : Directory::Files(folder))
            if (!Path::FileName(path).starts_with('.'))
                m_faults.push_back(path + ": The file is in no bundle's folder.");

        std::vector<PackedBundle> bundles;
        for (const std::string& path : Directory::Folders(folder))
            if (!Path::FileName(path).starts_with('.'))
                bundles.push_back(List(path));
        for (PackedBundle& bundle : bundles)
            Pack(bundle);

        if (!m_faults.empty())
            throw FormatException(Join(m_faults, "\n"));
        return bundles;
    }

    bool Contains(const std::string& name) const override { return m_sources.contains(name); }

private:
    struct Source {
        std::string path;
        std::string bundle;
        std::set<std::string> references;
    };

    PackedBundle List(const std::string& folder) {
        PackedBundle bundle{Path::FileName(folder) + ".bundle"};
        for (const std::string& path : Directory::Files(folder, "*", Directory::Depth::Recursive)) {
            // Searched from the end of the folder's own path, so that a dot folder further up, as
            // in /home/.work/ui, hides nothing.
            if (path.find("/.", folder.size()) != path.npos)
                continue;
            // One map serves all bundles, so a name must be unique across them; the first file
            // keeps it.
            const auto [source, isNew] = m_sources.try_emplace(AssetNameOf(path, folder), Source{path, bundle.name});
            if (isNew)
                bundle.assets.push_back(source->first);
            else
                m_faults.push_back(path + ": The name is taken by " + source->second.path + ".");
        }
        return bundle;
    }

    void Pack(PackedBundle& bundle) {
        std::vector<BundleEntry> entries;
        for (const std::string& name : bundle.assets) {
            try {
                if (const auto atlas = Load(name, TypeOf<Object>()).As<SpriteAtlas>())
                    for (const auto& [sprite, entry] : atlas->sprites)
                        bundle.sprites.push_back(sprite);
                // Filled by Locate while the asset was built, either just now or earlier as the
                // target of another asset.
                const std::set<std::string>& references = m_sources.at(name).references;
                entries.push_back({name, {references.begin(), references.end()}, ReadFile(name)});
                for (const std::string& reference : references)
                    bundle.dependencies.insert(m_sources.at(reference).bundle);
            } catch (const Exception& error) {
                m_faults.push_back(error.Message());
            }
        }
        UnloadAll();
        // References inside the bundle have put its own name in.
        bundle.dependencies.erase(bundle.name);
        bundle.file = BundleFile::Encode(std::move(entries));
    }

    Bytes ReadFile(const std::string& name) const override { return File::ReadBytes(m_sources.at(name).path); }
    std::string Describe(const std::string& name) const override { return m_sources.at(name).path; }

    ContentLibrary* Locate(const std::string& from, const std::string& name) override {
        // Built-in resources don't come this way, as Resolve finds them itself, so they are not
        // listed as references. A name that doesn't exist is refused by Resolve afterwards.
        m_sources.at(from).references.insert(name);
        return this;
    }

    std::map<std::string, Source> m_sources;
    std::vector<std::string> m_faults;
};

}  // namespace

std::vector<PackedBundle> PackContent(const std::string& folder) {
    return Packer().Run(folder);
}

}  // namespace velk
