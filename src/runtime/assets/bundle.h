#pragma once

#include <memory>
#include <string>

#include "runtime/scene/scene.h"

namespace velk {

/// What an asynchronous load has come to. It becomes done at the start of a frame, and goes on when it is dropped.
template <class T>
struct LoadState {
    bool isDone = false;
    /// Empty until then, and after a failure.
    Ref<T> result;
};

template <class T>
using LoadRequest = std::shared_ptr<const LoadState<T>>;

/// An open bundle and the assets that have been loaded from it. Files are read and decoded on workers; a failure is
/// logged and gives no object. Main thread only.
///
/// An asset's references are followed into whichever open bundle holds their targets, so those must be opened first.
/// A bundle closes with its last `Ref`, as by `Unload(false)`.
class Bundle final : public Object {
public:
    /// Joins the package folder and the name of a file inside the package.
    static constexpr std::string_view PACKAGE_MARK = "!assets/";

    /// `path` is that of a file, or the package folder, `PACKAGE_MARK` and a name.
    static LoadRequest<Bundle> Open(const std::string& path);

    /// Loads the scene `name` (without its ending) from an open bundle, or else from the built-in ones. Null, as a
    /// refusal, when there is no such scene.
    static LoadRequest<Scene> LoadScene(const std::string& name, SceneLoadMode mode);

    /// Its file name.
    const std::string& Name() const override { return m_name; }

    /// The same object until that is unloaded (`ContentLibrary::Unload`). None, and nothing logged, when the asset is
    /// missing or can't be had as a `type`, or when the bundle is closed first.
    LoadRequest<Object> LoadAsset(const std::string& name, const Type& type);

    /// Closes the bundle. What was loaded from it is destroyed, or else left to those who hold it.
    void Unload(bool destroyLoaded);

private:
    class Library;

    Bundle(std::string name, std::shared_ptr<Library> library);

    void TearDown() override;

    std::string m_name;
    std::shared_ptr<Library> m_library;
};

}  // namespace velk
