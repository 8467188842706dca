#include "runtime/assets/built_in.h"

#include <array>

#include "base/immortal.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "runtime/assets/scene_content.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/application.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

/// One sub-folder of the built-in content.
class BuiltInLibrary final : public ContentLibrary {
public:
    explicit BuiltInLibrary(std::string subFolder) : m_subFolder(std::move(subFolder)) {
        FrameLoop::Subscribe(FrameStage::Shutdown, {this, &ContentLibrary::UnloadAll});
    }

    bool Contains(const std::string& name) const override { return !PathOf(name).empty(); }

    /// The files that are `path` with some ending.
    std::vector<std::string> NamesFor(std::string_view path) const {
        std::vector<std::string> names;
        if (!Path::IsSafeName(path))
            return names;
        for (const std::string& root : Roots())
            if (const std::string folder = Path::Folder(Path::JoinSafely(root, path)); Directory::Exists(folder))
                for (const std::string& file : Directory::Files(folder))
                    if (Path::FileNameWithoutExtension(file) == Path::FileName(path))
                        names.push_back(std::string(path) + Path::Extension(file));
        return names;
    }

private:
    std::array<std::string, 2> Roots() const {
        return {Application::PackageFolder + "/builtin/" + m_subFolder, BuiltIn::Folder() + "/" + m_subFolder};
    }

    std::string PathOf(const std::string& name) const {
        if (Path::IsSafeName(name))
            for (const std::string& root : Roots())
                if (std::string path = Path::JoinSafely(root, name); File::Exists(path))
                    return path;
        return {};
    }

    Bytes ReadFile(const std::string& name) const override { return File::ReadBytes(PathOf(name)); }
    ContentLibrary* Locate(const std::string&, const std::string&) override { return &BuiltIn::Resources(); }
    std::string Describe(const std::string& name) const override { return PathOf(name); }

    std::string m_subFolder;
};

struct Libraries {
    BuiltInLibrary resources{"resources"};
    BuiltInLibrary scenes{"scenes"};
};

Libraries& TheLibraries() {
    static Immortal<Libraries> libraries;
    return *libraries;
}

}  // namespace

Ref<Object> BuiltIn::Load(std::string_view path, const Type& type) {
    Ref<Object> found;
    Log::Guard([&] {
        for (const std::string& name : TheLibraries().resources.NamesFor(path))
            if (!found)
                found = Resources().Load(name, type);
    });
    return found;
}

void BuiltIn::Unload(const Ref<Object>& resource) {
    ContentLibrary::Unload(resource);
}

bool BuiltIn::HasScene(const std::string& name) {
    return TheLibraries().scenes.Contains(SceneFileName(name));
}

Ref<Scene> BuiltIn::LoadScene(const std::string& name, SceneLoadMode mode) {
    Ref<Scene> scene;
    Log::Guard([&] { scene = LoadSceneFrom(TheLibraries().scenes, name, mode); });
    return scene;
}

ContentLibrary& BuiltIn::Resources() {
    return TheLibraries().resources;
}

}  // namespace velk
