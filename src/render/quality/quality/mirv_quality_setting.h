#pragma once

#include <string>
#include <vector>

#include "render/quality/quality/quality_data.h"
#include "runtime/assets/asset.h"
#include "runtime/scene/component.h"

namespace velk::Quarv::Quality {

/// The tables of every item and the level defaults of every item type, per platform, on the settings asset
/// "QualitySetting.prefab". Read once at start-up.
class MirvQualitySetting final : public Component {
public:
    /// The rows of one item and the level defaults of its type.
    template <class T>
    struct ItemTypeCommon {
        std::vector<T> Data;
        std::vector<int> DefaultQuality;

        void ResetTo(const std::vector<T>& data, const std::vector<int>& defaultQuality) {
            Data = data;
            DefaultQuality = defaultQuality;
        }
    };

    struct ItemTypeResolution {
        std::vector<QDataResolution> Resolution;
        std::vector<QDataTexture> Texture;
        std::vector<int> DefaultQuality;

        void ResetTo(const std::vector<QDataResolution>& resolution, const std::vector<QDataTexture>& texture,
                     const std::vector<int>& defaultQuality) {
            Resolution = resolution;
            Texture = texture;
            DefaultQuality = defaultQuality;
        }
    };

    struct ItemTypeSceneDetail {
        std::vector<QDataScene> Scene;
        std::vector<QDataRenderQuality> RenderQuality;
        std::vector<QDataGrass> Grass;
        std::vector<int> DefaultQuality;

        void ResetTo(const std::vector<QDataScene>& scene, const std::vector<QDataRenderQuality>& renderQuality,
                     const std::vector<QDataGrass>& grass, const std::vector<int>& defaultQuality) {
            Scene = scene;
            RenderQuality = renderQuality;
            Grass = grass;
            DefaultQuality = defaultQuality;
        }
    };

    struct PlatformSetting {
        ItemTypeCommon<int> FrameRate;
        ItemTypeResolution Resolution;
        ItemTypeSceneDetail SceneDetail;
        ItemTypeCommon<QDataShadow> Shadow;
        ItemTypeCommon<QDataPostEffect> PostEffect;
        ItemTypeCommon<int> AntiAliasing;
        ItemTypeCommon<int> Anisotropic;
        ItemTypeCommon<QDataEffect> EffectSelf;
        ItemTypeCommon<QDataEffect> EffectOthers;
        ItemTypeCommon<int> EffectLimit;
        ItemTypeCommon<int> CharacterLimit;
        ItemTypeCommon<QDataEffect> ActorNPC;

        /// Copies of the built-in tables and level defaults of `platform`.
        void Reset(QualityPlatform platform);
    };

    /// Fills the three arrays from one platform's tables and returns them (the same arrays on every call).
    void CreateDescs(QualityPlatform platform, std::vector<ItemDesc>*& itemDescs, std::vector<ItemDesc>*& mirvItemDescs,
                     std::vector<ItemTypeDesc>*& itemTypeDescs);

    /// Authoring switches; not read at run time.
    bool _ResetToDefault = false;
    bool _RefreshToQualityManager = false;
    PlatformSetting _SettingsPC;
    PlatformSetting _SettingsAndroid;
    PlatformSetting _SettingsIOS;
    std::vector<ItemDesc> _CommonItemDescs;
    std::vector<ItemDesc> _MirvItemDescs;
    std::vector<ItemTypeDesc> _MirvItemTypeDescs;
};

/// Graphics-chip name fragments (lower case) per device level, on "MobilePlatform.asset".
class MobilePlatform final : public Asset {
public:
    /// 0..4: the first level whose list names the device's chip; else 4 for a small, slow device, otherwise 2.
    int GetLevel() const;
    /// Whether an entry, from the last to the first, occurs in `deviceName` (case-sensitive).
    static bool CheckContain(const std::string& deviceName, const std::vector<std::string>& gpuLists);

    std::vector<std::string> m_Level0Android;
    std::vector<std::string> m_Level1Android;
    std::vector<std::string> m_Level2Android;
    std::vector<std::string> m_Level3Android;
    std::vector<std::string> m_Level4Android;
    std::vector<std::string> m_Level0IOS;
    std::vector<std::string> m_Level1IOS;
    std::vector<std::string> m_Level2IOS;
    std::vector<std::string> m_Level3IOS;
    std::vector<std::string> m_Level4IOS;
};

}  // namespace velk::Quarv::Quality
