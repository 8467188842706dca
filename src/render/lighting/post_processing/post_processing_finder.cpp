/*
 * Looks up the volume, then its profile, and keeps the volume in a static reference shared by all
 * callers.
 */
#include "render/lighting/post_processing/post_processing_finder.h"

#include "runtime/system/log.h"

namespace velk {

Ref<Volume> PostProcessingFinder::GetVolume(const Ref<SceneObject>& root) {
    // While this reference is set, `root` is not looked at; it matters only for a new search.
    if (PostProcessVolume)
        return PostProcessVolume;
    if (root) {
        PostProcessVolume = root->GetComponentInChildren<Volume>();
    } else {
        const std::vector<Volume*>& volumes = VolumeManager::Volumes();
        PostProcessVolume = volumes.empty() ? nullptr : Ref<Volume>(volumes.front());
    }
    return PostProcessVolume;
}

VolumeProfile* PostProcessingFinder::ProfileOf(const Ref<SceneObject>& root, std::string_view) {
    const Ref<Volume> volume = GetVolume(root);
    if (!volume) {
        Log::Error("Not Find PostProcessVolume !!!");
        return nullptr;
    }
    if (!volume->profile) {
        Log::Error(volume->Name() + ".profile ==null !!!");
        return nullptr;
    }
    return volume->profile.Get();
}

// Needs `PostProcessVolume` to be set, which holds after `ProfileOf` has returned a profile.
void PostProcessingFinder::ReportMissing(std::string_view typeName) {
    Log::Error(PostProcessVolume->Name() + ":No " + std::string(typeName) + " Effect !!!");
}

}  // namespace velk
