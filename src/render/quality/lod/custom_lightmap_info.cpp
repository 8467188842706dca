/*
 * Matches baked light-map entries to the renderers under an object by a name key, and can derive
 * such a key by stripping level suffixes.
 */
#include "render/quality/lod/custom_lightmap_info.h"

#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"

namespace velk::CLOD {

std::string RemoveLevelSuffix(const std::string& name, std::initializer_list<std::string_view> suffixes) {
    for (const std::string_view suffix : suffixes) {
        // Order matters, as the first match ends the search: for "wall_lod1", listing "_lod1"
        // before "1" gives "wall", the reverse "wall_lod". Suffixes must not be empty, or the
        // erase loop would not advance.
        if (!name.ends_with(suffix))
            continue;
        std::string key = name;
        for (std::size_t at = key.find(suffix); at != std::string::npos; at = key.find(suffix, at))
            key.erase(at, suffix.size());
        return key;
    }
    return name;
}

void ApplyLightmapInfos(const Ref<SceneObject>& object, const std::vector<CustomLightmapInfo>& infos,
                        std::string (*keyOf)(const std::string&)) {
    if (!object || infos.empty())
        return;
    for (const Ref<Renderer>& renderer : object->GetComponentsInChildren<Renderer>(Include::Inactive)) {
        // The key must have the same form as the stored names; a renderer without a match keeps
        // its values.
        const std::string key = keyOf(renderer->Name());
        for (const CustomLightmapInfo& info : infos)
            if (info.m_RenderName == key) {
                renderer->lightmapIndex = info.m_LightmapIndex;
                renderer->lightmapScaleOffset = info.m_LightmapScaleOffset;
                break;
            }
    }
}

}  // namespace velk::CLOD
