#pragma once

#include <string>
#include <string_view>

#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/scene_object.h"

namespace velk {

/// Finds the scene's post-processing volume, and a component of its profile, for quality and settings code. Every
/// failure is logged as an error and gives null. Main thread only.
struct PostProcessingFinder {
    /// The one found last; searched again once it is destroyed.
    static inline Ref<Volume> PostProcessVolume;

    /// Without `root`, the first enabled volume of the scene; else the first in `root` and its active children.
    static Ref<Volume> GetVolume(const Ref<SceneObject>& root = nullptr);

    /// `T` names itself by a static `NAME`.
    template <class T>
    static T* FindPostProcessing(const Ref<SceneObject>& root = nullptr) {
        VolumeProfile* profile = ProfileOf(root, T::NAME);
        if (!profile)
            return nullptr;
        if (T* found = profile->TryGet<T>())
            return found;
        ReportMissing(T::NAME);
        return nullptr;
    }

private:
    static VolumeProfile* ProfileOf(const Ref<SceneObject>& root, std::string_view typeName);
    static void ReportMissing(std::string_view typeName);
};

}  // namespace velk
