/*
 * Builds objects from content files on demand and keeps them by name, so that a second load gives
 * the same object. Load calls Build, which runs a FileImport; its importer publishes the object
 * and asks Resolve for what it refers to, which builds those targets the same way, if need be in
 * another library. View then picks the object itself or a part derived from it. One table for all
 * libraries leads from an object back to its library and name, and has to change together with
 * m_loaded.
 */
#include "runtime/assets/content_library.h"

#include "base/immortal.h"
#include "base/io/path.h"
#include "base/text/format.h"
#include "runtime/assets/asset.h"
#include "runtime/assets/built_in.h"
#include "runtime/assets/import/importer.h"

namespace velk {
namespace {

/// Starts a reference to a built-in resource.
constexpr std::string_view BUILT_IN_PREFIX = "builtin:";
constexpr int MAX_REFERENCE_DEPTH = 32;

struct Origin {
    ContentLibrary* library;
    std::string name;
};

std::unordered_map<Ref<Object>, Origin>& Origins() {
    static Immortal<std::unordered_map<Ref<Object>, Origin>> origins;
    return *origins;
}

}  // namespace

/// What one load, with all the references that it follows, works from and has built.
struct ContentLibrary::Batch {
    DecodedFiles decoded;
    std::vector<Origin> built;
};

class ContentLibrary::FileImport final : public Import {
public:
    FileImport(ContentLibrary& library, const std::string& name, Batch& batch, int depth)
        : m_library(library), m_name(name), m_batch(batch), m_depth(depth) {}

    void Run() {
        // Build stops at a name whose object is published, so a cycle of assets that are not would
        // recurse without end. The asset asked for has depth 0, and a reference at depth 33 is
        // refused.
        if (m_depth > MAX_REFERENCE_DEPTH)
            throw FormatException("The chain of references is too long.");
        const Importer& importer = Importer::For(m_name);
        // What was decoded ahead came from bundles, whose names may also be those of built-in resources.
        auto ready = &m_library == &BuiltIn::Resources() ? DecodedFiles::node_type() : m_batch.decoded.extract(m_name);
        // Decodes here what no worker has: built-in files, files of a direct Load, and assets that
        // were still loaded when the worker looked.
        std::any source = ready ? std::move(ready.mapped()) : importer.decode(m_library.ReadFile(m_name));
        importer.build(source, *this);
    }

    std::string AssetName() const override { return Path::FileNameWithoutExtension(m_name); }

    void Publish(const Ref<Object>& asset) override {
        // References resolved from here on find the object, even while its importer is still
        // running.
        m_library.m_loaded[m_name].asset = asset;
        Origins()[asset] = {&m_library, m_name};
        m_batch.built.push_back({&m_library, m_name});
        m_library.OnLoadedChanged(m_name, true);
    }

    Ref<Object> Resolve(const std::string& reference, const Type& type) override {
        const bool isBuiltIn = reference.starts_with(BUILT_IN_PREFIX);
        // In "builtin:ui.png#ok" the name is ui.png and the part ok; without a '#' the rest is the
        // name and the part is empty.
        const std::string_view target = std::string_view(reference).substr(isBuiltIn ? BUILT_IN_PREFIX.size() : 0);
        const std::size_t hash = target.find('#');
        const std::string name(target.substr(0, hash));

        ContentLibrary* owner = isBuiltIn ? &BuiltIn::Resources() : m_library.Locate(m_name, name);
        if (!owner || !owner->Contains(name))
            throw FormatException(Format("There is no asset '{0}'.", name));
        owner->Build(name, m_batch, m_depth + 1);
        // Stays set as long as the entry does, so Unload spares the asset even when the one that
        // referred to it has gone.
        owner->m_loaded.at(name).referred = true;

        Ref<Object> found = owner->View(name, hash == target.npos ? "" : target.substr(hash + 1), type);
        if (!found)
            throw FormatException(Format("'{0}' leads to no {1}.", reference, type.Name()));
        return found;
    }

private:
    ContentLibrary& m_library;
    const std::string& m_name;
    Batch& m_batch;
    int m_depth;
};

ContentLibrary::~ContentLibrary() {
    while (!m_loaded.empty())
        Forget(m_loaded.begin()->first);
}

Ref<Object> ContentLibrary::Load(const std::string& name, const Type& type, DecodedFiles decoded) {
    if (!Contains(name))
        return {};
    Batch batch{std::move(decoded)};
    try {
        Build(name, batch, 0);
    } catch (...) {
        // The sound ones go too: they may refer to the faulty one.
        for (const Origin& origin : batch.built)
            origin.library->Discard(origin.name);
        throw;
    }
    return View(name, "", type);
}

void ContentLibrary::Unload(const Ref<Object>& asset) {
    const auto found = Origins().find(asset);
    if (found == Origins().end())
        return;
    // A derived part has the origin of its file, so unloading a sprite also destroys the image
    // that it was made from.
    const Origin origin = found->second;
    if (!origin.library->m_loaded.at(origin.name).referred)
        origin.library->Discard(origin.name);
}

void ContentLibrary::UnloadAll() {
    while (!m_loaded.empty())
        Discard(m_loaded.begin()->first);
}

void ContentLibrary::Build(const std::string& name, Batch& batch, int depth) {
    if (const auto found = m_loaded.find(name); found != m_loaded.end() && found->second.asset)
        return;
    // Someone else may have destroyed it.
    Forget(name);
    try {
        FileImport(*this, name, batch, depth).Run();
    } catch (const Exception& error) {
        throw FormatException(Describe(name) + ": " + error.Message());
    }
}

Ref<Object> ContentLibrary::View(const std::string& name, std::string_view part, const Type& type) {
    Loaded& loaded = m_loaded.at(name);
    if (part.empty() && IsOfType(loaded.asset, type))
        return loaded.asset;
    // Reached with an empty part too, when the asset is of another type: an image wanted as a
    // sprite is kept under "".
    if (const auto kept = loaded.derived.find(part); kept != loaded.derived.end() && kept->second)
        return IsOfType(kept->second, type) ? kept->second : nullptr;

    const auto derive = Importer::For(name).derive;
    const Ref<Object> made = derive ? derive(loaded.asset, part, type) : nullptr;
    // The parts of a template are not kept here: they go with it.
    if (made.As<Asset>()) {
        // A part made earlier and destroyed since may still stand under this key; its origin is
        // dropped as the new one replaces it.
        Origins().erase(std::exchange(loaded.derived[std::string(part)], made));
        Origins()[made] = {this, name};
    }
    return IsOfType(made, type) ? made : nullptr;
}

ContentLibrary::Loaded ContentLibrary::Forget(std::string name) {
    auto node = m_loaded.extract(name);
    if (!node)
        return {};
    // Otherwise Unload would follow an origin to an entry that is no longer there.
    Origins().erase(node.mapped().asset);
    for (const auto& [part, derived] : node.mapped().derived)
        Origins().erase(derived);
    OnLoadedChanged(name, false);
    return std::move(node.mapped());
}

void ContentLibrary::Discard(const std::string& name) {
    // The name may be the key of this very entry, as in UnloadAll, so it must not be used after
    // this.
    const Loaded loaded = Forget(name);
    for (const auto& [part, derived] : loaded.derived)
        DestroyNow(derived);
    DestroyNow(loaded.asset);
}

}  // namespace velk
