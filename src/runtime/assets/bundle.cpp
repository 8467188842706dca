/*
 * Opens bundles and loads from them in two steps: a read on a worker, which decodes an asset and
 * what it refers to, and a make on the main thread, which builds the objects. StartLoad joins the
 * two and gives out the request that the caller watches. Workers learn from a shared, locked table
 * which open file holds a name and what is loaded already; each Library enters itself there,
 * reports its changes and takes itself out again. A worker keeps the file alive but not the
 * library, so a bundle may close while its loads are running.
 */
#include "runtime/assets/bundle.h"

#include <mutex>
#include <unordered_set>

#include "base/immortal.h"
#include "base/io/path.h"
#include "runtime/assets/built_in.h"
#include "runtime/assets/bundle_file.h"
#include "runtime/assets/content_reader.h"
#include "runtime/assets/import/importer.h"
#include "runtime/assets/scene_content.h"
#include "runtime/system/application.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

using SharedFile = std::shared_ptr<const BundleFile>;

/// What workers may know of the open bundles. Only the main thread changes it.
class OpenBundles {
public:
    static OpenBundles& Get() {
        static Immortal<OpenBundles> open;
        return *open;
    }

    void Add(ContentLibrary& library, SharedFile file) {
        const std::lock_guard lock(m_mutex);
        m_entries.push_back({&library, std::move(file)});
    }

    void Remove(const ContentLibrary& library) {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_entries, [&](const Entry& entry) { return entry.library == &library; });
    }

    void SetLoaded(const ContentLibrary& library, const std::string& name, bool loaded) {
        const std::lock_guard lock(m_mutex);
        const auto entry = std::ranges::find(m_entries, &library, &Entry::library);
        if (loaded)
            entry->loaded.insert(name);
        else
            entry->loaded.erase(name);
    }

    /// The bundle that holds `name`, with `first` asked before the others; null for none.
    ContentLibrary* LibraryOf(const std::string& name, const BundleFile* first) {
        const std::lock_guard lock(m_mutex);
        const Entry* entry = Find(name, first);
        return entry ? entry->library : nullptr;
    }

    /// That bundle's file; null too when the asset is loaded already.
    SharedFile FileToRead(const std::string& name, const BundleFile* first) {
        const std::lock_guard lock(m_mutex);
        const Entry* entry = Find(name, first);
        // A snapshot only: if the asset is unloaded before the build, the build reads the file
        // itself.
        return entry && !entry->loaded.contains(name) ? entry->file : nullptr;
    }

private:
    struct Entry {
        ContentLibrary* library;
        SharedFile file;
        std::unordered_set<std::string> loaded;
    };

    // Call with the mutex held, and drop the pointer before letting go of it. Say A and B, opened
    // in that order, both hold x.png: with B as first, B's is found, and with null, A's. If first
    // holds the name but has been closed, nothing is found, not another bundle's namesake.
    const Entry* Find(const std::string& name, const BundleFile* first) const {
        const bool inFirst = first && first->Contains(name);
        const auto found = std::ranges::find_if(m_entries, [&](const Entry& entry) {
            return inFirst ? entry.file.get() == first : entry.file->Contains(name);
        });
        return found == m_entries.end() ? nullptr : &*found;
    }

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

/// Decodes an asset and all that it reaches, short of what is loaded already.
DecodedFiles DecodeAhead(const std::string& asset, const SharedFile& start) {
    DecodedFiles decoded;
    std::vector<std::pair<std::string, SharedFile>> wanted{{asset, start}};
    while (!wanted.empty()) {
        const auto [name, from] = std::move(wanted.back());
        wanted.pop_back();
        // Skipping what is decoded ends cycles: if a refers to b and b to a, the second a is
        // dropped. A name in no open bundle is dropped too, and left for Resolve to report.
        const SharedFile file = decoded.contains(name) ? nullptr : OpenBundles::Get().FileToRead(name, from.get());
        if (!file)
            continue;
        try {
            BundleEntry entry = file->Read(name);
            decoded[name] = Importer::For(name).decode(std::move(entry.content));
            for (std::string& reference : entry.references)
                wanted.emplace_back(std::move(reference), file);
        } catch (const Exception& error) {
            throw FormatException(name + ": " + error.Message());
        }
    }
    return decoded;
}

/// Runs `read` off the main thread, and then makes the result from what it gave.
template <class T, class Read, class Make>
LoadRequest<T> StartLoad(const std::string& name, Read read, Make make) {
    const auto state = std::make_shared<LoadState<T>>();
    // Written by read and then emptied by finish; it needs no lock because finish is called after
    // read has ended.
    const auto data = std::make_shared<decltype(read())>();
    const auto finish = [=](ExceptionPtr failure) {
        try {
            if (!failure)
                state->result = make(std::move(*data));
        } catch (...) {
            failure = CurrentException();
        }
        // Set after a failure as well, so that whoever waits is released and finds an empty
        // result.
        state->isDone = true;
        if (failure)
            Log::Error("Cannot load '" + name + "': " + failure->Message());
    };
    ContentReader::Current().Start({name, [=] { *data = read(); }, finish});
    return state;
}

/// The package is a plain folder here.
std::string FilePathOf(const std::string& path, const std::string& package) {
    // With the package /opt/game, the path /opt/game!assets/ui.bundle is joined from /opt/game and
    // ui.bundle; a path without the prefix is used as it stands.
    const std::string prefix = package + std::string(Bundle::PACKAGE_MARK);
    return path.starts_with(prefix) ? Path::JoinSafely(package, path.substr(prefix.size())) : path;
}

}  // namespace

class Bundle::Library final : public ContentLibrary, public std::enable_shared_from_this<Library> {
public:
    explicit Library(SharedFile file) : m_file(std::move(file)) { OpenBundles::Get().Add(*this, m_file); }
    // The base destructor, which runs next, forgets the remaining assets, but by then
    // OnLoadedChanged is the base's empty one, so nothing looks for the entry removed here.
    ~Library() override { OpenBundles::Get().Remove(*this); }

    bool Contains(const std::string& name) const override { return m_file->Contains(name); }

    /// Decodes `name` on a worker and then calls `make`, unless the bundle has been closed.
    template <class T, class Make>
    LoadRequest<T> Start(const std::string& name, Make make) {
        // A name that the bundle lacks gives an empty set and no exception, so the load ends
        // without an object and nothing is logged.
        return StartLoad<T>(
            name, [name, file = m_file] { return file->Contains(name) ? DecodeAhead(name, file) : DecodedFiles(); },
            [self = weak_from_this(), make](DecodedFiles decoded) {
                const std::shared_ptr<Library> library = self.lock();
                return library ? make(*library, std::move(decoded)) : Ref<T>();
            });
    }

private:
    Bytes ReadFile(const std::string& name) const override { return m_file->Read(name).content; }

    ContentLibrary* Locate(const std::string&, const std::string& name) override {
        return OpenBundles::Get().LibraryOf(name, m_file.get());
    }

    void OnLoadedChanged(const std::string& name, bool loaded) override {
        OpenBundles::Get().SetLoaded(*this, name, loaded);
    }

    SharedFile m_file;
};

Bundle::Bundle(std::string name, std::shared_ptr<Library> library)
    : m_name(std::move(name)), m_library(std::move(library)) {}

LoadRequest<Bundle> Bundle::Open(const std::string& path) {
    const std::string name = Path::FileName(path);
    return StartLoad<Bundle>(
        name,
        [path, package = Application::PackageFolder] {
            return std::make_shared<BundleFile>(FilePathOf(path, package));
        },
        [name](SharedFile file) { return Ref<Bundle>(new Bundle(name, std::make_shared<Library>(std::move(file)))); });
}

LoadRequest<Scene> Bundle::LoadScene(const std::string& name, SceneLoadMode mode) {
    const std::string fileName = SceneFileName(name);
    // The cast holds because Library's constructor is the one place that adds to the table.
    if (auto* holder = static_cast<Library*>(OpenBundles::Get().LibraryOf(fileName, nullptr)))
        return holder->Start<Scene>(fileName, [=](Library& library, DecodedFiles decoded) {
            return LoadSceneFrom(library, name, mode, std::move(decoded));
        });
    if (!BuiltIn::HasScene(name))
        return nullptr;
    // Nothing has to be read, but going through the reader lets this scene arrive in a later frame
    // like the others.
    return StartLoad<Scene>(
        fileName, [] { return nullptr; }, [=](std::nullptr_t) { return BuiltIn::LoadScene(name, mode); });
}

// The type is captured by reference and so must outlive the load.
LoadRequest<Object> Bundle::LoadAsset(const std::string& name, const Type& type) {
    return Require(m_library, "The bundle's file")
        .Start<Object>(name, [name, &type](Library& library, DecodedFiles decoded) {
            return library.Load(name, type, std::move(decoded));
        });
}

void Bundle::Unload(bool destroyLoaded) {
    if (destroyLoaded && m_library)
        m_library->UnloadAll();
    DestroyNow(this);
}

void Bundle::TearDown() {
    // Leaves the table and forgets the assets without destroying them; loads under way then find
    // no library and give no object.
    m_library.reset();
}

}  // namespace velk
