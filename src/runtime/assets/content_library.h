#pragma once

#include <any>
#include <map>
#include <string>
#include <unordered_map>

#include "base/bytes.h"
#include "runtime/scene/ref.h"

namespace velk {

/// Files that a worker has decoded ahead of a load, by asset name.
using DecodedFiles = std::unordered_map<std::string, std::any>;

/// A set of content files and the objects that have been built from them, each once. Main thread only.
class ContentLibrary {
public:
    static constexpr std::string_view SCENE_ENDING = ".scene";

    ContentLibrary() = default;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    virtual ~ContentLibrary();

    virtual bool Contains(const std::string& name) const = 0;

    /// Empty when the asset is missing or can't be had as a `type`. Files that `decoded` lacks are read in this call.
    /// Throws `FormatException`, naming the file and the place, for faulty content; nothing that the call built then
    /// stays.
    Ref<Object> Load(const std::string& name, const Type& type, DecodedFiles decoded = {});

    /// Destroys a loaded asset, which can be loaded again. One that other content has referred to stays until its
    /// library is emptied, and so does an object that came from no library.
    static void Unload(const Ref<Object>& asset);
    /// Destroys everything that was built from this library.
    void UnloadAll();

protected:
    virtual Bytes ReadFile(const std::string& name) const = 0;
    /// Where the asset `from` finds the asset `name` that it refers to; null for nowhere.
    virtual ContentLibrary* Locate(const std::string& from, const std::string& name) = 0;
    /// What to call the file in an error.
    virtual std::string Describe(const std::string& name) const { return name; }
    /// An asset has been built, or has gone.
    virtual void OnLoadedChanged(const std::string& /*name*/, bool /*loaded*/) {}

private:
    class FileImport;
    struct Batch;

    struct Loaded {
        Ref<Object> asset;
        /// Assets made from it, such as an image's sprite, by part.
        std::map<std::string, Ref<Object>, std::less<>> derived;
        bool referred = false;
    };

    void Build(const std::string& name, Batch& batch, int depth);
    Ref<Object> View(const std::string& name, std::string_view part, const Type& type);
    /// Takes the asset out of the library, alive.
    Loaded Forget(std::string name);
    void Discard(const std::string& name);

    std::map<std::string, Loaded> m_loaded;
};

}  // namespace velk
